#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "gamelink/AddressTable.h"
#include "gamelink/Discovery.h"
#include "gamelink/GameProcess.h"
#include "gamelink/MessageSlot.h"
#include "platform/MemoryProcessHost.h"

namespace vextor::testing {

// Game memory for scans: zero bytes from kScanStart up to past the largest park data block, with
// signatures planted where a test wants them.
struct ScanImage {
    static constexpr std::uint32_t kBase = kScanStart;
    static constexpr std::uint32_t kEnd = 0xB02000;

    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kEnd - kBase);

    std::uint8_t* At(std::uint32_t address) {
        if (address < kBase || address + kSignatureSize > kEnd) {
            throw std::out_of_range("ScanImage: address outside the image");
        }
        return bytes.data() + (address - kBase);
    }
    void Plant(std::uint32_t position, const std::array<std::uint8_t, 8>& signature) {
        std::memcpy(At(position), signature.data(), signature.size());
    }
    void PlantEntry(int entry, std::uint32_t position) {
        Plant(position, PristineAddressTable()[entry].signature);
    }
};

// The signature position that makes discovery give `address` for `entry`.
inline std::uint32_t SignaturePositionFor(int entry, std::uint32_t address) {
    switch (entry) {
        case ENTRY_CASH_UPDATE_CODE:
            return address;
        case ENTRY_PARK_BASE_ALT:
            return address + kParkBaseAltBeforeSignature;
        default:
            return address - kFoundAfterSignature;
    }
}

// An image laid out as `edition` of the game: every entry with a default for that edition is
// found there; the occurrences before the wanted one sit just before it.
inline ScanImage EditionImage(int edition) {
    ScanImage image;
    const auto& table = PristineAddressTable();
    for (int entry = 0; entry < kAddressEntryCount; ++entry) {
        const std::uint32_t address = table[entry].defaults[edition];
        if (address == 0 || address < PARK_RELATIVE_LIMIT) {
            continue;
        }
        const std::uint32_t position = SignaturePositionFor(entry, address);
        for (std::uint32_t extra = 1; extra < table[entry].occurrences; ++extra) {
            image.PlantEntry(entry, position - 12 * extra);
        }
        image.PlantEntry(entry, position);
    }
    return image;
}

// Bytes of the game's message slot text, up to its terminating zero.
inline std::string MessageSlotText(MemoryProcessHost& host, std::uint32_t parkBase) {
    const auto* text = reinterpret_cast<const char*>(
        host.Bytes(parkBase + message_slot::kText, message_slot::kTextAreaSize));
    return text ? std::string(text, strnlen(text, message_slot::kTextAreaSize)) : std::string();
}

}  // namespace vextor::testing
