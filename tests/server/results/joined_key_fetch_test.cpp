#include "Quorvane/results/joined_key_fetch.h"

#include <gtest/gtest.h>
#include <sqlext.h>

#include <cstdint>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Quorvane/database/connection.h"
#include "Quorvane/database/odbc_connection.h"
#include "Quorvane/database/session_statement.h"
#include "Quorvane/database/sqlite_key_aggregate.h"
#include "Quorvane/results/key_fetch.h"
#include "tests/server/database/sqlite_odbc_fixture.h"
#include "tests/server/results/result_set_text.h"

namespace {

TEST(KeysCanBeJoined, OnlyAPlainNumericKeyOnSqlite) {
    ASSERT_TRUE(RegisterSqliteKeyAggregate());
    KeyDefinition plain = keyDefinition("K", false);
    EXPECT_TRUE(KeysCanBeJoined(plain, true));
    EXPECT_FALSE(KeysCanBeJoined(plain, false));
    EXPECT_FALSE(KeysCanBeJoined(keyDefinition("CODE", true), true));
    EXPECT_FALSE(KeysCanBeJoined(notedKeyDefinition(false), true));
    KeyDefinition decoded = plain;
    decoded.decode = true;
    KeyDefinition padded = plain;
    padded.paddingRule = "PADLZ8";
    KeyDefinition withSubKey = plain;
    withSubKey.subKey = SubKeyDefinition{"ISSUES.TITLE_NO", "ISSUES.ISSUE_NO", "XXISSUENOXX"};
    for (const KeyDefinition* key : {&decoded, &padded, &withSubKey})
        EXPECT_FALSE(KeysCanBeJoined(*key, true));
    KeyDefinition listed = plain;
    listed.keyList = true;
    EXPECT_TRUE(KeysCanBeJoined(listed, true));
}

class JoinedKeyFetch : public SqliteOdbcTest {
  protected:
    void setUpDatabases() override {
        createDatabase("catalogue.db",
                       {"CREATE TABLE TITLES (TITLE_NO, CODE TEXT)", "INSERT INTO TITLES VALUES (5, 'E')",
                        "INSERT INTO TITLES VALUES (3, 'C')", "INSERT INTO TITLES VALUES (5, 'F')"});
        writeIni("[ODBC:CAT]\nVESKO=" + connectionString("catalogue.db") + "\n");
        session_.currentDatabase = "CAT";
        ASSERT_TRUE(RegisterSqliteKeyAggregate());  // before the connection opens
        ASSERT_TRUE(ConnectDatabase(session_));
        ASSERT_TRUE(session_.catalogueConnection->sqlite());
    }

    // The keys of the statement by RunOperandSearch; whether the joined form took it.
    std::string keysOf(const std::string& statement, bool joined) { return keysOf(statement, joined, key_); }
    std::string keysOf(const std::string& statement, bool joined, const KeyDefinition& key) {
        EXPECT_EQ(RunJoinedKeySearch(session_, key, statement).has_value(), joined) << statement;
        Bib1Result<ResultSet> rows = RunOperandSearch(session_, key, statement);
        EXPECT_TRUE(rows) << statement;
        return rows ? rowsOf(*rows) : std::string();
    }

