#include "Quorvane/results/result_set_builder.h"

#include <algorithm>
#include <iterator>

#include "Quorvane/database/listed_keys.h"
#include "Quorvane/results/listed_record_keys.h"

namespace {

// Merges first's and second's rows (each ascending) into out, leaving out any row whose key is the one
// before it. Of equal keys the row of first, then the earlier one, stays. Returns the end of out.
template <typename RowIterator, typename OutIterator>
OutIterator mergeDistinct(RowIterator first, RowIterator firstEnd, RowIterator second, RowIterator secondEnd,
                          OutIterator out, OutIterator outBegin) {
    const auto put = [&](RowIterator row) {
        if (out == outBegin || std::prev(out)->key != row->key) *out++ = std::move(*row);
    };
    while (first != firstEnd && second != secondEnd) {
        if (second->key < first->key) {
            put(second++);
        } else {
            put(first++);
        }
    }
    for (; first != firstEnd; ++first) put(first);
    for (; second != secondEnd; ++second) put(second);
    return out;
}

// Merges the ascending runs that start at runStarts (ending with rows.size()) pairwise, run by run in
// fetch order, until one is left, and keeps of equal keys only the row fetched first: O(n log runs).
// The last merge also leaves out the repeats.
template <typename Row>
void mergeRunsDistinct(std::vector<Row>& rows, std::vector<std::size_t> runStarts) {
    const auto at = [&rows](std::size_t index) { return rows.begin() + static_cast<std::ptrdiff_t>(index); };
    std::vector<Row> merged(rows.size());
    while (runStarts.size() > 3) {
        std::vector<std::size_t> mergedStarts;
        std::size_t run = 0;
        for (; run + 2 < runStarts.size(); run += 2) {
            std::merge(std::make_move_iterator(at(runStarts[run])),
                       std::make_move_iterator(at(runStarts[run + 1])),
                       std::make_move_iterator(at(runStarts[run + 1])),
                       std::make_move_iterator(at(runStarts[run + 2])),
                       merged.begin() + static_cast<std::ptrdiff_t>(runStarts[run]),
                       [](const Row& a, const Row& b) { return a.key < b.key; });
            mergedStarts.push_back(runStarts[run]);
        }
        if (run + 1 < runStarts.size()) {
            std::move(at(runStarts[run]), rows.end(),
                      merged.begin() + static_cast<std::ptrdiff_t>(runStarts[run]));
            mergedStarts.push_back(runStarts[run]);
        }
        mergedStarts.push_back(rows.size());
        rows.swap(merged);
        runStarts = std::move(mergedStarts);
    }
    const std::size_t middle = runStarts.size() == 3 ? runStarts[1] : rows.size();
    const auto end =
        mergeDistinct(rows.begin(), at(middle), at(middle), rows.end(), merged.begin(), merged.begin());
    merged.erase(end, merged.end());
    rows.swap(merged);
}

// Sorts the rows by key, of equal keys the row fetched first first, and keeps only that one. The rows
// of a statement come in ascending runs (one per index range or list it reads), which are merged.
template <typename Row>
void sortDistinct(std::vector<Row>& rows) {
    std::vector<std::size_t> runStarts{0};
    for (std::size_t row = 1; row < rows.size(); ++row)
        if (rows[row].key < rows[row - 1].key) runStarts.push_back(row);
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
    std::vector<ResultSet::NumericRow>& rows = rows_.numeric_;
    numericAscending_ = numericAscending_ && (rows.empty() || rows.back().key < number);
    rows.push_back({number, details});
}

void ResultSetBuilder::addNumbers(std::span<const std::int64_t> numbers) {
    if (rowsHaveOwnDetails_) {
        for (std::int64_t number : numbers) addNumber(number);
        return;
    }
    std::vector<ResultSet::NumericRow>& rows = rows_.numeric_;
    const std::size_t before = rows.size();
    std::uint32_t last = before == 0 ? 0 : rows.back().key;  // kept keys are at least 1
    bool ascending = numericAscending_;
    rows.resize(before + numbers.size());
    auto kept = rows.begin() + static_cast<std::ptrdiff_t>(before);
    for (std::int64_t number : numbers) {
        if (!isRecordKey(number)) continue;
        const auto key = static_cast<std::uint32_t>(number);
        ascending = ascending && last < key;
        last = key;
        *kept++ = {key, 0};
    }
    rows.erase(kept, rows.end());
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
    if (listKeys_.size() < ListedRecordKeysRoom(text.size()))
        listKeys_.resize(ListedRecordKeysRoom(text.size()));
    std::vector<ResultSet::NumericRow>& rows = rows_.numeric_;
    const std::size_t before = rows.size();
    const ListedRecordKeys read =
        ReadListedRecordKeys(text, before == 0 ? 0 : rows.back().key, listKeys_.data());
    if (rows.capacity() - before < read.kept) rows.reserve(std::max(before + read.kept, 2 * rows.capacity()));
    rows.resize(before + read.kept);
    for (std::size_t i = 0; i < read.kept; ++i) rows[before + i] = {listKeys_[i], 0};
    numericAscending_ = numericAscending_ && read.ascending;
    if (!read.whole) return std::nullopt;
    return read.numbers;
}

ResultSet ResultSetBuilder::finish() {
    if (!numericAscending_) sortDistinct(rows_.numeric_);
    sortDistinct(rows_.text_);
    ResultSet finished = std::move(rows_);
    rows_ = ResultSet();
    numericAscending_ = true;
    if (!rowsHaveOwnDetails_) rows_.details_.push_back({&key_, {}, {}});
    return finished;
}
