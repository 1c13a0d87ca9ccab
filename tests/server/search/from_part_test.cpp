// The tables a split form's statement reads: those of the from-part that its where-part names.

#include "Quorvane/search/from_part.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FromPartCase {
    const char* what;
    const char* fromPart;
    const char* where;
    const char* expected;
};

TEST(FromPartNamedBy, KeepsTheNamedTables) {
    const FromPartCase cases[] = {
        {"one word of three", "WORDS, WORDS W2, WORDS W3", "WORDS.WORD = 'CAT'", "WORDS"},
        {"two words of three", "WORDS, WORDS W2, WORDS W3",
         "WORDS.WORD = 'A' AND W2.TITLE_NO = WORDS.TITLE_NO AND W2.WORD = 'B'", "WORDS, WORDS W2"},
        {"the third named alone", "WORDS, WORDS W2, WORDS W3", "W3.WORD = 'A'", "WORDS W3"},
        {"an alias in a literal names nothing", "WORDS, WORDS W2", "WORDS.WORD = 'W2.X'", "WORDS"},
        {"a literal with a doubled quote", "WORDS, WORDS W2", "WORDS.WORD = 'O''NEIL W2.X'", "WORDS"},
        {"a name after the literal", "WORDS, WORDS W2", "WORDS.WORD = 'O''' AND W2.WORD = 'B'",
         "WORDS, WORDS W2"},
        {"case ignored", "WORDS, WORDS W2", "words.WORD = 'A' AND w2.WORD = 'B'", "WORDS, WORDS W2"},
        {"the end of a longer name", "WORDS, WORDS W2", "WORDS.WORD = 'A' AND XW2.WORD = 'B'", "WORDS"},
        {"a table without alias by its name", "TITLES, SERIES", "SERIES.SERIES_NO = TITLES.SERIES_NO",
         "TITLES, SERIES"},
        {"an unnamed first table left out", "WORDS, WORD_LISTS, VOCABULARY",
         "WORD_LISTS.TITLE_NOS VOCABULARY.WORD = 'A' AND WORD_LISTS.WORD = VOCABULARY.WORD",
         "WORD_LISTS, VOCABULARY"},
        {"the first table kept when none is named", "TITLES, WORDS W2", "TITLE_KEY = 'A'", "TITLES"},
        {"one table as written", "WORDS", "1 = 1", "WORDS"},
        {"a join as written", "TITLES JOIN SERIES ON SERIES.SERIES_NO = TITLES.SERIES_NO, WORDS W2",
         "TITLES.TITLE_NO = 1", "TITLES JOIN SERIES ON SERIES.SERIES_NO = TITLES.SERIES_NO, WORDS W2"},
    };
    for (const FromPartCase& row : cases) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(FromPartNamedBy(row.fromPart, row.where), row.expected);
    }
}

TEST(NamesOfEntriesNamedBy, InFromPartOrder) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(NamesOfEntriesNamedBy("WORDS, WORD_LISTS, VOCABULARY",
                                    "VOCABULARY.WORD = 'A' AND WORD_LISTS.WORD = 'B'"),
              (Names{"WORD_LISTS", "VOCABULARY"}));
    EXPECT_EQ(NamesOfEntriesNamedBy("WORDS, WORDS W2", "w2.WORD = 'WORDS.X'"), (Names{"W2"}));
    EXPECT_EQ(NamesOfEntriesNamedBy("WORDS, WORDS W2", "WORD = 'A'"), Names{});
    EXPECT_EQ(
        NamesOfEntriesNamedBy("TITLES JOIN SERIES ON SERIES.SERIES_NO = TITLES.SERIES_NO", "TITLES.X = 1"),
        Names{});
}

}  // namespace
