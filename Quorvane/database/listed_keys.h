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
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        const std::size_t start = at;
        std::int64_t number = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            if (at - start == kListedKeyDigits) return false;
            number = number * 10 + (text[at++] - '0');
        }
        if (at == start || (at < text.size() && text[at] != ' ')) return false;
        if (!take(number)) return false;
    }
    return true;
}
