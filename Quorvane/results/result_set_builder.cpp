#include "Quorvane/results/result_set_builder.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

#include "Quorvane/database/listed_keys.h"
#include "Quorvane/results/listed_record_keys.h"

namespace {

// The key rows sort by: a numeric row held as its key alone, or a row's key member.
std::uint32_t rowKey(std::uint32_t key) {
    return key;
}

template <typename Row>
const auto& rowKey(const Row& row) {
    return row.key;
}

// Merges first's and second's rows (each ascending) into out; of equal keys first's row comes first.
// With `distinct` a row whose key is that of the row before it is left out, so that of equal keys only
// first's row, or the earlier one, stays. Returns the end of out.
template <typename Row>
Row* mergeTwo(Row* first, Row* firstEnd, Row* second, Row* secondEnd, Row* out, bool distinct) {
    Row* const outBegin = out;
    const auto repeats = [&](const Row& row) {
        return distinct && out != outBegin && rowKey(out[-1]) == rowKey(row);
    };
    if constexpr (std::is_trivially_copyable_v<Row>) {
        // Every step writes the smaller row and keeps it unless it repeats: no branch on the keys, which
        // no predictor foresees.
        while (first != firstEnd && second != secondEnd) {
            const bool fromSecond = rowKey(*second) < rowKey(*first);
            const Row row = *(fromSecond ? second : first);
            const bool kept = !repeats(row);
            *out = row;
            out += kept;
            second += fromSecond;
            first += !fromSecond;
        }
    } else {
        while (first != firstEnd && second != secondEnd) {
            Row& row = rowKey(*second) < rowKey(*first) ? *second++ : *first++;
            if (!repeats(row)) *out++ = std::move(row);
        }
    }
    for (; first != firstEnd; ++first)
        if (!repeats(*first)) *out++ = std::move(*first);
    for (; second != secondEnd; ++second)
        if (!repeats(*second)) *out++ = std::move(*second);
    return out;
}

// Merges the ascending runs that start at runStarts (ending with rows.size()) pairwise, run by run in
// fetch order, until one is left, and keeps of equal keys only the row fetched first: O(n log runs).
// The last merge also leaves out the repeats.
template <typename Row>
void mergeRunsDistinct(std::vector<Row>& rows, std::vector<std::size_t> runStarts) {
    std::vector<Row> merged(rows.size());
    while (runStarts.size() > 3) {
        std::vector<std::size_t> mergedStarts;
        std::size_t run = 0;
        for (; run + 2 < runStarts.size(); run += 2) {
            Row* const runs = rows.data();
            mergeTwo(runs + runStarts[run], runs + runStarts[run + 1], runs + runStarts[run + 1],
                     runs + runStarts[run + 2], merged.data() + runStarts[run], false);
            mergedStarts.push_back(runStarts[run]);
        }
        if (run + 1 < runStarts.size()) {
            std::move(rows.begin() + static_cast<std::ptrdiff_t>(runStarts[run]), rows.end(),
                      merged.begin() + static_cast<std::ptrdiff_t>(runStarts[run]));
            mergedStarts.push_back(runStarts[run]);
        }
        mergedStarts.push_back(rows.size());
        rows.swap(merged);
        runStarts = std::move(mergedStarts);
    }
    Row* const runs = rows.data();
    Row* const end = runs + rows.size();
    Row* const middle = runStarts.size() == 3 ? runs + runStarts[1] : end;
    merged.erase(merged.begin() + (mergeTwo(runs, middle, middle, end, merged.data(), true) - merged.data()),
                 merged.end());
    rows.swap(merged);
}

// Sorts the rows by key, of equal keys the row fetched first first, and keeps only that one. The rows
// of a statement come in ascending runs (one per index range or list it reads), which are merged.
template <typename Row>
void sortDistinct(std::vector<Row>& rows) {
    std::vector<std::size_t> runStarts{0};
    for (std::size_t row = 1; row < rows.size(); ++row)
        if (rowKey(rows[row]) < rowKey(rows[row - 1])) runStarts.push_back(row);
    runStarts.push_back(rows.size());
    mergeRunsDistinct(rows, std::move(runStarts));
}

// Whether a fetched number can be a record key.
bool isRecordKey(std::int64_t number) {
    return number >= 1 && number <= std::int64_t{UINT32_MAX};
}

}  // namespace

