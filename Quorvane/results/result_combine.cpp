#include "Quorvane/results/result_combine.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "Quorvane/results/key_intersection.h"

namespace {

// Which rows a merge keeps besides those of left whose key occurs in right (kept by And and Or).
enum class Keep { And, Or, AndNot };

// The keys of rows held as keys alone that OR or AND-NOT keeps, in order. Every step writes a key and
// keeps it or not, and moves past the smaller key (or both): no branch on the keys, which no predictor
// foresees.
template <Keep keep>
std::vector<std::uint32_t> mergeKeys(const std::vector<std::uint32_t>& left,
                                     const std::vector<std::uint32_t>& right) {
    std::vector<std::uint32_t> kept(keep == Keep::Or ? left.size() + right.size() : left.size());
    std::size_t count = 0;
    std::size_t l = 0;
    std::size_t r = 0;
    while (l < left.size() && r < right.size()) {
        const std::uint32_t leftKey = left[l];
        const std::uint32_t rightKey = right[r];
        if constexpr (keep == Keep::Or) {
            kept[count++] = std::min(leftKey, rightKey);
        } else {
            kept[count] = leftKey;
            count += leftKey < rightKey;
        }
        l += leftKey <= rightKey;
        r += rightKey <= leftKey;
    }
    const auto keepRest = [&](const std::vector<std::uint32_t>& keys, std::size_t from) {
        count =
            static_cast<std::size_t>(std::copy(keys.begin() + static_cast<std::ptrdiff_t>(from), keys.end(),
                                               kept.begin() + static_cast<std::ptrdiff_t>(count)) -
                                     kept.begin());
    };
    keepRest(left, l);
    if constexpr (keep == Keep::Or) keepRest(right, r);
    kept.resize(count);
    return kept;
}

std::vector<std::uint32_t> combineKeys(const std::vector<std::uint32_t>& left,
                                       const std::vector<std::uint32_t>& right, Keep keep) {
    if (keep == Keep::Or) return mergeKeys<Keep::Or>(left, right);
    if (keep == Keep::AndNot) return mergeKeys<Keep::AndNot>(left, right);
    std::vector<std::uint32_t> kept(IntersectedKeysRoom(left.size(), right.size()));
    kept.resize(IntersectKeys(left, right, kept.data()));
    return kept;
}

// The rows of one kind (numeric or text) that the combination keeps, in key order. A row of right that
// is kept goes through fromRight first.
template <typename Row, typename FromRight>
std::vector<Row> mergeRows(std::vector<Row>& left, std::vector<Row>& right, Keep keep, FromRight fromRight) {
    std::vector<Row> merged;
    merged.reserve(keep == Keep::Or ? left.size() + right.size()
                   : keep == Keep::And ? std::min(left.size(), right.size())
                                       : left.size());
    const auto takeRight = [&](Row& row) {
        fromRight(row);
        merged.push_back(std::move(row));
    };
    auto l = left.begin();
    auto r = right.begin();
    while (l != left.end() && r != right.end()) {
        if (l->key < r->key) {
            if (keep != Keep::And) merged.push_back(std::move(*l));
            ++l;
        } else if (r->key < l->key) {
            if (keep == Keep::Or) takeRight(*r);
            ++r;
        } else {
            if (keep != Keep::AndNot) merged.push_back(std::move(*l));
            ++l;
            ++r;
        }
    }
    if (keep != Keep::And) std::move(l, left.end(), std::back_inserter(merged));
    if (keep == Keep::Or) std::for_each(r, right.end(), takeRight);
    return merged;
}

}  // namespace

struct ResultSetMerge {
    static ResultSet combine(ResultSet left, ResultSet right, Keep keep) {
        // right's side-table entries follow left's in the result
        const auto rightDetails = static_cast<std::uint32_t>(left.details_.size());
        const auto pastLeft = [rightDetails](auto& row) { row.details += rightDetails; };
        ResultSet result;
        if (const std::optional<std::uint32_t> shared = sharedDetails(left, right, keep, rightDetails)) {
            result.numericKeys_ = combineKeys(left.numericKeys_, right.numericKeys_, keep);
            result.sharedDetails_ = *shared;
        } else {
            std::vector<ResultSet::NumericRow> leftRows = left.numericRows();
            std::vector<ResultSet::NumericRow> rightRows = right.numericRows();
            result.setNumericRows(mergeRows(leftRows, rightRows, keep, pastLeft));
        }
        result.text_ = mergeRows(left.text_, right.text_, keep, pastLeft);
        result.details_ = std::move(left.details_);
        if (keep == Keep::Or) {
            std::move(right.details_.begin(), right.details_.end(), std::back_inserter(result.details_));
        }
        result.indexPositions();
        return result;
    }

  private:
    // The side-table entry every numeric row of the result shares, if they all share one: those of left
    // share theirs and, where right's are kept too (OR), right's share one like it.
    static std::optional<std::uint32_t> sharedDetails(const ResultSet& left, const ResultSet& right,
                                                      Keep keep, std::uint32_t rightDetails) {
        const bool rightKept = keep == Keep::Or && !right.numericKeys_.empty();
        if (!rightKept) {
            if (!left.numericRowsShareDetails()) return std::nullopt;
            return left.sharedDetails_;
        }
        if (!right.numericRowsShareDetails()) return std::nullopt;
        if (left.numericKeys_.empty()) return right.sharedDetails_ + rightDetails;
        if (!left.numericRowsShareDetails()) return std::nullopt;
        const ResultSet::Details& ofLeft = left.details_[left.sharedDetails_];
        const ResultSet::Details& ofRight = right.details_[right.sharedDetails_];
        const bool alike = ofLeft.key == ofRight.key && ofLeft.secondaryValues.empty() &&
                           ofRight.secondaryValues.empty() && ofLeft.subKeyValues.empty() &&
                           ofRight.subKeyValues.empty();
        if (!alike) return std::nullopt;
        return left.sharedDetails_;
    }
};

ResultSet IntersectResults(ResultSet left, ResultSet right) {
    return ResultSetMerge::combine(std::move(left), std::move(right), Keep::And);
}

ResultSet UnionResults(ResultSet left, ResultSet right) {
    return ResultSetMerge::combine(std::move(left), std::move(right), Keep::Or);
}

ResultSet SubtractResults(ResultSet left, ResultSet right) {
    return ResultSetMerge::combine(std::move(left), std::move(right), Keep::AndNot);
}
