#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vextor {

// The game and its park as --status shows them, from one read of the park block.
struct ParkStatus {
    bool found = false;
    std::string window;
    std::uint32_t pid = 0;
    std::string edition;  // from the park base found, "unknown" when it is no edition's
    int located = 0;      // address-table entries located
    bool parkRead = false;
    std::int32_t cash = 0;  // tenths of a dollar
    std::uint16_t rating = 0;
    std::uint16_t guests = 0;
    std::uint16_t dateCounter = 0;
    std::uint16_t monthProgress = 0;
    std::uint8_t weather = 0;
    bool open = false;
    std::uint16_t entryFee = 0;      // tenths of a dollar
    std::optional<bool> cashFrozen;  // nothing when the patch site is not located
    std::optional<bool> ratingFrozen;
    std::optional<bool> parkTidy;
};

// Reads the status through a short-lived accessor connected with the not-running warning.
ParkStatus ReadParkStatus();

std::string ParkStatusText(const ParkStatus& status);
std::string ParkStatusJson(const ParkStatus& status);

}  // namespace vextor
