#include "Quorvane/results/result_set.h"

#include <algorithm>

std::uint32_t ResultSet::recordCount() const {
    return positionEnds_.empty() ? static_cast<std::uint32_t>(rowCount()) : positionEnds_.back();
}

std::uint32_t ResultSet::detailsOf(std::size_t index) const {
    if (index >= numericKeys_.size()) return text_[index - numericKeys_.size()].details;
    return numericRowsShareDetails() ? sharedDetails_ : numericDetails_[index];
}

std::vector<ResultSet::NumericRow> ResultSet::numericRows() const {
    std::vector<NumericRow> rows(numericKeys_.size());
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = {numericKeys_[i], detailsOf(i)};
    return rows;
}

void ResultSet::setNumericRows(const std::vector<NumericRow>& rows) {
    numericKeys_.resize(rows.size());
    numericDetails_.resize(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        numericKeys_[i] = rows[i].key;
        numericDetails_[i] = rows[i].details;
    }
}

ResultRow ResultSet::row(std::size_t index) const {
    ResultRow row;
    if (index < numericKeys_.size()) {
        row.numericKey = numericKeys_[index];
    } else {
        row.textKey = text_[index - numericKeys_.size()].key;
    }
    const Details& details = details_[detailsOf(index)];
    row.key = details.key;
    row.subKey = details.key->subKey ? &*details.key->subKey : nullptr;
    row.subKeyValues = details.subKeyValues;
    row.secondaryValues = details.secondaryValues;
    return row;
}

std::optional<ResultRow> ResultSet::rowAtPosition(std::uint32_t position) const {
    if (position == 0) return std::nullopt;
    if (positionEnds_.empty()) {
        if (position > rowCount()) return std::nullopt;
        return row(position - 1);
    }
    const auto holder = std::lower_bound(positionEnds_.begin(), positionEnds_.end(), position);
    if (holder == positionEnds_.end()) return std::nullopt;
    return row(static_cast<std::size_t>(holder - positionEnds_.begin()));
}

void ResultSet::expandSubKeys(const std::function<std::vector<std::string>(const ResultRow&)>& valuesOf) {
    const bool anySubKey = std::any_of(details_.begin(), details_.end(), [](const Details& details) {
        return details.key->subKey.has_value();
    });
    for (std::size_t i = 0; anySubKey && i < rowCount(); ++i) {
        if (!details_[detailsOf(i)].key->subKey) continue;
        std::vector<std::string> values = valuesOf(row(i));
        details_[detailsOf(i)].subKeyValues = std::move(values);
    }
    indexPositions();
}

void ResultSet::indexPositions() {
    positionEnds_.clear();
    const bool uneven = std::any_of(details_.begin(), details_.end(),
                                    [](const Details& details) { return details.subKeyValues.size() > 1; });
    if (!uneven) return;
    positionEnds_.reserve(rowCount());
    std::uint32_t end = 0;
    for (std::size_t i = 0; i < rowCount(); ++i) {
        const std::size_t values = details_[detailsOf(i)].subKeyValues.size();
        end += values == 0 ? 1 : static_cast<std::uint32_t>(values);
        positionEnds_.push_back(end);
    }
}
