#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "park/ParkFixture.h"
#include "rides/RideLayout.h"

namespace vextor::testing {

// An in-memory game whose ride table starts with every slot free; tests put rides in the
// slots they need.
class RideFixture : public ParkFixture {
public:
    static constexpr std::uint32_t kTable = 0x1A38A0;
    static constexpr std::uint32_t kStride = 0x260;
    static constexpr std::uint32_t kNames = 0x1A189C;

    RideFixture() {
        for (int slot = 0; slot < 255; ++slot) {
            *Park(Field(slot, 0)) = 0xFF;
        }
    }
    static std::uint32_t Field(int slot, std::uint32_t offset) {
        return kTable + kStride * static_cast<std::uint32_t>(slot) + offset;
    }
    // A ride with its default name: type, ride number.
    void PutRide(int slot, int type, int number = 1) {
        *Park(Field(slot, 0x00)) = static_cast<std::uint8_t>(type);
        *Park(Field(slot, 0x22)) = 1;
        *Park(Field(slot, 0x26)) = static_cast<std::uint8_t>(number);
    }
    void PutCustomName(int nameSlot, const std::string& text) {
        std::memcpy(Park(kNames + 32 * nameSlot, 32), text.data(),
                    std::min<std::size_t>(32, text.size()));
    }
    std::uint32_t Get(int slot, std::uint32_t offset, std::size_t width) {
        return Value(Field(slot, offset), width);
    }
    void Set(int slot, std::uint32_t offset, std::size_t width, std::uint32_t value) {
        SetValue(Field(slot, offset), width, value);
    }
    // Where the located code and data of the ride commands lie in this game.
    static constexpr std::uint32_t kBreakdownCode = 0x40104C;
    static constexpr std::uint32_t kReliabilityCode = 0x441E45;
    static constexpr std::uint32_t kLiftSpeedCode = 0x570365;
    static constexpr std::uint32_t kHeightLimits = 0x78D0C4;
    void LocateRideEntries() {
        host.AddRegion(0x401000, 0x1000);
        host.AddRegion(0x441000, 0x1000);
        host.AddRegion(0x570000, 0x1000);
        host.AddRegion(0x78D000, 0x1000);
        g_addressTable[ENTRY_BREAKDOWN_CODE].address = kBreakdownCode;
        g_addressTable[ENTRY_RELIABILITY_CODE].address = kReliabilityCode;
        g_addressTable[ENTRY_LIFT_SPEED_CODE].address = kLiftSpeedCode;
        g_addressTable[ENTRY_HEIGHT_LIMIT_TABLE].address = kHeightLimits;
    }
};

}  // namespace vextor::testing
