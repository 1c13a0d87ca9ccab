#pragma once
// Tables of byte shuffles (SSSE3 pshufb controls) that fill 32-bit lanes from chosen octets.

#include <cstdint>

// pick[index]: for each set bit `at` of index, in order and at most four, one 32-bit lane whose octet k is
// the source octet octetOf(at, k) (-1: a zero); zeros in the lanes after them.
template <unsigned Entries>
struct LaneShuffles {
    alignas(16) std::int8_t pick[Entries][16];

    template <typename OctetOf>
    constexpr explicit LaneShuffles(OctetOf octetOf) : pick{} {
        for (unsigned index = 0; index < Entries; ++index) {
            unsigned lane = 0;
            for (unsigned at = 0; index >> at != 0 && lane < 4; ++at) {
                if ((index >> at & 1) == 0) continue;
                for (unsigned octet = 0; octet < 4; ++octet)
                    pick[index][4 * lane + octet] = octetOf(at, octet);
                ++lane;
            }
            for (unsigned octet = 4 * lane; octet < 16; ++octet) pick[index][octet] = -1;
        }
    }
};
