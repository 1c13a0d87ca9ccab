#include "Quorvane/results/key_intersection.h"

#include <bit>

#include "Quorvane/results/lane_shuffles.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// Every step writes left's key and keeps it only on a match, and moves past the smaller key (or both): no
// branch on the keys, which no predictor foresees.
std::size_t intersectFrom(std::span<const std::uint32_t> left, std::size_t l,
                          std::span<const std::uint32_t> right, std::size_t r, std::uint32_t* out,
                          std::size_t count) {
    while (l < left.size() && r < right.size()) {
        const std::uint32_t leftKey = left[l];
        const std::uint32_t rightKey = right[r];
        out[count] = leftKey;
        count += leftKey == rightKey;
        l += leftKey <= rightKey;
        r += rightKey <= leftKey;
    }
    return count;
}

#if defined(__x86_64__)

// pick[mask]: the shuffle that moves the 32-bit lanes set in mask to the front, in order.
constexpr LaneShuffles<16> kLaneCompress([](unsigned lane, unsigned octet) {
    return static_cast<std::int8_t>(4 * lane + octet);
});

// Four keys of left against four of right: each of left's against every rotation of right's, the matches
// written in order, and the block with the smaller last key (or both) left behind. The keys are distinct,
// so a key matches in one block of the other side at most. Four keys are written each step, so out has
// room for three beyond the count.
__attribute__((target("ssse3,popcnt"))) std::size_t intersectByFours(std::span<const std::uint32_t> left,
                                                                     std::span<const std::uint32_t> right,
                                                                     std::uint32_t* out) {
    std::size_t l = 0;
    std::size_t r = 0;
    std::size_t count = 0;
    while (l + 4 <= left.size() && r + 4 <= right.size()) {
        const __m128i leftKeys = _mm_loadu_si128(reinterpret_cast<const __m128i*>(left.data() + l));
        const __m128i rightKeys = _mm_loadu_si128(reinterpret_cast<const __m128i*>(right.data() + r));
        const __m128i matches =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi32(leftKeys, rightKeys),
                                      _mm_cmpeq_epi32(leftKeys, _mm_shuffle_epi32(rightKeys, 0x39))),
                         _mm_or_si128(_mm_cmpeq_epi32(leftKeys, _mm_shuffle_epi32(rightKeys, 0x4e)),
                                      _mm_cmpeq_epi32(leftKeys, _mm_shuffle_epi32(rightKeys, 0x93))));
        const auto mask = static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(matches)));
        const __m128i kept = _mm_shuffle_epi8(
            leftKeys, _mm_load_si128(reinterpret_cast<const __m128i*>(kLaneCompress.pick[mask])));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + count), kept);
        count += static_cast<std::size_t>(std::popcount(mask));
        const std::uint32_t leftLast = left[l + 3];
        const std::uint32_t rightLast = right[r + 3];
        l += leftLast <= rightLast ? 4 : 0;
        r += rightLast <= leftLast ? 4 : 0;
    }
    return intersectFrom(left, l, right, r, out, count);
}

#endif

}  // namespace

std::size_t IntersectKeysOneByOne(std::span<const std::uint32_t> left, std::span<const std::uint32_t> right,
                                  std::uint32_t* out) {
    return intersectFrom(left, 0, right, 0, out, 0);
}

std::size_t IntersectKeys(std::span<const std::uint32_t> left, std::span<const std::uint32_t> right,
                          std::uint32_t* out) {
#if defined(__x86_64__)
    static const bool byFours = __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt");
    if (byFours) return intersectByFours(left, right, out);
#endif
    return IntersectKeysOneByOne(left, right, out);
}
