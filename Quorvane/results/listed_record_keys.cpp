#include "Quorvane/results/listed_record_keys.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

#include "Quorvane/database/listed_keys.h"
#include "Quorvane/results/lane_shuffles.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// Keeps the numbers read one at a time: a record key is written.
struct KeyWriter {
    std::uint32_t* keys;
    std::uint32_t last;
    ListedRecordKeys read;

    void take(std::int64_t number) {
        ++read.numbers;
        if (number < 1 || number > std::int64_t{UINT32_MAX}) return;
        const auto key = static_cast<std::uint32_t>(number);
        read.ascending = read.ascending && last < key;
        last = key;
        keys[read.kept++] = key;
    }
};

ListedRecordKeys readOneByOne(std::string_view text, std::uint32_t last, std::uint32_t* keys) {
    KeyWriter writer{keys, last, {}};
    writer.read.whole = ForEachListedKey(text, [&writer](std::int64_t number) {
        writer.take(number);
        return true;
    });
    return writer.read;
}

#if defined(__x86_64__)

// pick[ends]: for the numbers that end among eight octets (bit i of ends: one ends at octet i), the
// shuffle that puts the octet two before each end, the one before it and the end itself (counted from the
// octet two before the eight) into the 32-bit lanes 0 to 3 in order, and zeros into the rest.
constexpr LaneShuffles<256> kEndShuffles([](unsigned end, unsigned octet) {
    return octet < 3 ? static_cast<std::int8_t>(end + octet) : std::int8_t{-1};
});

// Reads a list of digits and blanks only, 64 octets at a time, taking each number at its last digit. In a
// block where every number that ends has at most three digits (a word's differences, mostly), the numbers
// ending in each eight octets are read together: their last three octets shuffled into four lanes, those
// before a number's first digit cleared, converted by two multiply-adds, summed lane after lane and
// written as keys. Other blocks are read a number at a time. block(base, octetsEnd) reads from the second
// octet before base to the 80th after it.
class ShortNumbersAtATime {
  public:
    explicit ShortNumbersAtATime(KeyWriter& writer) : writer_(writer) {}

    // false at the first number that is not one (too long, or a sum past the largest) and where the
    // block holds an octet that is neither a digit nor a blank (notAList() then tells).
    __attribute__((target("ssse3,popcnt"))) bool block(const char* base, const char* octetsEnd) {
        const __m128i blank = _mm_set1_epi8(' ');
        const __m128i zero = _mm_set1_epi8('0');
        const __m128i nine = _mm_set1_epi8(9);
        std::uint64_t blanks = 0;
        unsigned others = 0;
        for (unsigned part = 0; part < 4; ++part) {
            const __m128i octets = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + 16 * part));
            const __m128i isBlank = _mm_cmpeq_epi8(octets, blank);
            const __m128i value = _mm_sub_epi8(octets, zero);
            const __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(value, nine), value);
            others |= static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(isBlank, isDigit))) ^ 0xFFFF;
            blanks |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(isBlank))} << (16 * part);
        }
        if (others != 0) {
            notAList_ = true;
            return false;
        }
        const std::uint64_t digits = ~blanks;
        // Bit i: the octet `back` before octet i is a digit.
        const auto digitBefore = [&](unsigned back) {
            return (digits << back) | (earlierDigits_ >> (3 - back));
        };
        const std::uint64_t nextDigit = base[64] != ' ';
        const std::uint64_t starts = digits & ~digitBefore(1);
        const std::uint64_t ends = digits & ~((digits >> 1) | (nextDigit << 63));
        // Octets that are the fourth digit or later of their number.
        const std::uint64_t fourth = digits & digitBefore(1) & digitBefore(2) & digitBefore(3);
        // (Before the first number, number_ is 0: the octets before base may not be the text's.)
        const bool short3 = fourth == 0 && number_ >= 1 && number_ <= kLargestBase;
        const bool read = short3 ? readShort(base, ends) : readEach(base, octetsEnd, starts, ends);
        if (starts != 0) numberStart_ = base + (63 - std::countl_zero(starts));
        earlierDigits_ = digits >> 61;
        return read;
    }

    // Whether a block held an octet that is neither a digit nor a blank.
    bool notAList() const { return notAList_; }

    // The octets from `from` on are read from `to` on from now, and the `kept` octets before them too.
    void moveTo(const char* from, const char* to, std::ptrdiff_t kept) {
        if (numberStart_ != nullptr) numberStart_ = to - std::min(from - numberStart_, kept);
    }

  private:
    // Below this, the numbers of one block of short numbers stay record keys.
    static constexpr std::int64_t kLargestBase = std::int64_t{UINT32_MAX} - 32 * 999;

    __attribute__((target("ssse3,popcnt"))) bool readShort(const char* base, std::uint64_t ends) {
        const __m128i placeValues = _mm_setr_epi8(100, 10, 1, 0, 100, 10, 1, 0, 100, 10, 1, 0, 100, 10, 1, 0);
        const __m128i blank = _mm_set1_epi8(' ');
        for (unsigned window = 0; window < 64; window += 8) {
            const auto windowEnds = static_cast<unsigned>((ends >> window) & 0xFF);
            if (windowEnds == 0) continue;
            const __m128i lanes = _mm_shuffle_epi8(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + window - 2)),
                _mm_load_si128(reinterpret_cast<const __m128i*>(kEndShuffles.pick[windowEnds])));
            // A blank before the end's octet clears the octet before it: another number's digit.
            const __m128i beforeBlank = _mm_srli_epi32(_mm_cmpeq_epi8(lanes, blank), 8);
            const __m128i lastDigits =
                _mm_andnot_si128(beforeBlank, _mm_and_si128(lanes, _mm_set1_epi8(0x0F)));
            const __m128i steps =
                _mm_madd_epi16(_mm_maddubs_epi16(lastDigits, placeValues), _mm_set1_epi16(1));
            __m128i sums = _mm_add_epi32(steps, _mm_slli_si128(steps, 4));
            sums = _mm_add_epi32(sums, _mm_slli_si128(sums, 8));
            const __m128i keys = _mm_add_epi32(sums, _mm_set1_epi32(static_cast<int>(number_)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(writer_.keys + writer_.read.kept), keys);
            const auto count = static_cast<unsigned>(std::popcount(windowEnds));
            const auto repeats = static_cast<unsigned>(
                _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(steps, _mm_setzero_si128()))));
            writer_.read.ascending = writer_.read.ascending && (repeats & ((1u << count) - 1)) == 0;
            writer_.read.kept += count;
            writer_.read.numbers += count;
            number_ += _mm_cvtsi128_si32(_mm_shuffle_epi32(sums, 0xFF));
        }
        writer_.last = static_cast<std::uint32_t>(number_);
        return true;
    }

    // Each number that ends in the block, from its start (in this block or an earlier one).
    bool readEach(const char* base, const char* octetsEnd, std::uint64_t starts, std::uint64_t ends) {
        using namespace listed_keys;
        for (; ends != 0; ends &= ends - 1) {
            const auto end = static_cast<unsigned>(std::countr_zero(ends));
            const std::uint64_t startsBefore = starts & ((2ULL << end) - 1);  // end < 63 or all of them
            const char* const at =
                startsBefore != 0 ? base + (63 - std::countl_zero(startsBefore)) : numberStart_;
            const auto length = static_cast<std::size_t>(base + end + 1 - at);
            std::uint64_t step = 0;
            if (length < 8) {
                step = decimalValue(load(at) & 0x0F0F0F0F0F0F0F0F, length);
            } else if (length > kListedKeyDigits || readDigits(at, octetsEnd, step) != length) {
                return false;
            }
            number_ += static_cast<std::int64_t>(step);
            if (number_ > kLargestListedKey) return false;
            writer_.take(number_);
        }
        return true;
    }

    KeyWriter& writer_;
    std::int64_t number_ = 0;
    // The last three octets of the block before, set for a digit: bit 2 the last, bit 0 the first.
    std::uint64_t earlierDigits_ = 0;
    const char* numberStart_ = nullptr;  // where the last number begun before this block begins
    bool notAList_ = false;
};

