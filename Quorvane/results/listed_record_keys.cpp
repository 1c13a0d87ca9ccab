#include "Quorvane/results/listed_record_keys.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

#include "Quorvane/database/listed_keys.h"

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

// pick[ends]: for the numbers of one or two digits that end among eight octets (bit i of ends: one ends at
// octet i), the shuffle that puts the octet before each end and the end itself (counted from the octet
// before the eight) into the 16-bit lanes 0 to 3 in order, and zeros into the lanes after them. A
// one-digit number's blank before it reads as a zero tens digit.
struct PairShuffles {
    alignas(16) std::int8_t pick[256][16];

    constexpr PairShuffles() : pick{} {
        for (unsigned ends = 0; ends < 256; ++ends) {
            unsigned lane = 0;
            for (unsigned at = 0; at < 8; ++at) {
                if ((ends >> at & 1) == 0 || lane == 4) continue;
                pick[ends][2 * lane] = static_cast<std::int8_t>(at);
                pick[ends][2 * lane + 1] = static_cast<std::int8_t>(at + 1);
                ++lane;
            }
            for (; lane < 8; ++lane) pick[ends][2 * lane] = pick[ends][2 * lane + 1] = -1;
        }
    }
};
constexpr PairShuffles kPairShuffles;

// Reads a list of digits and blanks only, 64 octets at a time, taking each number at its last digit. In a
// block where every number that ends has one or two digits (a common word's differences), the numbers
// ending in each eight octets are read together: their digit pairs shuffled into four lanes, converted by
// one multiply-add, summed lane after lane and written as keys. Other blocks are read a number at a time.
// block(base, octetsEnd) reads from the octet before base to the 80th after it.
class PairsAtATime {
  public:
    explicit PairsAtATime(KeyWriter& writer) : writer_(writer) {}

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
        const std::uint64_t nextDigit = base[64] != ' ';
        const std::uint64_t starts = digits & ~((digits << 1) | (earlierDigits_ & 1));
        const std::uint64_t ends = digits & ~((digits >> 1) | (nextDigit << 63));
        // Octets that are the third digit or later of their number.
        const std::uint64_t third = digits & ((digits << 1) | (earlierDigits_ & 1)) &
                                    ((digits << 2) | ((earlierDigits_ & 1) << 1) | (earlierDigits_ >> 1));
        // (Before the first number, number_ is 0: the octet before base may not be the text's.)
        const bool pairs = third == 0 && number_ >= 1 && number_ <= kLargestBase;
        const bool read = pairs ? readPairs(base, ends) : readEach(base, octetsEnd, starts, ends);
        if (starts != 0) numberStart_ = base + (63 - std::countl_zero(starts));
        earlierDigits_ = (digits >> 63) | ((digits >> 61) & 2);
        return read;
    }

    // Whether a block held an octet that is neither a digit nor a blank.
    bool notAList() const { return notAList_; }

    // The octets from `from` on are read from `to` on from now, and the `kept` octets before them too.
    void moveTo(const char* from, const char* to, std::ptrdiff_t kept) {
        if (numberStart_ != nullptr) numberStart_ = to - std::min(from - numberStart_, kept);
    }

  private:
    // Below this, the numbers of one block of pairs stay record keys.
    static constexpr std::int64_t kLargestBase = std::int64_t{UINT32_MAX} - 32 * 99;

    __attribute__((target("ssse3,popcnt"))) bool readPairs(const char* base, std::uint64_t ends) {
        const __m128i tensAndOnes = _mm_setr_epi8(10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10, 1);
        for (unsigned window = 0; window < 64; window += 8) {
            const auto windowEnds = static_cast<unsigned>((ends >> window) & 0xFF);
            if (windowEnds == 0) continue;
            const __m128i octets = _mm_and_si128(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + window - 1)), _mm_set1_epi8(0x0F));
            const __m128i pick =
                _mm_load_si128(reinterpret_cast<const __m128i*>(kPairShuffles.pick[windowEnds]));
            const __m128i steps = _mm_maddubs_epi16(_mm_shuffle_epi8(octets, pick), tensAndOnes);
            __m128i sums = _mm_add_epi16(steps, _mm_slli_epi64(steps, 16));
            sums = _mm_add_epi16(sums, _mm_slli_epi64(sums, 32));
            const __m128i keys = _mm_add_epi32(_mm_unpacklo_epi16(sums, _mm_setzero_si128()),
                                               _mm_set1_epi32(static_cast<int>(number_)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(writer_.keys + writer_.read.kept), keys);
            const auto count = static_cast<unsigned>(std::popcount(windowEnds));
            const auto repeats =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(steps, _mm_setzero_si128())));
            writer_.read.ascending = writer_.read.ascending && (repeats & ((1u << (2 * count)) - 1)) == 0;
            writer_.read.kept += count;
            writer_.read.numbers += count;
            number_ += _mm_extract_epi16(sums, 3);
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
    // The last two octets of the block before: bit 0 the last, bit 1 the one before it, set for a digit.
    std::uint64_t earlierDigits_ = 0;
    const char* numberStart_ = nullptr;  // where the last number begun before this block begins
    bool notAList_ = false;
};

// Nothing where the text holds an octet that is neither a digit nor a blank.
std::optional<ListedRecordKeys> readPairsAtATime(std::string_view text, std::uint32_t last,
                                                 std::uint32_t* keys) {
    constexpr std::ptrdiff_t kBlock = 64;
    constexpr std::ptrdiff_t kReach = kBlock + 16;
    KeyWriter writer{keys, last, {}};
    PairsAtATime reader(writer);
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
    static const bool pairsAtATime = __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt");
    if (pairsAtATime) {
        // A text that is not a list is read again a number at a time, for the numbers before its fault.
        if (std::optional<ListedRecordKeys> read = readPairsAtATime(text, last, keys)) return *read;
    }
#endif
    return readOneByOne(text, last, keys);
}
