#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Quorvane/results/result_combine.h"
#include "tests/server/results/result_set_text.h"

namespace {

TEST(ParseNumericKey, ReadsTheLeadingUnsignedDecimal) {
    struct Case {
        const char* text;
        std::uint32_t key;
    };
    const Case cases[] = {{"42", 42},        {"  7", 7},     {"+8", 8},
                          {"12.0", 12},      {"12abc", 12},  {"abc", 0},
                          {"", 0},           {"-3", 0},      {"4294967295", 4294967295u},
                          {"4294967296", 0}, {"000123", 123}};
    for (const Case& c : cases) EXPECT_EQ(ParseNumericKey(c.text), c.key) << c.text;
}

// Each kept row shows the operand it came from (L or R).
TEST(ResultCombinations, AndOrAndNotOverMixedKeys) {
    struct Case {
        const char* left;
        const char* right;
        const char* conjunction;
        const char* disjunction;
        const char* difference;
    };
    const Case cases[] = {
        {"1 2 4", "2 3 4", "2@L 4@L", "1@L 2@L 3@R 4@L", "1@L"},
        {"", "1 2", "", "1@R 2@R", ""},
        {"1 2", "", "", "1@L 2@L", "1@L 2@L"},
        {"", "", "", "", ""},
        {"'A' 'C'", "1 2", "", "1@R 2@R 'A'@L 'C'@L", "'A'@L 'C'@L"},
        {"5", "'5' 'B'", "", "5@L '5'@R 'B'@R", "5@L"},
        {"1 'A'", "1 'A' 'B'", "1@L 'A'@L", "1@L 'A'@L 'B'@R", ""},
        {"'B' 'a'", "'A' 'b'", "", "'A'@R 'B'@L 'a'@L 'b'@R", "'B'@L 'a'@L"},
        {"1 3 5 7 9", "2 3 4 9 10", "3@L 9@L", "1@L 2@R 3@L 4@R 5@L 7@L 9@L 10@R", "1@L 5@L 7@L"},
        {"4294967295 'z'", "4294967295 7", "4294967295@L", "7@R 4294967295@L 'z'@L", "'z'@L"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.left) + " with " + c.right);
        EXPECT_EQ(rowsOf(IntersectResults(resultSet(c.left, "L"), resultSet(c.right, "R"))), c.conjunction);
        EXPECT_EQ(rowsOf(UnionResults(resultSet(c.left, "L"), resultSet(c.right, "R"))), c.disjunction);
        EXPECT_EQ(rowsOf(SubtractResults(resultSet(c.left, "L"), resultSet(c.right, "R"))), c.difference);
    }
}

// An AND of random sets keeps the rows of left (each with its own note) whose key is in right.
TEST(ResultCombinations, AndOfRandomSetsKeepsTheRowsOfLeftInBoth) {
    std::mt19937 random(5);
    for (const auto& [leftSize, rightSize] : {std::pair(300, 3000), std::pair(3000, 300),
                                              std::pair(2000, 2000), std::pair(0, 50), std::pair(50, 0)}) {
        std::set<std::uint32_t> left;
        std::set<std::uint32_t> right;
        while (left.size() < static_cast<std::size_t>(leftSize)) left.insert(1 + random() % 6000);
        while (right.size() < static_cast<std::size_t>(rightSize)) right.insert(1 + random() % 6000);
        ResultSetBuilder leftRows(notedNumericKey());
        std::string rightKeys;
        std::string expected;
        for (std::uint32_t key : left) {
            leftRows.add(std::to_string(key),
                         {SecondaryValue{&notedNumericKey().secondaryColumns[0], "L" + std::to_string(key)}});
            if (right.count(key) != 0)
                expected += (expected.empty() ? "" : " ") + std::to_string(key) + "@L" + std::to_string(key);
        }
        for (std::uint32_t key : right) rightKeys += std::to_string(key) + " ";
        EXPECT_EQ(rowsOf(IntersectResults(leftRows.finish(), resultSet(rightKeys, "R"))), expected)
            << leftSize << " with " << rightSize;
    }
}

