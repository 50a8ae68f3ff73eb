/*
 * Gives tests a simulated game they can read and change byte by byte. LoadedGame has LoadGame fill
 * its in-memory host and keeps the park base that comes back, so park offsets and absolute
 * addresses both become pointers from the host, and the setters store straight through them.
 * Elements and the record tests then interpret the raw map and person bytes.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "gamelink/AddressTable.h"
#include "platform/MemoryProcessHost.h"
#include "sim/HostMemory.h"
#include "sim/ParkModel.h"

namespace vextor::sim::testing {

// A simulated game loaded into an in-memory host, with direct access to its bytes.
class LoadedGame {
public:
    explicit LoadedGame(const ImageOptions& options = {}) : edition(options.edition) {
        parkBase = LoadGame(host, options);
    }
    std::uint8_t* Park(std::uint32_t offset, std::size_t size = 1) {
        return host.Bytes(parkBase + offset, size);
    }
    std::uint8_t* Abs(std::uint32_t address, std::size_t size = 1) {
        return host.Bytes(address, size);
    }
    std::uint16_t Park16(std::uint32_t offset) {
        const std::uint8_t* p = Park(offset, 2);
        return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
    }
    std::uint32_t Park32(std::uint32_t offset) {
        const std::uint8_t* p = Park(offset, 4);
        // The top byte is widened before its shift, since from 0x80 up it would run into the sign
        // bit of an int.
        return static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16)) |
               (static_cast<std::uint32_t>(p[3]) << 24);
    }
    void SetPark16(std::uint32_t offset, std::uint16_t v) {
        std::uint8_t* p = Park(offset, 2);
        p[0] = static_cast<std::uint8_t>(v);
        p[1] = static_cast<std::uint8_t>(v >> 8);
    }
    void SetPark32(std::uint32_t offset, std::uint32_t v) {
        // The low half goes first, so 0x12345678 is stored as the bytes 78 56 34 12.
        SetPark16(offset, static_cast<std::uint16_t>(v));
        SetPark16(offset + 2, static_cast<std::uint16_t>(v >> 16));
    }
    void WriteAbs(std::uint32_t address, const std::vector<std::uint8_t>& bytes) {
        std::memcpy(Abs(address, bytes.size()), bytes.data(), bytes.size());
    }
    // The trainer's default address of an entry for this edition.
    std::uint32_t Entry(AddressEntryIndex entry) const {
        return PristineAddressTable()[entry].defaults[static_cast<std::size_t>(edition)];
    }

    MemoryProcessHost host;
    Edition edition;
    std::uint32_t parkBase = 0;
};

// Map elements, walked as the trainer walks them: from 0x10 up to the first all-zero element.
struct MapElement {
    std::uint32_t offset;
    // Points at the host's bytes and owns nothing, so it must not outlive the LoadedGame.
    const std::uint8_t* bytes;
};
inline std::vector<MapElement> Elements(LoadedGame& game) {
    std::vector<MapElement> out;
    // Steps of 8 from 0x10 make 0x60000 the last offset tried, which bounds the walk when no zero
    // element ends it.
    for (std::uint32_t offset = 0x10; offset < 0x60007; offset += 8) {
        const std::uint8_t* e = game.Park(offset, 8);
        bool zero = true;
        for (int i = 0; i < 8; ++i) {
            zero = zero && e[i] == 0;
        }
        // An all-zero element at 0x10 is kept, so the result holds at least one element.
        if (zero && offset != 0x10) {
            break;
        }
        out.push_back({offset, e});
    }
    return out;
}

constexpr std::uint32_t kPersons = 0x60014;
constexpr std::uint32_t kRides = 0x1A38A0;
constexpr std::uint32_t kRideStride = 0x260;

// The trainer's record tests.
inline bool IsGuest(const std::uint8_t* p) {
    // Values 12 to 15 and 20 at 0x2D are neither guest nor staff.
    return p[0] == 1 && (p[0x2D] == 0 || (p[0x2D] >= 16 && p[0x2D] != 20));
}
inline bool IsStaff(const std::uint8_t* p) {
    return p[0] == 1 && p[0x2D] >= 1 && p[0x2D] <= 11;
}

}  // namespace vextor::sim::testing
