#pragma once

// What the benchmarks share: the cost model of a cross-process call (about 2 us a call plus
// 0.5 ns a byte, spent by spinning so that the figures read as the game would make them), and
// the game's image mapped into the benchmark's own process for the runs through the real host.

#include <sys/mman.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "sim/ParkModel.h"

namespace vextor::bench {

inline constexpr auto kCallCost = std::chrono::nanoseconds(2000);
inline constexpr double kByteCostNs = 0.5;
inline constexpr auto kBatchedWriteCost = std::chrono::nanoseconds(100);

inline void SpinFor(std::chrono::nanoseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
    }
}

// What one call moving `bytes` costs, with `batched` writes in it (a WriteInOrder batch).
inline std::chrono::nanoseconds CallCost(std::size_t bytes, std::size_t batched = 0) {
    return kCallCost + kBatchedWriteCost * static_cast<long>(batched) +
           std::chrono::nanoseconds(static_cast<long>(bytes * kByteCostNs));
}

// Spends one call's cost.
inline void SpendCall(std::size_t bytes, std::size_t batched = 0) {
    SpinFor(CallCost(bytes, batched));
}

// Maps each region of `image` at its own address in this process, holding the image's bytes;
// false (said on stderr) when an address is taken here.
inline bool MapImageHere(const sim::GameImage& image) {
    for (const sim::ImageRegion& region : image.regions) {
        void* at = reinterpret_cast<void*>(static_cast<std::uintptr_t>(region.base));
        void* mapped = mmap(at, region.bytes.size(), PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
        if (mapped != at) {
            std::fprintf(stderr, "ProcMem: 0x%x is taken in this process; skipped\n", region.base);
            return false;
        }
        std::memcpy(mapped, region.bytes.data(), region.bytes.size());
    }
    return true;
}

}  // namespace vextor::bench
