#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace vextor {

// Addresses at or above this are absolute game addresses; below it they are offsets from the
// park base (the start of the game's park data block).
inline constexpr std::uint32_t PARK_RELATIVE_LIMIT = 0x1F8507;

enum AddressEntryIndex : int {
    ENTRY_BREAKDOWN_CODE = 0,
    ENTRY_RATING_STORE_CODE = 1,
    ENTRY_LITTER_JUMP = 2,
    ENTRY_SCENARIO_LOCK_CODE = 3,
    ENTRY_CASH_UPDATE_CODE = 4,
    ENTRY_RELIABILITY_CODE = 5,
    ENTRY_LIFT_SPEED_CODE = 6,
    ENTRY_HEIGHT_LIMIT_TABLE = 7,
    ENTRY_SHOW_NAME_1 = 8,
    ENTRY_SHOW_NAME_2 = 9,
    ENTRY_SHOW_NAME_3 = 10,
    ENTRY_SHOW_NAME_4 = 11,
    ENTRY_SHOW_NAME_5 = 12,
    ENTRY_SHOW_NAME_6 = 13,
    ENTRY_SHOW_NAME_7 = 14,
    ENTRY_PARK_BASE = 15,
    ENTRY_PARK_BASE_ALT = 16,
};
inline constexpr int kAddressEntryCount = 17;

// Game version index (edition).
enum GameVersion : std::int16_t { GAME_UK = 0, GAME_US = 1, GAME_GERMAN = 2, GAME_DUTCH = 3 };
inline constexpr int kGameVersionCount = 4;

// One row of the table, 32 bytes as the game-facing layout has it.
struct AddressEntry {
    std::uint32_t address;                                  // found at run time; 0 = not located
    std::array<std::uint32_t, kGameVersionCount> defaults;  // per edition; 0 = none
    std::array<std::uint8_t, 8> signature;
    std::uint16_t textLength;
    std::uint16_t occurrences;  // which occurrence locates the entry; counted down by the scan
};
static_assert(sizeof(AddressEntry) == 32);

extern std::array<AddressEntry, kAddressEntryCount> g_addressTable;
extern std::int16_t g_gameVersion;

// The table as it stands before any scan (addresses 0, occurrences full): for resetting it
// between tests and for reference scans.
const std::array<AddressEntry, kAddressEntryCount>& PristineAddressTable();
void ResetAddressTable();
// Forgets what discovery found in a game that has gone (addresses 0, occurrences full again),
// so the next game is scanned afresh; the edition last chosen stays.
void ForgetDiscoveredAddresses();

// The entry's address, or nothing when discovery did not locate it (address 0). Every
// operation that needs an entry asks here, so none writes at address 0 by mistake.
std::optional<std::uint32_t> LocatedAddress(AddressEntryIndex entry);

}  // namespace vextor
