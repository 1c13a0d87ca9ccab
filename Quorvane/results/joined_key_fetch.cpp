#include "Quorvane/results/joined_key_fetch.h"

#include <sqlext.h>

#include <cstdint>

#include "Quorvane/database/new_diag_log.h"
#include "Quorvane/database/odbc_connection.h"
#include "Quorvane/database/session_statement.h"
#include "Quorvane/database/sqlite_key_aggregate.h"
#include "Quorvane/database/text_parameters.h"
#include "Quorvane/log/log_files.h"
#include "Quorvane/log/operations_log.h"
#include "Quorvane/results/key_fetch.h"
#include "Quorvane/results/result_set_builder.h"

namespace {

// The statement in its joined form.
std::string joinedKeyStatement(const KeyDefinition& key, std::string_view statement) {
    std::string joined = "WITH found(k) AS (";
    joined.append(statement);
    joined.append(") SELECT ");
    joined.append(key.keyList ? kKeyListAggregateName : kKeyAggregateName);
    joined.append("(k) FROM found");
    return joined;
}

// The keys SQLite hands over, into the result set, and their count.
struct JoinedKeys {
    ResultSetBuilder builder;
    std::size_t fetched = 0;

    void operator()(std::span<const std::int64_t> numbers) {
        builder.addNumbers(numbers);
        fetched += numbers.size();
    }
    std::optional<std::size_t> readList(std::string_view text) {
        std::optional<std::size_t> count = builder.addList(text);
        if (count) fetched += *count;
        return count;
    }
};

}  // namespace

bool KeysCanBeJoined(const KeyDefinition& key, bool sqlite) {
    return sqlite && SqliteKeyAggregateRegistered() && !key.decode && !key.textKey && !key.subKey &&
           key.secondaryColumns.empty() && !key.paddingRule;
}

std::optional<Bib1Result<ResultSet>> RunJoinedKeySearch(SessionRecord& session, const KeyDefinition& key,
                                                        std::string_view statement) {
    if (session.catalogueConnection == nullptr ||
        !KeysCanBeJoined(key, session.catalogueConnection->sqlite()))
        return std::nullopt;
    JoinedKeys keys{ResultSetBuilder(key)};
    // Prepared once per shape where its texts can be parameters, else as it stands.
    const std::string joinedText = joinedKeyStatement(key, statement);
    std::optional<TextParameters> texts = TextParameters::make(joinedText);
    SessionStatement joined(session);
    bool done = (texts && joined.prepareTextsQuietly(OdbcSource::Catalogue, *texts)) ||
                joined.prepareQuietly(OdbcSource::Catalogue, joinedText);
    if (done) {
        KeySinkScope sink(keys);
        done = SQL_SUCCEEDED(SQLExecute(joined.handle())) && SQL_SUCCEEDED(SQLFetch(joined.handle()));
    }
    if (!done) {
        joined.abandon();
        return std::nullopt;
    }
    joined.announce(statement);
    // The plain fetch logs each row as it comes; these came all at once.
    if (logDetailEnabled())
        for (std::size_t row = 0; row < keys.fetched; ++row)
            LogDetail("Records retrieved " + std::to_string(row));
    if (keys.fetched == 0) AppendNewDiag(NoRowsDiagnosticLine(SQL_NO_DATA, ""));
    return Bib1Result<ResultSet>(keys.builder.finish());
}
