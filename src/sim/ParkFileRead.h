#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vextor::sim {

// Reads a whole park file of at most `limit` bytes without ever waiting: a directory, a device,
// a FIFO or a socket is refused by its kind before a byte is read, so nothing can block on a
// writer that never comes. False with `reason` set, naming the file ("cannot open PATH:
// Permission denied", "cannot read PATH: a FIFO, not a park file", ...).
bool ReadParkFileBytes(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes,
                       std::string& reason);

}  // namespace vextor::sim
