#include "Quorvane/results/result_set_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/server/results/result_set_text.h"

namespace {

// The set of the keys fetched in this order, each row noting its fetch number where the key has a
// secondary column.
ResultSet built(const std::vector<std::string>& keys, const KeyDefinition& key) {
    ResultSetBuilder builder(key);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        std::vector<SecondaryValue> values;
        if (!key.secondaryColumns.empty())
            values.push_back(SecondaryValue{&key.secondaryColumns[0], std::to_string(i)});
        builder.add(keys[i], std::move(values));
    }
    return builder.finish();
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> found;
    for (std::string word; in >> word;) found.push_back(word);
    return found;
}

TEST(ResultSetBuilder, SortsKeepsTheFirstFetchOfAKeyAndDropsKeyZero) {
    struct Case {
        const char* fetched;
        const KeyDefinition& key;
        const char* rows;  // key@fetch
    };
    const Case cases[] = {
        {"5 3 9 3", notedNumericKey(), "3@1 5@0 9@2"},
        {"9 8 7 6 5", notedNumericKey(), "5@4 6@3 7@2 8@1 9@0"},
        {"1 2 3 2 1", notedNumericKey(), "1@0 2@1 3@2"},
        {"2 2 5", notedNumericKey(), "2@0 5@2"},
        {"", notedNumericKey(), ""},
        {"0", notedNumericKey(), ""},
        {"0 5 0 abc", notedNumericKey(), "5@1"},
        {"7 07 +7", notedNumericKey(), "7@0"},
        {"4294967295 4294967296 1", notedNumericKey(), "1@2 4294967295@0"},
        {"B A C A B", notedTextKey(), "'A'@1 'B'@0 'C'@2"},
        {"b a B A", notedTextKey(), "'A'@3 'B'@2 'a'@1 'b'@0"},
        {"0 10 9", notedTextKey(), "'0'@0 '10'@1 '9'@2"},
    };
    for (const Case& c : cases) EXPECT_EQ(rowsOf(built(words(c.fetched), c.key)), c.rows) << c.fetched;
}

// Keys as an index answers them in another order: ascending runs of random keys, with duplicates.
std::vector<std::string> ascendingRuns(std::mt19937& random, std::size_t count, int largest) {
    std::uniform_int_distribution<int> keys(1, largest);
    std::uniform_int_distribution<std::size_t> runLength(1, 20);
    std::vector<std::string> fetched;
    while (fetched.size() < count) {
        std::vector<int> run(runLength(random));
        for (int& key : run) key = keys(random);
        std::sort(run.begin(), run.end());
        for (int key : run) fetched.push_back(std::to_string(key));
    }
    return fetched;
}

// What the set must hold: each distinct key once, in key order, with the fetch number of its first fetch.
std::string firstFetches(const std::vector<std::string>& keys, bool textKeys) {
    std::map<std::string, std::size_t> numbered;
    std::map<std::uint32_t, std::size_t> numeric;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (textKeys) {
            numbered.emplace(keys[i], i);
        } else {
            numeric.emplace(ParseNumericKey(keys[i]), i);
        }
    }
    std::string text;
    for (const auto& [key, fetch] : numbered) text += (text.empty() ? "'" : " '") + key + "'@" + std::to_string(fetch);
    for (const auto& [key, fetch] : numeric)
        text += (text.empty() ? "" : " ") + std::to_string(key) + "@" + std::to_string(fetch);
    return text;
}

TEST(ResultSetBuilder, UnsortedFetchWithDuplicatesGivesTheDistinctKeysInOrder) {
    std::mt19937 random(7);
    for (int largest : {50, 3000, 1000000}) {
        const std::vector<std::string> keys = ascendingRuns(random, 4000, largest);
        EXPECT_EQ(rowsOf(built(keys, notedNumericKey())), firstFetches(keys, false)) << "keys up to " << largest;
        std::set<std::uint32_t> distinct;
        for (const std::string& key : keys) distinct.insert(ParseNumericKey(key));
        std::string plainRows;
        for (std::uint32_t key : distinct) plainRows += (plainRows.empty() ? "" : " ") + std::to_string(key);
        EXPECT_EQ(rowsOf(built(keys, numericKeyDefinition())), plainRows) << "plain keys up to " << largest;
    }
    std::vector<std::string> texts = ascendingRuns(random, 3000, 400);
    for (std::string& text : texts) text = "T" + text;
    EXPECT_EQ(rowsOf(built(texts, notedTextKey())), firstFetches(texts, true));
}

