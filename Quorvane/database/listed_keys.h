#pragma once
// The value of a LIST key column: record numbers in decimal separated by blanks ("12 15 230"), as a word
// index that keeps each word's records in a few rows holds them.

#include <cstddef>
#include <cstdint>
#include <string_view>

// Longest number of a list: longer ones could not be held; no record number comes near.
inline constexpr std::size_t kListedKeyDigits = 18;

// Calls take(number), which answers whether to go on, for each number of the text in order. false when
// take stops it, at the first octet that is neither a digit nor a blank, or at a number of more than
// kListedKeyDigits digits (the numbers before it taken).
template <class Take>
bool ForEachListedKey(std::string_view text, Take&& take) {
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
        if (*at == ' ') {
            ++at;
            continue;
        }
        const char* const start = at;
        std::uint64_t number = 0;
        for (unsigned digit; at < end && (digit = static_cast<unsigned char>(*at) - unsigned{'0'}) <= 9; ++at)
            number = number * 10 + digit;  // wraps past kListedKeyDigits digits, which are refused below
        if (at == start || (at < end && *at != ' ')) return false;
        if (static_cast<std::size_t>(at - start) > kListedKeyDigits) return false;
        if (!take(static_cast<std::int64_t>(number))) return false;
    }
    return true;
}