    KeyDefinition key_ = keyDefinition("TITLE_NO", false);
};

// Integers only: the joined form, which keeps the same keys the plain fetch keeps (none below 1 or above
// 4294967295); a NULL, a text, a real or a second column: the statement as it stands.
TEST_F(JoinedKeyFetch, TakesIntegerKeysAndLeavesTheRestToThePlainFetch) {
    EXPECT_EQ(keysOf("SELECT TITLE_NO FROM TITLES", true), "3 5");
    EXPECT_EQ(
        keysOf("SELECT TITLE_NO FROM TITLES UNION ALL VALUES (0), (-4), (4294967295), (4294967296)", true),
        "3 5 4294967295");
    EXPECT_EQ(keysOf("SELECT TITLE_NO FROM TITLES UNION ALL SELECT NULL", false), "3 5");
    EXPECT_EQ(keysOf("SELECT TITLE_NO FROM TITLES UNION ALL SELECT '7'", false), "3 5 7");
    EXPECT_EQ(keysOf("SELECT TITLE_NO FROM TITLES UNION ALL SELECT 8.0", false), "3 5 8");
    EXPECT_EQ(keysOf("SELECT TITLE_NO, CODE FROM TITLES", false), "3 5");
}

// Many keys, descending with duplicates: each key once, every row logged, the statement in diaginfo.txt as
// written.
TEST_F(JoinedKeyFetch, ManyKeysWithTheLogOfThePlainFetch) {
    const std::uint32_t count = 40000;
    const std::string statement =
        "WITH RECURSIVE N(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM N WHERE X < " + std::to_string(count) +
        ") SELECT (" + std::to_string(count) + " - X) / 2 + 10000 FROM N";
    takeLog();
    std::optional<Bib1Result<ResultSet>> joined = RunJoinedKeySearch(session_, key_, statement);
    ASSERT_TRUE(joined.has_value());
    ASSERT_TRUE(*joined);
    const ResultSet& rows = **joined;
    ASSERT_EQ(rows.rowCount(), count / 2);
    for (std::size_t i = 0; i < rows.rowCount(); ++i) ASSERT_EQ(rows.row(i).numericKey, 10000 + i);
    const std::string log = takeLog();
    EXPECT_NE(log.find("Records retrieved " + std::to_string(count - 1) + "\n"), std::string::npos);
    EXPECT_EQ(log.find("Records retrieved " + std::to_string(count) + "\n"), std::string::npos);
    const std::string diagInfo = readFile("diaginfo.txt");
    EXPECT_NE(diagInfo.find(statement), std::string::npos);
    EXPECT_EQ(diagInfo.find(kKeyAggregateName), std::string::npos);
}

// The aggregate hands its keys to the innermost sink open on the thread; with none open, or one that
// throws, it fails.
TEST_F(JoinedKeyFetch, TheAggregateFeedsTheSinkOpenOnItsThread) {
    const auto run = [this] {
        SessionStatement statement(session_);
        EXPECT_TRUE(
            statement.prepareQuietly(OdbcSource::Catalogue, "SELECT quorvane_keys(TITLE_NO) FROM TITLES"));
        return SQL_SUCCEEDED(SQLExecute(statement.handle())) && SQL_SUCCEEDED(SQLFetch(statement.handle()));
    };
    EXPECT_FALSE(run());
    std::vector<std::int64_t> outer;
    std::vector<std::int64_t> inner;
    auto toOuter = [&outer](std::span<const std::int64_t> keys) {
        outer.insert(outer.end(), keys.begin(), keys.end());
    };
    auto toInner = [&inner](std::span<const std::int64_t> keys) {
        inner.insert(inner.end(), keys.begin(), keys.end());
    };
    KeySinkScope outerScope(toOuter);
    {
        KeySinkScope innerScope(toInner);
        EXPECT_TRUE(run());
    }
    EXPECT_EQ(inner, (std::vector<std::int64_t>{5, 3, 5}));
    EXPECT_TRUE(outer.empty());
    EXPECT_TRUE(run());
    EXPECT_EQ(outer, (std::vector<std::int64_t>{5, 3, 5}));

    // A sink that throws fails the statement; nothing unwinds through SQLite.
    auto refuse = [](std::span<const std::int64_t>) { throw std::bad_alloc(); };
    KeySinkScope refusing(refuse);
    EXPECT_FALSE(run());
}

// A sink that reads lists takes each list's text whole, after the keys batched before it, and answers its
// count; a text it does not read as a list, or a sink that throws, fails the statement.
TEST_F(JoinedKeyFetch, ASinkThatReadsListsTakesTheirTextsInRowOrder) {
    struct ListSink {
        std::vector<std::string> taken;
        bool throws = false;
        void operator()(std::span<const std::int64_t> keys) {
            for (std::int64_t key : keys) taken.push_back(std::to_string(key));
        }
        std::optional<std::size_t> readList(std::string_view text) {
            if (throws) throw std::bad_alloc();
            if (text == "bad") return std::nullopt;
            taken.emplace_back(text);
            return 2;
        }
    };
    const auto run = [this](const char* lists, SQLBIGINT* answer) {
        SessionStatement statement(session_);
        const std::string text =
            std::string("WITH L(K) AS (") + lists + ") SELECT quorvane_key_lists(K) FROM L";
        EXPECT_TRUE(statement.prepareQuietly(OdbcSource::Catalogue, text));
        return SQL_SUCCEEDED(SQLExecute(statement.handle())) && SQL_SUCCEEDED(SQLFetch(statement.handle())) &&
               SQL_SUCCEEDED(SQLGetData(statement.handle(), 1, SQL_C_SBIGINT, answer, 0, nullptr));
    };
    ListSink sink;
    SQLBIGINT answer = 0;
    {
        KeySinkScope scope(sink);
        EXPECT_TRUE(run("SELECT 7 UNION ALL SELECT '1 2' UNION ALL SELECT 9", &answer));
        EXPECT_EQ(answer, 4);
        EXPECT_EQ(sink.taken, (std::vector<std::string>{"7", "1 2", "9"}));
        EXPECT_FALSE(run("SELECT 'bad'", &answer));
        sink.throws = true;
        EXPECT_FALSE(run("SELECT '1 2'", &answer));
    }
}

// Keys come in batches, in row order, the last batch when the aggregate ends; it answers how many keys the
// sink took.
TEST_F(JoinedKeyFetch, TheAggregateHandsKeysOverInBatchesAndAnswersTheirCount) {
    std::vector<std::int64_t> keys;
    std::vector<std::size_t> batches;
    auto keep = [&](std::span<const std::int64_t> batch) {
        keys.insert(keys.end(), batch.begin(), batch.end());
        batches.push_back(batch.size());
    };
    KeySinkScope scope(keep);
    SessionStatement statement(session_);
    ASSERT_TRUE(
        statement.prepareQuietly(OdbcSource::Catalogue,
                                 "WITH RECURSIVE N(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM N WHERE X < "
                                 "1300) SELECT quorvane_keys(X) FROM N"));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(statement.handle())));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(statement.handle())));
    SQLBIGINT answer = 0;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLGetData(statement.handle(), 1, SQL_C_SBIGINT, &answer, 0, nullptr)));
    EXPECT_EQ(answer, 1300);
    ASSERT_EQ(keys.size(), 1300u);
    for (std::size_t i = 0; i < keys.size(); ++i) ASSERT_EQ(keys[i], static_cast<std::int64_t>(i + 1));
    EXPECT_EQ(batches, (std::vector<std::size_t>{512, 512, 276}));
}