// Numbers handed over in batches, as a statement's aggregate delivers them: kept, ordered and made distinct
// whether they come ascending, with a repeat, or falling across or within a batch.
TEST(ResultSetBuilder, BatchesOfNumbersGiveTheDistinctRecordKeysInOrder) {
    struct Case {
        std::vector<std::vector<std::int64_t>> batches;
        const char* rows;
    };
    const Case cases[] = {
        {{{1, 2, 3}, {4, 9}}, "1 2 3 4 9"},
        {{{1, 2, 3}, {3, 4}}, "1 2 3 4"},
        {{{5, 6}, {1, 2}}, "1 2 5 6"},
        {{{4, 4}}, "4"},
        {{{7, 0, -3, 8}, {4294967296, 4294967295}}, "7 8 4294967295"},
        {{{}, {2}, {}}, "2"},
    };
    for (const Case& c : cases) {
        ResultSetBuilder builder(numericKeyDefinition());
        for (const std::vector<std::int64_t>& batch : c.batches) builder.addNumbers(batch);
        EXPECT_EQ(rowsOf(builder.finish()), c.rows) << c.rows;
    }
    ResultSetBuilder mixed(numericKeyDefinition());
    mixed.addNumber(3);
    mixed.add("9");
    mixed.addNumbers(std::vector<std::int64_t>{5, 10});
    EXPECT_EQ(rowsOf(mixed.finish()), "3 5 9 10");
    mixed.addNumbers(std::vector<std::int64_t>{2, 1});
    EXPECT_EQ(rowsOf(mixed.finish()), "1 2") << "a finished builder starts afresh";
}

// LIST texts read straight into the rows: their numbers counted, kept as addNumber keeps them, and a text
// that is not a list answered as such with the numbers before its fault kept.
TEST(ResultSetBuilder, ListsGiveTheirNumbersAndCount) {
    struct Case {
        std::vector<const char*> lists;
        std::vector<std::optional<std::size_t>> counts;
        const char* rows;
    };
    const Case cases[] = {
        {{"3 1 1", "10 2"}, {3, 2}, "3 4 5 10 12"},
        {{"10 2", "3 1 1"}, {2, 3}, "3 4 5 10 12"},
        {{"4 0 0", ""}, {3, 0}, "4"},
        {{"0 7", "4294967295 1"}, {2, 2}, "7 4294967295"},
        {{"5 1 x 2", "9"}, {std::nullopt, 1}, "5 6 9"},
    };
    for (const Case& c : cases) {
        ResultSetBuilder builder(numericKeyDefinition());
        for (std::size_t i = 0; i < c.lists.size(); ++i)
            EXPECT_EQ(builder.addList(c.lists[i]), c.counts[i]) << c.lists[i];
        EXPECT_EQ(rowsOf(builder.finish()), c.rows) << c.rows;
    }
    // A long list after a short one: the rows grow as they fill.
    std::string list = "1";
    for (int i = 0; i < 3000; ++i) list += " 2";
    ResultSetBuilder builder(numericKeyDefinition());
    EXPECT_EQ(builder.addList("1"), 1u);
    EXPECT_EQ(builder.addList(list), 3001u);
    const ResultSet rows = builder.finish();
    ASSERT_EQ(rows.rowCount(), 3001u);
    EXPECT_EQ(rows.row(3000).numericKey, 6001u);
}

TEST(ResultSetBuilder, FinishEmptiesTheBuilderAndRowsShareTheirKeyWithoutOwnValues) {
    ResultSetBuilder builder(numericKeyDefinition());
    builder.add("4");
    builder.add("2");
    const ResultSet first = builder.finish();
    EXPECT_EQ(rowsOf(first), "2 4");
    EXPECT_EQ(first.row(0).key, &numericKeyDefinition());
    EXPECT_EQ(first.row(1).key, &numericKeyDefinition());
    EXPECT_TRUE(first.row(0).secondaryValues.empty());
    builder.add("3");
    const ResultSet second = builder.finish();
    EXPECT_EQ(rowsOf(second), "3");
    EXPECT_EQ(second.row(0).key, &numericKeyDefinition());
}

}  // namespace
