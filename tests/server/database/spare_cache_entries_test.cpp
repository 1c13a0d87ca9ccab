#include "Quorvane/database/spare_cache_entries.h"

#include <gtest/gtest.h>

#include <string>

#include "Quorvane/database/record_field.h"
#include "Quorvane/lists/dbl_list_of.h"

namespace {

// A cached entry at the position, holding fields of the octets, reserved against the process.
std::unique_ptr<PresentCacheEntry> cachedEntry(RequestMemory& memory, std::uint32_t position,
                                               std::size_t octets) {
    auto entry = std::make_unique<PresentCacheEntry>();
    entry->position = position;
    entry->used = 1;
    AppendRecordField(entry->fields, "TEXT", std::string(octets, 'x'), 1);
    AppendRecordField(entry->fields, "NOTE", std::nullopt, 2).extended = 1;
    EXPECT_TRUE(memory.reserve(octets));
    entry->memory = memory.take(octets);
    return entry;
}

TEST(SpareCacheEntries, ADroppedCacheIsKeptUpToItsOctetsStillCountedAndRefilledEmpty) {
    ProcessMemoryBudget process;
    RequestMemory memory(0, process);
    DblListOf<PresentCacheEntry> cache;
    const std::size_t octets = SpareCacheEntries::kKeptOctets / 3;
    for (std::uint32_t position = 1; position <= 4; ++position)
        cache.append(cachedEntry(memory, position, octets));

    SpareCacheEntries spares;
    spares.retire(cache);
    EXPECT_TRUE(cache.empty());
    EXPECT_EQ(spares.size(), 3u) << "the fourth would pass the octets kept";
    EXPECT_EQ(process.reserved(), 3 * octets) << "kept entries stay counted, the freed one is given back";

    std::unique_ptr<PresentCacheEntry> refilled = spares.take();
    EXPECT_EQ(spares.size(), 2u);
    EXPECT_EQ(process.reserved(), 2 * octets);
    EXPECT_TRUE(refilled->fields.empty());
    EXPECT_EQ(refilled->used, 0);
    EXPECT_EQ(refilled->position, 0u);
    EXPECT_EQ(refilled->memory.bytes(), 0u);

    // The recycled fields are written whole: no old value, row or spill-over mark survives.
    AppendRecordField(refilled->fields, "A", std::nullopt, 7);
    const RecordField& second = AppendRecordField(refilled->fields, "B", "short", 8);
    ASSERT_EQ(refilled->fields.size(), 2u);
    const RecordField& first = refilled->fields.front();
    EXPECT_EQ(first.columnName, "A");
    EXPECT_FALSE(first.value.has_value());
    EXPECT_EQ(first.rowNumber, 7);
    EXPECT_EQ(second.columnName, "B");
    EXPECT_EQ(second.value, "short");
    EXPECT_EQ(second.extended, 0);

    spares.clear();
    EXPECT_EQ(spares.size(), 0u);
    EXPECT_EQ(process.reserved(), 0u);
    EXPECT_NE(spares.take(), nullptr) << "a new entry when none is spare";
}

}  // namespace
