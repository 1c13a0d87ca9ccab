// The numbers of a LIST key's value: a first number, then differences.

#include "Quorvane/database/listed_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct ListCase {
    const char* text;
    bool read;
    std::vector<std::int64_t> numbers;  // taken, up to the fault for a text that is not a list
};

TEST(ForEachListedKey, ReadsAFirstNumberAndTheDifferencesAfterIt) {
    const ListCase cases[] = {
        {"", true, {}},
        {"7", true, {7}},
        {"12 3 215", true, {12, 15, 230}},
        {"  12   3 ", true, {12, 15}},
        {"007 0 00", true, {7, 7, 7}},
        {"999999999999999999", true, {999999999999999999}},
        {"999999999999999998 1", true, {999999999999999998, 999999999999999999}},
        {"999999999999999999 1", false, {999999999999999999}},  // the sum passes the largest number
        {"1 999999999999999999", false, {1}},
        {"1 1234567890123456789", false, {1}},  // 19 digits
        {"12 x", false, {12}},
        {"12x 4", false, {}},
        {"12,13", false, {}},
        {"-4", false, {}},
        {"5 -4", false, {5}},
        {"1\t2", false, {}},
        {"2.5", false, {}},
    };
    for (const ListCase& row : cases) {
        SCOPED_TRACE(row.text);
        std::vector<std::int64_t> taken;
        EXPECT_EQ(ForEachListedKey(row.text,
                                   [&taken](std::int64_t number) {
                                       taken.push_back(number);
                                       return true;
                                   }),
                  row.read);
        EXPECT_EQ(taken, row.numbers);
    }
}

TEST(ForEachListedKey, StopsWhenTheTakerSaysSo) {
    std::vector<std::int64_t> taken;
    EXPECT_FALSE(ForEachListedKey("1 2 3", [&taken](std::int64_t number) {
        taken.push_back(number);
        return number < 3;
    }));
    EXPECT_EQ(taken, (std::vector<std::int64_t>{1, 3}));
}

}  // namespace