// Sets of one key without values of their own (rows held as their keys alone): AND, OR and AND-NOT give
// the keys of the set operations, for sets of near and far sizes.
TEST(ResultCombinations, SetsOfOnePlainKeyCombineAsTheirKeys) {
    std::mt19937 random(9);
    const auto randomSet = [&random](std::size_t size, std::uint32_t largest) {
        std::set<std::uint32_t> keys;
        while (keys.size() < size) keys.insert(1 + random() % largest);
        return keys;
    };
    const auto built = [](const std::set<std::uint32_t>& keys) {
        ResultSetBuilder builder(numericKeyDefinition());
        for (std::uint32_t key : keys) builder.addNumber(key);
        return builder.finish();
    };
    const auto text = [](const std::vector<std::uint32_t>& keys) {
        std::string written;
        for (std::uint32_t key : keys) written += (written.empty() ? "" : " ") + std::to_string(key);
        return written;
    };
    for (const auto& [leftSize, rightSize] : {std::pair(2000, 2000), std::pair(40, 3000), std::pair(3000, 40),
                                              std::pair(0, 30), std::pair(30, 0), std::pair(7, 9)}) {
        const std::set<std::uint32_t> left = randomSet(static_cast<std::size_t>(leftSize), 5000);
        const std::set<std::uint32_t> right = randomSet(static_cast<std::size_t>(rightSize), 5000);
        std::vector<std::uint32_t> both;
        std::vector<std::uint32_t> either;
        std::vector<std::uint32_t> leftOnly;
        std::set_intersection(left.begin(), left.end(), right.begin(), right.end(), std::back_inserter(both));
        std::set_union(left.begin(), left.end(), right.begin(), right.end(), std::back_inserter(either));
        std::set_difference(left.begin(), left.end(), right.begin(), right.end(),
                            std::back_inserter(leftOnly));
        SCOPED_TRACE(std::to_string(leftSize) + " with " + std::to_string(rightSize));
        EXPECT_EQ(rowsOf(IntersectResults(built(left), built(right))), text(both));
        EXPECT_EQ(rowsOf(UnionResults(built(left), built(right))), text(either));
        EXPECT_EQ(rowsOf(SubtractResults(built(left), built(right))), text(leftOnly));
    }
}

// Plain sets of two keys: an OR keeps each row's key (when left has no numeric rows too), and an AND or
// AND-NOT after it keeps those of left's rows.
TEST(ResultCombinations, PlainSetsOfTwoKeysKeepEachRowsKey) {
    static const KeyDefinition other = keyDefinition("OTHER", false);
    const auto plain = [](const KeyDefinition& key, std::vector<std::int64_t> numbers) {
        ResultSetBuilder builder(key);
        builder.addNumbers(numbers);
        return builder.finish();
    };
    const auto keysOf = [](const ResultSet& rows) {
        std::string text;
        for (std::size_t i = 0; i < rows.rowCount(); ++i)
            text += (text.empty() ? "" : " ") + std::to_string(rows.row(i).numericKey) + ":" +
                    rows.row(i).key->column;
        return text;
    };
    const KeyDefinition& mine = numericKeyDefinition();
    EXPECT_EQ(keysOf(UnionResults(plain(mine, {1, 3}), plain(other, {2, 3}))), "1:K 2:OTHER 3:K");
    EXPECT_EQ(keysOf(UnionResults(plain(mine, {}), plain(other, {2, 3}))), "2:OTHER 3:OTHER");
    EXPECT_EQ(keysOf(UnionResults(plain(other, {2, 3}), plain(mine, {}))), "2:OTHER 3:OTHER");
    EXPECT_EQ(keysOf(UnionResults(plain(mine, {1, 3}), plain(mine, {2, 3}))), "1:K 2:K 3:K");
    EXPECT_EQ(keysOf(IntersectResults(UnionResults(plain(mine, {1, 3}), plain(other, {2, 3})),
                                      plain(mine, {2, 3, 4}))),
              "2:OTHER 3:K");
    EXPECT_EQ(
        keysOf(SubtractResults(UnionResults(plain(mine, {}), plain(other, {2, 3, 5})), plain(mine, {3}))),
        "2:OTHER 5:OTHER");
    EXPECT_EQ(keysOf(UnionResults(UnionResults(plain(mine, {}), plain(other, {2})), plain(mine, {1, 2}))),
              "1:K 2:OTHER");
}

