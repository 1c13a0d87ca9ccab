#include "Quorvane/database/spare_cache_entries.h"

#include "Quorvane/database/record_field.h"
#include "Quorvane/lists/dbl_list_of.h"

SpareCacheEntries::SpareCacheEntries() = default;
SpareCacheEntries::~SpareCacheEntries() = default;

void SpareCacheEntries::retire(DblListOf<PresentCacheEntry>& cache) {
    while (std::unique_ptr<PresentCacheEntry> entry = cache.popFirst()) {
        const std::size_t octets = entry->memory.bytes();
        if (octets_ + octets > kKeptOctets) continue;
        octets_ += octets;
        entries_.push_back(std::move(entry));
    }
}

std::unique_ptr<PresentCacheEntry> SpareCacheEntries::take() {
    if (entries_.empty()) return std::make_unique<PresentCacheEntry>();
    std::unique_ptr<PresentCacheEntry> entry = std::move(entries_.back());
    entries_.pop_back();
    octets_ -= entry->memory.bytes();
    entry->memory.reset();
    entry->fields.recycle();
    entry->used = 0;
    entry->position = 0;
    return entry;
}

void SpareCacheEntries::clear() {
    entries_.clear();
    octets_ = 0;
}
