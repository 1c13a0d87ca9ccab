// The common keys of two ascending arrays, four at a time and one at a time: the keys of the set
// intersection, in order, whatever the sizes, gaps and block boundaries.

#include "Quorvane/results/key_intersection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <set>
#include <vector>

namespace {

using Keys = std::vector<std::uint32_t>;
using Intersect = std::size_t (*)(std::span<const std::uint32_t>, std::span<const std::uint32_t>,
                                  std::uint32_t*);

Keys intersected(Intersect intersect, const Keys& left, const Keys& right) {
    Keys out(IntersectedKeysRoom(left.size(), right.size()));  // exactly the room: a write past it is a fault
    out.resize(intersect(left, right, out.data()));
    return out;
}

Keys expected(const Keys& left, const Keys& right) {
    Keys both;
    std::set_intersection(left.begin(), left.end(), right.begin(), right.end(), std::back_inserter(both));
    return both;
}

// Distinct ascending keys: count of them drawn from 1 to largest, or from the top of the key range.
Keys randomKeys(std::mt19937& random, std::size_t count, std::uint32_t largest, bool nearTheTop = false) {
    std::uniform_int_distribution<std::uint32_t> draw(1, largest);
    std::set<std::uint32_t> keys;
    while (keys.size() < count) keys.insert(nearTheTop ? UINT32_MAX - draw(random) + 1 : draw(random));
    return {keys.begin(), keys.end()};
}

const Intersect kIntersections[] = {IntersectKeys, IntersectKeysOneByOne};

TEST(KeyIntersection, TableOfCases) {
    struct Case {
        Keys left;
        Keys right;
    };
    const Case cases[] = {
        {{}, {}},
        {{1, 2, 3}, {}},
        {{}, {4, 5, 6, 7, 8}},
        {{1, 2, 3, 4}, {1, 2, 3, 4}},
        {{1, 2, 3, 4, 5, 6, 7, 8}, {5, 6, 7, 8, 9}},
        {{1, 3, 5, 7, 9, 11, 13, 15}, {2, 4, 6, 8, 10, 12, 14, 16}},
        {{4, 8, 12, 16}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {{10, 20, 30, 40, 50}, {40, 41, 42, 43}},
        {{1, 2, 3, UINT32_MAX}, {UINT32_MAX - 3, UINT32_MAX - 2, UINT32_MAX - 1, UINT32_MAX}},
        {{7}, {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Intersect intersect : kIntersections) {
        for (const Case& c : cases) {
            EXPECT_EQ(intersected(intersect, c.left, c.right), expected(c.left, c.right));
            EXPECT_EQ(intersected(intersect, c.right, c.left), expected(c.left, c.right));
        }
    }
}

TEST(KeyIntersection, RandomSetsOfNearAndFarSizes) {
    std::mt19937 random(11);
    struct Sizes {
        std::size_t left;
        std::size_t right;
        std::uint32_t largest;
    };
    const Sizes sizes[] = {{3000, 3000, 6000},    {3000, 3000, 4000}, {50, 5000, 20000}, {5000, 50, 20000},
                           {1000, 1001, 1000000}, {13, 17, 40},       {2999, 3001, 3005}};
    for (const Sizes& s : sizes) {
        for (bool nearTheTop : {false, true}) {
            const Keys left = randomKeys(random, s.left, s.largest, nearTheTop);
            const Keys right = randomKeys(random, s.right, s.largest, nearTheTop);
            for (const Intersect intersect : kIntersections) {
                EXPECT_EQ(intersected(intersect, left, right), expected(left, right))
                    << s.left << " with " << s.right << " of " << s.largest
                    << (nearTheTop ? " near the top" : "");
            }
        }
    }
}

}  // namespace
