#pragma once
// The value of a LIST key column: record numbers in decimal separated by blanks, each after the first
// written as its difference from the one before it ("12 3 215" holds 12, 15 and 230), as a word index
// that keeps each word's ascending records in a few rows holds them. Differences take a third of the
// octets of the numbers themselves in the lists of common words.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Longest number or difference of a list, and the largest number it may come to: no record number comes
// near, and no sum of two can overflow.
inline constexpr std::size_t kListedKeyDigits = 18;
inline constexpr std::int64_t kLargestListedKey = 999'999'999'999'999'999;

namespace listed_keys {

// The number of leading digits of the text [at, end) (up to kListedKeyDigits + 1) and their value in
// step. Eight octets are read at once where the text has them (a list's numbers are mostly short, and a
// loop per digit would mispredict its end at every number).
inline std::size_t readDigits(const char* at, const char* end, std::uint64_t& step) {
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t word;
        if (end - at >= 8) {
            std::memcpy(&word, at, 8);
        } else {
            char padded[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
            std::memcpy(padded, at, static_cast<std::size_t>(end - at));
            std::memcpy(&word, padded, 8);
        }
        const std::uint64_t values = word ^ 0x3030303030303030;  // a digit octet becomes 0 to 9
        const std::uint64_t others = ((values + 0x7676767676767676) | values) & 0x8080808080808080;
        if (others != 0) {
            const std::size_t digits = static_cast<std::size_t>(std::countr_zero(others)) / 8;
            if (digits == 0) return 0;
            // The digits to the top octets, the first the most significant, then eight digits at once.
            std::uint64_t eight = values << (8 * (8 - digits));
            eight = eight * 10 + (eight >> 8);
            step = (((eight & 0x000000FF000000FF) * (100 + (1000000ULL << 32))) +
                    (((eight >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >>
                   32;
            return digits;
        }
    }
    std::size_t digits = 0;
    step = 0;
    for (; at + digits < end && digits <= kListedKeyDigits; ++digits) {
        const unsigned digit = static_cast<unsigned char>(at[digits]) - unsigned{'0'};
        if (digit > 9) break;
        step = step * 10 + digit;
    }
    return digits;
}

}  // namespace listed_keys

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
        std::uint64_t step = 0;
        const std::size_t digits = listed_keys::readDigits(at, end, step);
        at += digits;
        if (digits == 0 || digits > kListedKeyDigits || (at < end && *at != ' ')) return false;
        number += static_cast<std::int64_t>(step);
        if (number > kLargestListedKey) return false;
        if (!take(number)) return false;
    }
    return true;
}