// Quoted texts run as parameters of one statement kept per shape; a text where no parameter may stand
// leaves the statement as written. diaginfo.txt shows each statement as written.
TEST_F(JoinedKeyFetch, TextsRunAsParametersOfOneStatementKeptPerShape) {
    EXPECT_EQ(keysOf("SELECT TITLE_NO FROM TITLES WHERE CODE = 'E'", true), "5");
    EXPECT_EQ(keysOf("SELECT TITLE_NO FROM TITLES WHERE CODE = 'C'", true), "3");
    EXPECT_EQ(keysOf("SELECT TITLE_NO FROM TITLES WHERE CODE = 'O''B'", true), "");
    EXPECT_EQ(keysOf("SELECT TITLE_NO FROM TITLES WHERE CODE LIKE 'f%'", true), "5");
    EXPECT_EQ(keysOf("SELECT TITLE_NO AS 'k' FROM TITLES WHERE CODE = 'C'", true), "3");
    const std::string diagInfo = readFile("diaginfo.txt");
    for (const char* shown : {"SELECT TITLE_NO FROM TITLES WHERE CODE = 'C'\n", "CODE = 'O''B'\n",
                              "LIKE 'f%'\n", "SELECT TITLE_NO AS 'k' FROM TITLES WHERE CODE = 'C'\n"})
        EXPECT_NE(diagInfo.find(shown), std::string::npos) << shown;
    EXPECT_EQ(diagInfo.find('?'), std::string::npos);
    SQLHSTMT kept = session_.catalogueConnection->takeStatement(
        "WITH found(k) AS (SELECT TITLE_NO FROM TITLES WHERE CODE = ?) SELECT quorvane_keys(k) FROM found");
    ASSERT_NE(kept, nullptr);
    SQLFreeHandle(SQL_HANDLE_STMT, kept);
}

