#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "ParkFixture.h"
#include "gamelink/AddressTable.h"

namespace vextor::testing {

// The park fixture with the game's code around the patch sites, located where the UK edition
// has them, each holding the game's own bytes.
class CodePatchFixture : public ParkFixture {
public:
    static constexpr std::uint32_t kCodeBase = 0x400000;
    static constexpr std::uint32_t kRatingSite = 0x40F0E2;
    static constexpr std::uint32_t kLitterSite = 0x417877;
    static constexpr std::uint32_t kScenarioSite = 0x41AE81;
    static constexpr std::uint32_t kCashSite = 0x438EA6;
    // The game's store: mov [0x00AA00F8], ax (UK park base + the rating's offset).
    static constexpr std::array<std::uint8_t, 6> kRatingStore{0x66, 0xA3, 0xF8, 0x00, 0xAA, 0x00};
    static constexpr std::array<std::uint8_t, 12> kCashCode{0x35, 0x5A, 0x3C, 0x7E, 0x19, 0xC1,
                                                            0xC0, 0x0D, 0x2B, 0xC3, 0x70, 0x51};

    CodePatchFixture() {
        host.AddRegion(kCodeBase, 0x40000, 0xCC);
        Put(kRatingSite, kRatingStore);
        *host.Bytes(kLitterSite, 1) = 0x74;
        Put(kCashSite, kCashCode);
        g_addressTable[ENTRY_RATING_STORE_CODE].address = kRatingSite;
        g_addressTable[ENTRY_LITTER_JUMP].address = kLitterSite;
        g_addressTable[ENTRY_SCENARIO_LOCK_CODE].address = kScenarioSite;
        g_addressTable[ENTRY_CASH_UPDATE_CODE].address = kCashSite;
    }

    template <std::size_t N>
    void Put(std::uint32_t address, const std::array<std::uint8_t, N>& bytes) {
        std::memcpy(host.Bytes(address, N), bytes.data(), N);
    }
    std::vector<std::uint8_t> Code(std::uint32_t address, std::size_t size) {
        const std::uint8_t* p = host.Bytes(address, size);
        return {p, p + size};
    }
    template <std::size_t N>
    static std::vector<std::uint8_t> V(const std::array<std::uint8_t, N>& bytes) {
        return {bytes.begin(), bytes.end()};
    }
};

}  // namespace vextor::testing
