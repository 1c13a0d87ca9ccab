#pragma once
// The value of a LIST key column: record numbers in decimal separated by blanks, each after the first
// written as its difference from the one before it ("12 3 215" holds 12, 15 and 230), as a word index
// that keeps each word's ascending records in a few rows holds them. Differences take a third of the
// octets of the numbers themselves in the lists of common words.

#include <cstddef>
#include <cstdint>
#include <string_view>

// Longest number or difference of a list, and the largest number it may come to: no record number comes
// near, and no sum of two can overflow.
inline constexpr std::size_t kListedKeyDigits = 18;
inline constexpr std::int64_t kLargestListedKey = 999'999'999'999'999'999;

// Calls take(number), which answers whether to go on, for each number of the text in order. false when
// take stops it, at the first octet that is neither a digit nor a blank, or at a number or difference of
// more than kListedKeyDigits digits, or a number above kLargestListedKey (the numbers before it taken).
template <class Take>
bool ForEachListedKey(std::string_view text, Take&& take) {
    const char* at = text.data();
    const char* const end = at + text.size();
    std::int64_t number = 0;
    while (at < end) {
        if (*at == ' ') {
            ++at;
            continue;
        }
        const char* const start = at;
        std::uint64_t step = 0;
        for (unsigned digit; at < end && (digit = static_cast<unsigned char>(*at) - unsigned{'0'}) <= 9; ++at)
            step = step * 10 + digit;  // wraps past kListedKeyDigits digits, which are refused below
        if (at == start || (at < end && *at != ' ')) return false;
        if (static_cast<std::size_t>(at - start) > kListedKeyDigits) return false;
        number += static_cast<std::int64_t>(step);
        if (number > kLargestListedKey) return false;
        if (!take(number)) return false;
    }
    return true;
}
