#pragma once
// The record keys of a LIST key's text (database/listed_keys.h) in one call: the numbers as
// ForEachListedKey reads them, of which those from 1 to 4294967295 are record keys. On a processor with
// SSSE3, stretches of numbers of up to three digits (most of a word's list of differences) are read eight
// octets at a time.

#include <cstddef>
#include <cstdint>
#include <string_view>

struct ListedRecordKeys {
    std::size_t numbers = 0;  // read, up to the fault of a text that is not a list
    std::size_t kept = 0;     // of them, record keys written
    bool ascending = true;    // each kept key above the one before it, the first above `last`
    bool whole = true;        // false: the text is not a list
};

// Room ReadListedRecordKeys needs in keys for a text of `octets` octets.
inline std::size_t ListedRecordKeysRoom(std::size_t octets) {
    return octets / 2 + 4;  // a number and its blank take two octets; the last group writes three over
}

// Writes the record keys of text into keys (ListedRecordKeysRoom(text.size()) of them); `last` is the
// key kept before them (0 for none).
ListedRecordKeys ReadListedRecordKeys(std::string_view text, std::uint32_t last, std::uint32_t* keys);
