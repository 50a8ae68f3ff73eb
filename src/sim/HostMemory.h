#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/MemoryProcessHost.h"
#include "sim/ParkModel.h"

namespace vextor::sim {

// The park model running on an in-memory game, so tests of every part can tick the park that
// the trainer under test reads and writes.
class HostMemory : public GameMemory {
public:
    explicit HostMemory(MemoryProcessHost& host) : m_host(host) {}
    std::uint8_t* At(std::uint32_t address, std::size_t size) override {
        return m_host.Bytes(address, size);
    }

private:
    MemoryProcessHost& m_host;
};

// Maps every region of the image into the host at its own address.
void LoadGameImage(MemoryProcessHost& host, const GameImage& image);
// Builds the image for `options` and loads it; returns the park base.
std::uint32_t LoadGame(MemoryProcessHost& host, const ImageOptions& options = {});

}  // namespace vextor::sim
