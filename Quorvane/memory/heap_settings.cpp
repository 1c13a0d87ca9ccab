#include "Quorvane/memory/heap_settings.h"

#include <malloc.h>

void ApplyHeapSettings() {
    mallopt(M_MMAP_THRESHOLD, kHeapMapThreshold);
    mallopt(M_TRIM_THRESHOLD, kHeapTrimThreshold);
}
