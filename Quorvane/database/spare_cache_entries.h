#pragma once
// Entries of a session's dropped present cache, kept for its next Present: their field blocks and the room
// of their texts are refilled instead of freed and allocated again (a Present of 10 MARC records appends
// several hundred fields, and a new search drops them all).

#include <cstddef>
#include <memory>
#include <vector>

struct PresentCacheEntry;  // record_field.h
template <class T>
class DblListOf;

class SpareCacheEntries {
  public:
    // The fetched octets a session keeps in spare entries; the rest are freed. The entries kept stay
    // counted against the process's memory budget until they are taken.
    static constexpr std::size_t kKeptOctets = 256 * 1024;

    SpareCacheEntries();
    ~SpareCacheEntries();
    SpareCacheEntries(const SpareCacheEntries&) = delete;
    SpareCacheEntries& operator=(const SpareCacheEntries&) = delete;

    // Takes every entry of the cache, which is left empty, and keeps entries up to kKeptOctets.
    void retire(DblListOf<PresentCacheEntry>& cache);
    // An empty entry: a spare one with its fields recycled and its octets given back, else a new one.
    std::unique_ptr<PresentCacheEntry> take();
    // Frees every spare entry.
    void clear();
    std::size_t size() const { return entries_.size(); }

  private:
    std::vector<std::unique_ptr<PresentCacheEntry>> entries_;
    std::size_t octets_ = 0;
};
