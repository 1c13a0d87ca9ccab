// The numbers of a LIST key's value: a first number, then differences.

#include "Quorvane/database/listed_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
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

// What a list holds, read the plain way: token by token, up to the first that is not a number.
ListCase readPlainly(const std::string& text) {
    ListCase read{text.c_str(), true, {}};
    std::int64_t number = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        const std::size_t next = std::min(text.find(' ', at), text.size());
        const std::string token = text.substr(at, next - at);
        at = next;
        if (token.size() > kListedKeyDigits || token.find_first_not_of("0123456789") != std::string::npos) {
            read.read = false;
            return read;
        }
        number += static_cast<std::int64_t>(std::stoull(token));
        if (number > kLargestListedKey) {
            read.read = false;
            return read;
        }
        read.numbers.push_back(number);
    }
    return read;
}

// Lists of every length of number, at every offset from the text's end, with now and then an octet that
// does not belong: read as the plain reading reads them.
TEST(ForEachListedKey, ReadsAsThePlainReadingOfRandomLists) {
    std::mt19937_64 random(11);
    const std::string others = "x,.-+/:\t\x7f\x80\xff";
    for (int list = 0; list < 3000; ++list) {
        std::string text;
        // Short lists, and long ones that span blocks of the reader.
        const int numbers = static_cast<int>(list % 3 == 0 ? random() % 400 : random() % 12);
        for (int i = 0; i < numbers; ++i) {
            text.append(1 + random() % 2, ' ');
            const std::size_t digits = 1 + random() % (i == 0 || random() % 8 == 0 ? 19 : 4);
            for (std::size_t d = 0; d < digits; ++d) text.push_back(static_cast<char>('0' + random() % 10));
            if (random() % (numbers > 12 ? 4000 : 40) == 0)
                text.insert(random() % text.size(), 1, others[random() % others.size()]);
        }
        text.append(random() % 3, ' ');
        const ListCase expected = readPlainly(text);
        std::vector<std::int64_t> taken;
        const bool read = ForEachListedKey(text, [&taken](std::int64_t number) {
            taken.push_back(number);
            return true;
        });
        EXPECT_EQ(read, expected.read) << text;
        EXPECT_EQ(taken, expected.numbers) << text;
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