TEST_F(JoinedKeyFetch, NoRowsAreNotedInNewdiag) {
    EXPECT_EQ(keysOf("SELECT TITLE_NO FROM TITLES WHERE 1 = 0", true), "");
    EXPECT_EQ(readFile("newdiag.txt"), "SQL_XNO_DATA_FOUND    100\nSQL_XNO_DATA_FOUND    100\n");
}

// A LIST key: every number of every row, the same whether SQLite hands them over or the driver fetches the
// rows (a second column leaves the statement to the driver); an integer is a list of one. A row that is
// not a list, or one too long for the driver's area, fails the search rather than losing its keys.
TEST_F(JoinedKeyFetch, AListKeyGivesEveryNumberOfItsRowsWhicheverWayItRuns) {
    KeyDefinition listKey = key_;
    listKey.keyList = true;
    // Each row's first number stands for itself, the rest are differences.
    const std::string lists = "SELECT '12 3  7 ' AS L, 1 UNION ALL SELECT 5, 1 UNION ALL SELECT '40 3', 1";
    EXPECT_EQ(keysOf("SELECT L FROM (" + lists + ")", true, listKey), "5 12 15 22 40 43");
    EXPECT_EQ(keysOf(lists, false, listKey), "5 12 15 22 40 43");

    const std::string longList =
        "WITH RECURSIVE N(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM N WHERE X < 4000) "
        "SELECT group_concat(X + 100000, ' '), 1 FROM N";
    const auto fails = [&](const std::string& statement) {
        EXPECT_FALSE(RunJoinedKeySearch(session_, listKey, statement).has_value()) << statement;
        EXPECT_EQ(RunOperandSearch(session_, listKey, statement).outcome().condition(),
                  kConditionTemporarySystemError)
            << statement;
    };
    takeLog();
    for (const char* notAList :
         {"SELECT '12 x'", "SELECT '12,13'", "SELECT '-4'", "SELECT 2.5", "SELECT '1234567890123456789'"})
        fails(notAList);
    fails(longList);
    const std::string log = takeLog();
    EXPECT_NE(log.find("A key list that is not numbers and blanks: 12 x"), std::string::npos) << log;
    EXPECT_NE(log.find("A key list longer than 19999 octets"), std::string::npos) << log;
    // SQLite hands over a list of any length.
    std::optional<Bib1Result<ResultSet>> joinedLong =
        RunJoinedKeySearch(session_, listKey,
                           "WITH RECURSIVE N(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM N WHERE X < 4000) "
                           "SELECT group_concat(X + 100000, ' ') FROM N");
    ASSERT_TRUE(joinedLong.has_value());
    ASSERT_TRUE(*joinedLong);
    EXPECT_EQ((*joinedLong)->rowCount(), 4000u);
}

// A statement SQLite refuses is reported once, by the plain fetch.
TEST_F(JoinedKeyFetch, ARefusedStatementIsReportedOnce) {
    takeLog();
    EXPECT_EQ(RunOperandSearch(session_, key_, "SELECT TITLE_NO FROM NOSUCH").outcome().condition(),
              kConditionTemporarySystemError);
    const std::string log = takeLog();
    const std::string refusal = "Sarvik Error: Failed to do SQLPrepare on STMT";
    ASSERT_NE(log.find(refusal), std::string::npos) << log;
    EXPECT_EQ(log.find(refusal, log.find(refusal) + 1), std::string::npos) << log;
}

}  // namespace
