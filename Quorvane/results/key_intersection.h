#pragma once
// The keys two ascending arrays of distinct numeric keys have in common, in order. On a processor with
// SSSE3, four keys of each are compared at a time.

#include <cstddef>
#include <cstdint>
#include <span>

// Room the functions below need in out: they write past the last key they keep.
inline std::size_t IntersectedKeysRoom(std::size_t leftSize, std::size_t rightSize) {
    return (leftSize < rightSize ? leftSize : rightSize) + 4;
}

// Writes the keys of left that are in right into out (IntersectedKeysRoom of them) and answers how many.
std::size_t IntersectKeys(std::span<const std::uint32_t> left, std::span<const std::uint32_t> right,
                          std::uint32_t* out);
// The same one key at a time, on any processor.
std::size_t IntersectKeysOneByOne(std::span<const std::uint32_t> left, std::span<const std::uint32_t> right,
                                  std::uint32_t* out);