// Rows keep the key they were found under through nested combinations.
TEST(ResultCombinations, RowsKeepTheirKeyDefinitionsAcrossCombinations) {
    ResultSet rows = UnionResults(IntersectResults(resultSet("1 2 3", "A"), resultSet("2 3", "B")),
                                  UnionResults(resultSet("3 4"), resultSet("5 'x'", "C")));
    ASSERT_EQ(rowsOf(rows), "2@A 3@A 4 5@C 'x'@C");
    const std::vector<const KeyDefinition*> keys = {&notedNumericKey(), &notedNumericKey(),
                                                    &numericKeyDefinition(), &notedNumericKey(),
                                                    &notedTextKey()};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(rows.row(i).key, keys[i]) << i;
        if (!rows.row(i).secondaryValues.empty()) {
            EXPECT_EQ(rows.row(i).secondaryValues[0].column, &keys[i]->secondaryColumns[0]) << i;
        }
    }
    EXPECT_EQ(rows.recordCount(), 5u);
}

class SubKeyRows : public testing::Test {
  protected:
    SubKeyRows() { serial_.subKey = SubKeyDefinition{"I.K", "I.ISSUE", "XXISSUEXX"}; }

    // 4 and 90 under the plain key, 83 and 85 under the serial key; 83 has three issues, 85 one.
    ResultSet expanded() {
        ResultSetBuilder serials(serial_);
        serials.add("85");
        serials.add("83");
        ResultSet rows = UnionResults(resultSet("4 90"), serials.finish());
        rows.expandSubKeys([](const ResultRow& row) {
            return row.numericKey == 83 ? std::vector<std::string>{"1", "2", "3"} : std::vector<std::string>{"9"};
        });
        return rows;
    }

    KeyDefinition serial_ = keyDefinition("K", false);
};

TEST_F(SubKeyRows, OnlyRowsWithASubKeyAreExpandedAndEachValueIsAPosition) {
    const ResultSet rows = expanded();
    ASSERT_EQ(rowsOf(rows), "4 83 85 90");
    EXPECT_TRUE(rows.row(0).subKeyValues.empty());
    EXPECT_EQ(std::vector<std::string>(rows.row(1).subKeyValues.begin(), rows.row(1).subKeyValues.end()),
              (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(rows.row(1).subKey, &*serial_.subKey);
    EXPECT_EQ(rows.row(0).subKey, nullptr);
    EXPECT_EQ(rows.recordCount(), 6u);

    const std::vector<std::uint32_t> holder = {0, 4, 83, 83, 83, 85, 90};
    for (std::uint32_t position : {1u, 2u, 3u, 4u, 5u, 6u, 5u, 2u, 6u, 4u}) {
        const std::optional<ResultRow> row = rows.rowAtPosition(position);
        ASSERT_TRUE(row.has_value()) << position;
        EXPECT_EQ(row->numericKey, holder[position]) << position;
    }
    for (std::uint32_t position : {0u, 7u, 0xFFFFFFFFu}) EXPECT_FALSE(rows.rowAtPosition(position)) << position;
}

TEST_F(SubKeyRows, WithoutExpansionEveryRowIsOnePosition) {
    const ResultSet rows = resultSet("4 9 'A'");
    EXPECT_EQ(rows.recordCount(), 3u);
    EXPECT_EQ(rows.rowAtPosition(3)->textKey, "A");
    EXPECT_EQ(rows.rowAtPosition(1)->numericKey, 4u);
    EXPECT_FALSE(rows.rowAtPosition(4));
    EXPECT_FALSE(rows.rowAtPosition(0));
    EXPECT_FALSE(ResultSet().rowAtPosition(1));
    EXPECT_EQ(ResultSet().recordCount(), 0u);
}

TEST_F(SubKeyRows, ACombinationOfAnExpandedSetKeepsItsPositions) {
    const ResultSet rows = SubtractResults(expanded(), resultSet("4"));
    EXPECT_EQ(rows.recordCount(), 5u);
    EXPECT_EQ(rows.rowAtPosition(3)->numericKey, 83u);
    EXPECT_EQ(rows.rowAtPosition(4)->numericKey, 85u);
    EXPECT_EQ(rows.rowAtPosition(5)->numericKey, 90u);
}

}  // namespace
