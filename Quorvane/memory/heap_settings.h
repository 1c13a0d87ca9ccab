#pragma once
// How the C library's heap serves the server: set once at start-up, before any worker runs.

// Keeps blocks up to kHeapMapThreshold in the heap instead of mapping each one on its own, and keeps freed
// memory for the next request instead of handing it back at once. Without this, every search of many hits
// maps a fresh result-set buffer, faults in each page of it and unmaps it again when it is freed (a fifth
// of the CPU of a search of 30,000 hits); with it, the next search reuses the same pages. Each thread's
// heap keeps at most kHeapTrimThreshold free at its top (larger values measured no faster).
void ApplyHeapSettings();

inline constexpr int kHeapMapThreshold = 16 << 20;
inline constexpr int kHeapTrimThreshold = 16 << 20;
