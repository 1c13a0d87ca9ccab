#include "Quorvane/database/sqlite_key_aggregate.h"

#include <string_view>

#include "Quorvane/database/listed_keys.h"
#include "Quorvane/database/sqlite_calls.h"
#include "Quorvane/database/sqlite_library.h"

namespace {

int addKeyAggregate(SqliteDatabase* database, const char**, const void*);
SqliteExtension keyAggregate(addKeyAggregate);

thread_local KeySinkScope* openKeySink = nullptr;

// One integer key to the open sink.
void addIntegerKey(SqliteContext* context, SqliteValue* value) {
    const SqliteCalls& calls = keyAggregate.calls();
    if (!openKeySink->add(calls.valueInt64(value))) calls.resultError(context, kKeySinkFailed, -1);
}

void takeKey(SqliteContext* context, int, SqliteValue** arguments) {
    const SqliteCalls& calls = keyAggregate.calls();
    if (openKeySink == nullptr) return calls.resultError(context, kNoKeySink, -1);
    if (calls.valueType(arguments[0]) != kSqliteIntegerType)
        return calls.resultError(context, kNotAnIntegerKey, -1);
    addIntegerKey(context, arguments[0]);
}

// A LIST key's row: its text's numbers (an integer is a list of one).
void takeListedKeys(SqliteContext* context, int, SqliteValue** arguments) {
    const SqliteCalls& calls = keyAggregate.calls();
    if (openKeySink == nullptr) return calls.resultError(context, kNoKeySink, -1);
    SqliteValue* value = arguments[0];
    const int type = calls.valueType(value);
    if (type == kSqliteIntegerType) return addIntegerKey(context, value);
    if (type != kSqliteTextType) return calls.resultError(context, kNotAKeyList, -1);
    const auto* octets = reinterpret_cast<const char*>(calls.valueText(value));
    const std::string_view text(octets, static_cast<std::size_t>(calls.valueBytes(value)));
    if (openKeySink->readsLists()) {
        switch (openKeySink->readList(text)) {
            case KeySinkScope::ListReading::read:
                return;
            case KeySinkScope::ListReading::notAList:
                return calls.resultError(context, kNotAKeyList, -1);
            case KeySinkScope::ListReading::sinkFailed:
                return calls.resultError(context, kKeySinkFailed, -1);
        }
    }
    bool sinkFailed = false;
    const bool read = ForEachListedKey(text, [&sinkFailed](std::int64_t key) {
        sinkFailed = !openKeySink->add(key);
        return !sinkFailed;
    });
    if (sinkFailed) return calls.resultError(context, kKeySinkFailed, -1);
    if (!read) calls.resultError(context, kNotAKeyList, -1);
}

void handOverKeys(SqliteContext* context) {
    const SqliteCalls& calls = keyAggregate.calls();
    if (openKeySink == nullptr) return calls.resultInt64(context, 0);
    if (!openKeySink->handOver()) return calls.resultError(context, kKeySinkFailed, -1);
    calls.resultInt64(context, openKeySink->taken());
}

int addKeyAggregate(SqliteDatabase* database, const char**, const void*) {
    const SqliteCalls& calls = keyAggregate.calls();
    const int added = calls.createFunction(database, kKeyAggregateName, 1, kSqliteTextUtf8, nullptr, nullptr,
                                           takeKey, handOverKeys, nullptr);
    if (added != kSqliteOk) return added;
    return calls.createFunction(database, kKeyListAggregateName, 1, kSqliteTextUtf8, nullptr, nullptr,
                                takeListedKeys, handOverKeys, nullptr);
}

}  // namespace

bool RegisterSqliteKeyAggregate() {
    return keyAggregate.add();
}

bool SqliteKeyAggregateRegistered() {
    return keyAggregate.added();
}

KeySinkScope::KeySinkScope(void (*take)(void*, std::span<const std::int64_t>), ListReader readList,
                           void* context)
    : take_(take), readList_(readList), context_(context), previous_(openKeySink) {
    openKeySink = this;
}

KeySinkScope::~KeySinkScope() {
    openKeySink = previous_;
}

bool KeySinkScope::handOver() {
    const std::size_t count = held_;
    held_ = 0;
    // Nothing may unwind through SQLite: a sink that throws (no memory for its keys) fails the statement.
    try {
        take_(context_, std::span<const std::int64_t>(batch_.data(), count));
    } catch (...) {
        return false;
    }
    taken_ += static_cast<std::int64_t>(count);
    return true;
}

KeySinkScope::ListReading KeySinkScope::readList(std::string_view text) {
    if (held_ != 0 && !handOver()) return ListReading::sinkFailed;
    try {
        const std::optional<std::size_t> count = readList_(context_, text);
        if (!count) return ListReading::notAList;
        taken_ += static_cast<std::int64_t>(*count);
        return ListReading::read;
    } catch (...) {
        return ListReading::sinkFailed;
    }
}
