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

// Octet i of an eight-octet word read from memory is its bits 8i to 8i+7 (little-endian only).
inline constexpr std::uint64_t kOctetOnes = 0x0101010101010101;
inline constexpr std::uint64_t kOctetTops = 0x8080808080808080;

inline std::uint64_t load(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    return word;
}

// The top bit of each octet of word that is not a digit.
inline std::uint64_t nonDigits(std::uint64_t word) {
    const std::uint64_t values = word ^ 0x3030303030303030;  // a digit octet becomes 0 to 9
    return (((values & ~kOctetTops) + 0x7676767676767676) | values) & kOctetTops;
}

// The top bit of each octet of word that is not a blank.
inline std::uint64_t nonBlanks(std::uint64_t word) {
    const std::uint64_t others = word ^ 0x2020202020202020;
    return (((others & ~kOctetTops) + ~kOctetTops) | others) & kOctetTops;
}

// The value of the first `digits` octets of word (1 to 8, each 0 to 9, the first the most significant).
inline std::uint64_t decimalValue(std::uint64_t values, std::size_t digits) {
    std::uint64_t eight = values << (8 * (8 - digits));  // to the top octets, zeros before them
    eight = eight * 10 + (eight >> 8);
    return (((eight & 0x000000FF000000FF) * (100 + (1000000ULL << 32))) +
            (((eight >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >>
           32;
}

// The number of leading digits of the text [at, end) (up to kListedKeyDigits + 1) and their value in
// step, a digit at a time.
inline std::size_t readDigits(const char* at, const char* end, std::uint64_t& step) {
    std::size_t digits = 0;
    step = 0;
    for (; at + digits < end && digits <= kListedKeyDigits; ++digits) {
        const unsigned digit = static_cast<unsigned char>(at[digits]) - unsigned{'0'};
        if (digit > 9) break;
        step = step * 10 + digit;
    }
    return digits;
}

// In a text of digits and blanks only: the number of digits of the number that starts at `at` (up to
// kListedKeyDigits + 1, reading no further than end) and its value in step. The eight octets at `at` must
// be readable.
inline std::size_t readNumberAt(const char* at, const char* end, std::uint64_t& step) {
    const std::uint64_t word = load(at);
    const std::uint64_t blanks = ~(word >> 4) & kOctetOnes;  // a digit octet has bit 4 set, a blank not
    if (blanks == 0) return readDigits(at, end, step);
    const auto digits = static_cast<std::size_t>(std::countr_zero(blanks)) / 8;
    step = decimalValue(word & 0x0F0F0F0F0F0F0F0F, digits);
    return digits;
}

// Whether the text holds nothing but digits and blanks, eight octets at a time.
inline bool onlyDigitsAndBlanks(std::string_view text) {
    const char* at = text.data();
    const char* const end = at + text.size();
    for (; end - at >= 8; at += 8) {
        const std::uint64_t word = load(at);
        if ((nonDigits(word) & nonBlanks(word)) != 0) return false;
    }
    char padded[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    std::memcpy(padded, at, static_cast<std::size_t>(end - at));
    const std::uint64_t word = load(padded);
    return (nonDigits(word) & nonBlanks(word)) == 0;
}

// Reads a list a number at a time (any octets: stops at the first that does not belong).
template <class Take>
bool readOneByOne(std::string_view text, Take& take) {
    const char* at = text.data();
    const char* const end = at + text.size();
    std::int64_t number = 0;
    while (at < end) {
        if (*at == ' ') {
            ++at;
            continue;
        }
        std::uint64_t step = 0;
        const std::size_t digits = readDigits(at, end, step);
        at += digits;
        if (digits == 0 || digits > kListedKeyDigits || (at < end && *at != ' ')) return false;
        number += static_cast<std::int64_t>(step);
        if (number > kLargestListedKey) return false;
        if (!take(number)) return false;
    }
    return true;
}

// Reads a list of digits and blanks only, 64 octets at a time: a block's digit octets make a mask whose
// rising edges are its numbers' starts, so each number is found without reading the one before it, and
// read from the eight octets at its start. block(base, octetsEnd) reads the 64 octets at base and up to
// the eight after them (base + 72 <= octetsEnd), a longer number up to octetsEnd; past the text's end
// the octets are blanks.
template <class Take>
class BlockReader {
  public:
    explicit BlockReader(Take& take) : take_(take) {}

    bool block(const char* base, const char* octetsEnd) {
        std::uint64_t digits = 0;
        for (unsigned word = 0; word < 8; ++word) {
            // Digit octets have bit 4 set, a blank does not; the eight bits gathered into one octet.
            const std::uint64_t bits = (load(base + 8 * word) >> 4) & kOctetOnes;
            digits |= ((bits * 0x0102040810204080) >> 56) << (8 * word);
        }
        std::uint64_t starts = digits & ~((digits << 1) | previousDigit_);
        previousDigit_ = digits >> 63;
        while (starts != 0) {
            const char* at = base + std::countr_zero(starts);
            starts &= starts - 1;
            std::uint64_t step = 0;
            if (readNumberAt(at, octetsEnd, step) > kListedKeyDigits) return false;
            number_ += static_cast<std::int64_t>(step);
            if (number_ > kLargestListedKey || !take_(number_)) return false;
        }
        return true;
    }

  private:
    Take& take_;
    std::int64_t number_ = 0;
    std::uint64_t previousDigit_ = 0;
};

template <class Take>
bool readInBlocks(std::string_view text, Take& take) {
    constexpr std::ptrdiff_t kBlock = 64;
    BlockReader<Take> reader(take);
    const char* at = text.data();
    const char* const end = at + text.size();
    for (; end - at >= kBlock + 8; at += kBlock)
        if (!reader.block(at, end)) return false;
    // The rest (under 72 octets) in blanks, so that every load stays inside.
    char padded[2 * kBlock + 8];
    std::memset(padded, ' ', sizeof padded);
    const std::ptrdiff_t rest = end - at;
    std::memcpy(padded, at, static_cast<std::size_t>(rest));
    const char* const paddedEnd = padded + sizeof padded;
    if (!reader.block(padded, paddedEnd)) return false;
    return rest <= kBlock || reader.block(padded + kBlock, paddedEnd);
}

}  // namespace listed_keys

// Calls take(number), which answers whether to go on, for each number of the text in order. false when
// take stops it, at the first octet that is neither a digit nor a blank, or at a number or difference of
// more than kListedKeyDigits digits, or a number above kLargestListedKey (the numbers before it taken).
template <class Take>
bool ForEachListedKey(std::string_view text, Take&& take) {
    if constexpr (std::endian::native == std::endian::little) {
        if (listed_keys::onlyDigitsAndBlanks(text)) return listed_keys::readInBlocks(text, take);
    }
    return listed_keys::readOneByOne(text, take);
}