ResultSetBuilder::ResultSetBuilder(const KeyDefinition& key)
    : key_(key), rowsHaveOwnDetails_(key.subKey.has_value() || !key.secondaryColumns.empty()) {
    if (!rowsHaveOwnDetails_) rows_.details_.push_back({&key_, {}, {}});
}

std::uint32_t ResultSetBuilder::detailsFor(std::vector<SecondaryValue> secondaryValues) {
    if (!rowsHaveOwnDetails_) return 0;
    rows_.details_.push_back({&key_, std::move(secondaryValues), {}});
    return static_cast<std::uint32_t>(rows_.details_.size() - 1);
}

void ResultSetBuilder::add(std::string_view keyText, std::vector<SecondaryValue> secondaryValues) {
    if (key_.textKey) {
        rows_.text_.push_back({std::string(keyText), detailsFor(std::move(secondaryValues))});
        return;
    }
    const std::uint32_t number = ParseNumericKey(keyText);
    if (number == 0) return;
    appendNumeric(number, detailsFor(std::move(secondaryValues)));
}

void ResultSetBuilder::addNumber(std::int64_t number) {
    if (!isRecordKey(number)) return;
    appendNumeric(static_cast<std::uint32_t>(number), detailsFor({}));
}

void ResultSetBuilder::appendNumeric(std::uint32_t number, std::uint32_t details) {
    std::vector<std::uint32_t>& keys = rows_.numericKeys_;
    numericAscending_ = numericAscending_ && (keys.empty() || keys.back() < number);
    keys.push_back(number);
    if (rowsHaveOwnDetails_) rows_.numericDetails_.push_back(details);
}

void ResultSetBuilder::addNumbers(std::span<const std::int64_t> numbers) {
    if (rowsHaveOwnDetails_) {
        for (std::int64_t number : numbers) addNumber(number);
        return;
    }
    std::vector<std::uint32_t>& keys = rows_.numericKeys_;
    const std::size_t before = keys.size();
    std::uint32_t last = before == 0 ? 0 : keys.back();  // kept keys are at least 1
    bool ascending = numericAscending_;
    keys.resize(before + numbers.size());
    auto kept = keys.begin() + static_cast<std::ptrdiff_t>(before);
    for (std::int64_t number : numbers) {
        if (!isRecordKey(number)) continue;
        const auto key = static_cast<std::uint32_t>(number);
        ascending = ascending && last < key;
        last = key;
        *kept++ = key;
    }
    keys.erase(kept, keys.end());
    numericAscending_ = ascending;
}

std::optional<std::size_t> ResultSetBuilder::addList(std::string_view text) {
    if (rowsHaveOwnDetails_) {
        std::size_t count = 0;
        const bool read = ForEachListedKey(text, [this, &count](std::int64_t number) {
            addNumber(number);
            ++count;
            return true;
        });
        if (!read) return std::nullopt;
        return count;
    }
    std::vector<std::uint32_t>& keys = rows_.numericKeys_;
    const std::size_t before = keys.size();
    keys.resize(before + ListedRecordKeysRoom(text.size()));  // grows by doubling
    const ListedRecordKeys read =
        ReadListedRecordKeys(text, before == 0 ? 0 : keys[before - 1], keys.data() + before);
    keys.resize(before + read.kept);
    numericAscending_ = numericAscending_ && read.ascending;
    if (!read.whole) return std::nullopt;
    return read.numbers;
}

ResultSet ResultSetBuilder::finish() {
    if (!numericAscending_ && rowsHaveOwnDetails_) {
        std::vector<ResultSet::NumericRow> rows = rows_.numericRows();
        sortDistinct(rows);
        rows_.setNumericRows(rows);
    } else if (!numericAscending_) {
        sortDistinct(rows_.numericKeys_);
    }
    sortDistinct(rows_.text_);
    ResultSet finished = std::move(rows_);
    rows_ = ResultSet();
    numericAscending_ = true;
    if (!rowsHaveOwnDetails_) rows_.details_.push_back({&key_, {}, {}});
    return finished;
}