// Nothing where the text holds an octet that is neither a digit nor a blank.
std::optional<ListedRecordKeys> readShortNumbersAtATime(std::string_view text, std::uint32_t last,
                                                        std::uint32_t* keys) {
    constexpr std::ptrdiff_t kBlock = 64;
    constexpr std::ptrdiff_t kReach = kBlock + 16;
    KeyWriter writer{keys, last, {}};
    ShortNumbersAtATime reader(writer);
    const char* at = text.data();
    const char* const end = at + text.size();
    for (; end - at >= kReach; at += kBlock) {
        if (!reader.block(at, end)) {
            if (reader.notAList()) return std::nullopt;
            writer.read.whole = false;
            return writer.read;
        }
    }
    // The rest (under 80 octets) in blanks, so that every load stays inside, after the octets before it
    // where a number still open may begin (a longer one is not a list).
    constexpr std::ptrdiff_t kBefore = 24;
    char padded[kBefore + kBlock + kReach];
    std::memset(padded, ' ', sizeof padded);
    const std::ptrdiff_t before = std::min<std::ptrdiff_t>(kBefore, at - text.data());
    const std::ptrdiff_t rest = end - at;
    std::memcpy(padded + kBefore - before, at - before, static_cast<std::size_t>(before + rest));
    const char* const restStart = padded + kBefore;
    reader.moveTo(at, restStart, kBefore);
    const char* const paddedEnd = padded + sizeof padded;
    writer.read.whole =
        reader.block(restStart, paddedEnd) && (rest <= kBlock || reader.block(restStart + kBlock, paddedEnd));
    if (reader.notAList()) return std::nullopt;
    return writer.read;
}

#endif

}  // namespace

ListedRecordKeys ReadListedRecordKeys(std::string_view text, std::uint32_t last, std::uint32_t* keys) {
#if defined(__x86_64__)
    static const bool shortNumbersAtATime =
        __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt");
    if (shortNumbersAtATime) {
        // A text that is not a list is read again a number at a time, for the numbers before its fault.
        if (std::optional<ListedRecordKeys> read = readShortNumbersAtATime(text, last, keys)) return *read;
    }
#endif
    return readOneByOne(text, last, keys);
}
