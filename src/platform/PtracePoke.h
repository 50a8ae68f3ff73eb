#pragma once

#include <cstddef>
#include <cstdint>

namespace vextor {

// Writes `size` bytes at `address` in process `pid` through ptrace: attaches, waits for the
// stop, pokes word by word (keeping the bytes around the range that share its first and last
// words), and detaches. Unlike /proc/PID/mem on kernels that refuse forced writes there, this
// can change read-only code pages. On failure gives false with the errno in `*error` (when not
// null); words poked before the failure stay written.
bool PtracePokeBytes(std::uint32_t pid, std::uint32_t address, const void* buffer, std::size_t size,
                     int* error = nullptr);

}  // namespace vextor
