// The record keys of a list read in one call, four short numbers at a time where it can: the same keys,
// count, order and fault as a list read a number at a time.

#include "Quorvane/results/listed_record_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Quorvane/database/listed_keys.h"

namespace {

struct Read {
    ListedRecordKeys counts;
    std::vector<std::uint32_t> keys;
};

Read readAtOnce(const std::string& text, std::uint32_t last) {
    std::vector<std::uint32_t> keys(ListedRecordKeysRoom(text.size()));
    Read read{ReadListedRecordKeys(text, last, keys.data()), {}};
    keys.resize(read.counts.kept);
    read.keys = keys;
    return read;
}

Read readOneAtATime(const std::string& text, std::uint32_t last) {
    Read read;
    read.counts.whole = ForEachListedKey(text, [&](std::int64_t number) {
        ++read.counts.numbers;
        if (number >= 1 && number <= std::int64_t{UINT32_MAX}) {
            const auto key = static_cast<std::uint32_t>(number);
            read.counts.ascending = read.counts.ascending && last < key;
            last = key;
            read.keys.push_back(key);
        }
        return true;
    });
    read.counts.kept = read.keys.size();
    return read;
}

void expectSameReading(const std::string& text, std::uint32_t last) {
    const Read expected = readOneAtATime(text, last);
    const Read read = readAtOnce(text, last);
    EXPECT_EQ(read.keys, expected.keys) << text;
    EXPECT_EQ(read.counts.numbers, expected.counts.numbers) << text;
    EXPECT_EQ(read.counts.kept, expected.counts.kept) << text;
    EXPECT_EQ(read.counts.ascending, expected.counts.ascending) << text << " after " << last;
    EXPECT_EQ(read.counts.whole, expected.counts.whole) << text;
}

TEST(ReadListedRecordKeys, ReadsAsAListReadANumberAtATime) {
    const char* const lists[] = {
        "",
        "7",
        "12 3 215",
        "  12   3 ",
        "5 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",
        "5 1 1 0 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",  // a repeat
        "0 0 3 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4",        // no key until 3
        "4294927290 9999 9999 9999 9999 9999 9999 9999 9999 9999 9999 9999 9999",     // past the largest key
        "4294967290 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",
        "100 9999 10000 1 22 333 4444 55555 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",
        "9 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1234567890123456789 1",
        "9 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 x 1",
        "999999999999999990 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",
        "7 007 010 0 100 999 1 01 001 0 12 345 6 789 1 23 456 7 89 100 2 30 405 6 7 80",  // leading zeros
        "3 999 99 9 999 99 9 999 99 9 999 99 9 999 99 9 999 99 9 999 99 9 999 99 9 1 1",
    };
    for (const char* list : lists)
        for (std::uint32_t last : {0u, 4u, 5u, 4294967295u}) expectSameReading(list, last);
    // Short differences that pass the largest key some blocks on.
    for (const char* step : {" 1", " 999"}) {
        std::string nearTheLargest = "4294900000";
        for (int i = 0; i < 400; ++i) nearTheLargest += step;
        expectSameReading(nearTheLargest, 0);
    }
}

// Random lists of short differences (most of them in runs that are read eight octets at a time), now and then
// a longer number, a repeat, a run of blanks or an octet that does not belong, at every length.
TEST(ReadListedRecordKeys, ReadsRandomListsAsAListReadANumberAtATime) {
    std::mt19937_64 random(23);
    const std::string others = "x,.-\t\x80";
    for (int list = 0; list < 4000; ++list) {
        std::string text = std::to_string(random() % 3 == 0 ? random() % 5 : random() % 9000000);
        const int numbers = static_cast<int>(random() % 400);
        const unsigned longest = 1 + static_cast<unsigned>(random() % 4);
        for (int i = 0; i < numbers; ++i) {
            text.append(random() % 30 == 0 ? 2 + random() % 3 : 1, ' ');
            const std::size_t digits = random() % 50 == 0 ? 5 + random() % 15 : 1 + random() % longest;
            text.push_back(
                static_cast<char>('0' + random() % (digits == 1 ? 10 : 9) + (digits == 1 ? 0 : 1)));
            for (std::size_t d = 1; d < digits; ++d) text.push_back(static_cast<char>('0' + random() % 10));
        }
        if (random() % 20 == 0) text.insert(random() % text.size(), 1, others[random() % others.size()]);
        text.append(random() % 3, ' ');
        expectSameReading(text, static_cast<std::uint32_t>(random() % 3 == 0 ? random() % 100 : 0));
    }
}

}  // namespace
