// The numbers of a LIST key's value.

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

TEST(ForEachListedKey, ReadsDecimalNumbersBetweenBlanks) {
    const ListCase cases[] = {
        {"", true, {}},
        {"7", true, {7}},
        {"12 3 40", true, {12, 3, 40}},
        {"  12   3 ", true, {12, 3}},
        {"007 0", true, {7, 0}},
        {"999999999999999999", true, {999999999999999999}},
        {"1 1234567890123456789", false, {1}},  // 19 digits
        {"12 x", false, {12}},
        {"12x 4", false, {}},
        {"12,13", false, {}},
        {"-4", false, {}},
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
        return number < 2;
    }));
    EXPECT_EQ(taken, (std::vector<std::int64_t>{1, 2}));
}

}  // namespace
