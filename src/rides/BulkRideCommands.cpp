// The Rides menu's commands over the whole ride table and the game's ride data.
#include <memory>
#include <vector>

#include "fw/UiHost.h"
#include "gamelink/AddressTable.h"
#include "gamelink/GameMessage.h"
#include "gamelink/GameWrites.h"
#include "gamelink/RegionCopy.h"
#include "rides/RideLayout.h"
#include "rides/RideOptionsDlg.h"
#include "rides/RideResearch.h"
#include "rides/RideTable.h"

namespace vextor {

namespace layout = ride_layout;

namespace {

constexpr char kOpenRidesWarning[] =
    "Only Continue If ALL Your Rides Have Been Tested!\nOtherwise The Game May Error! Press "
    "Cancel And\nSave Your Game First If You Are Unsure!";
constexpr char kWarningCaption[] = "Warning";

// A walk over the ride table: the table in one read (refused, with the one failure box, when
// it cannot be read), then `step` for each slot while nothing has failed; the confirmation
// when the walk finished.
template <typename Step>
void RideWalk(const char* confirmation, Step step) {
    // The table copy and the loop share this writer, so a failure in either shows in its ok(). A
    // null confirmation makes a finished walk silent.
    CheckedWriter game;
    if (!game.Connected()) {
        return;
    }
    CRideTableCopy table(game);
    if (!table.Loaded()) {
        game.Fail();
        return;
    }
    // A failure ends the walk before the next slot; slots already stepped are not put back.
    for (int slot = 0; slot < layout::kRideCount && game.ok(); ++slot) {
        step(table, slot);
    }
    if (game.ok() && confirmation != nullptr) {
        ShowGameMessage(confirmation);
    }
}

}  // namespace

// Hands out the member itself, so a caller can read or change it through the reference. Any class
// without a case of its own, RIDE_CLASS_NONE included, gets the rides' toggle.
std::int32_t& CRideOptionsDlg::OpenStateToggle(int rideClass) {
    switch (rideClass) {
        case layout::RIDE_CLASS_SHOP:
            return m_bShopsOpen;
        case layout::RIDE_CLASS_DINING:
            return m_bDiningOpen;
        case layout::RIDE_CLASS_BATHROOM:
            return m_bBathroomsOpen;
        default:
            return m_bRidesOpen;
    }
}

void CRideOptionsDlg::MakeAllRidesFree() {
    RideWalk("All Rides are now Free", [](CRideTableCopy& table, int slot) {
        // The walk passes every slot, so the class test is what leaves shops, dining stalls,
        // bathrooms and free slots with their price.
        if (table.ClassOf(slot) == layout::RIDE_CLASS_RIDE) {
            table.Put16(slot, layout::kRidePrice, layout::kFreePrice);
        }
    });
}

void CRideOptionsDlg::SetTenMinuteInspections() {
    // Every slot, free or not.
    RideWalk("Ride Inspections every 10 Minutes", [](CRideTableCopy& table, int slot) {
        // By the layout, slot 2's byte lies at 0x1A38A0 + 2 * 0x260 + 0x14A = 0x1A3EAA.
        table.Put8(slot, layout::kRideInspection, layout::kInspectEvery10Minutes);
    });
}

// Sets each build date to the current date counter. Age is the distance between the two in units
// of 8, so it becomes 0. There is no class test: free slots get the date as well.
void CRideOptionsDlg::MakeAllRidesNew() {
    CheckedWriter game;
    if (!game.Connected()) {
        return;
    }
    // Read once before the walk, so all slots get the same date even if the game's counter moves
    // on meanwhile.
    const std::uint16_t date = game.Read16(layout::kDateCounter);
    CRideTableCopy table(game);
    if (!table.Loaded()) {
        game.Fail();
        return;
    }
    for (int slot = 0; slot < layout::kRideCount && game.ok(); ++slot) {
        table.Put16(slot, layout::kRideBuildDate, date);
    }
    if (game.ok()) {
        ShowGameMessage("All Rides New");
    }
}

// Sets every slot of one class to the opposite of what its toggle says. The toggle is only read
// here, not flipped. False covers a missing connection, a failed read or write, and a cancelled
// warning; true also comes back when no slot has the class.
bool CRideOptionsDlg::SetClassOpenState(int rideClass) {
    CheckedWriter game;
    if (!game.Connected()) {
        return false;
    }
    // A toggle of 1 means the class counts as open, so the command closes it; any other value
    // opens it.
    const std::uint8_t target =
        OpenStateToggle(rideClass) == 1 ? layout::kRideClosed : layout::kRideOpen;
    // Held by pointer so that a fresh copy can replace it after the warning box.
    auto table = std::make_unique<CRideTableCopy>(game);
    if (!table->Loaded()) {
        game.Fail();
        return false;
    }
    // Only opening rides asks first; closing them, or switching another class, goes ahead at once.
    // Without a single ride in the table the question is skipped too.
    if (rideClass == layout::RIDE_CLASS_RIDE && target == layout::kRideOpen) {
        bool anyRide = false;
        for (int slot = 0; slot < layout::kRideCount && !anyRide; ++slot) {
            anyRide = table->ClassOf(slot) == layout::RIDE_CLASS_RIDE;
        }
        if (anyRide) {
            if (fw::ShowMessageBox(kOpenRidesWarning, kWarningCaption, fw::MsgIcon::Exclamation,
                                   fw::MsgButtons::OkCancel) != fw::MsgResult::Ok) {
                // Nothing has been written yet, so cancelling leaves the game as it was.
                return false;
            }
            // The game ran on while the box was open: decide from what it holds now.
            table = std::make_unique<CRideTableCopy>(game);
            if (!table->Loaded()) {
                game.Fail();
                return false;
            }
        }
    }
    for (int slot = 0; slot < layout::kRideCount && game.ok(); ++slot) {
        if (table->ClassOf(slot) == rideClass) {
            table->Put8(slot, layout::kRideStatus, target);
        }
    }
    return game.ok();
}

// Patches the game's code rather than its ride table, so no slot is visited. The writes share one
// writer, and the message appears only if it is still ok after the last of them.
void CRideOptionsDlg::MakeRidesReliable() {
    CheckedWriter game;
    if (!game.Connected()) {
        return;
    }
    // The no-operation is a single byte, so filling the whole stretch keeps the code after it at
    // its address.
    const std::vector<std::uint8_t> breakdown(layout::kBreakdownPatchSize, layout::kNop);
    const std::vector<std::uint8_t> reliability(layout::kReliabilityPatchSize, layout::kNop);
    game.WriteBytes(game.Locate(ENTRY_BREAKDOWN_CODE), breakdown.data(), breakdown.size());
    const std::uint32_t site = game.Locate(ENTRY_RELIABILITY_CODE);
    game.WriteBytes(site, reliability.data(), reliability.size());
    // The value goes to bytes 16 and 17 from the site, clear of the no-operations in bytes 0 to 8.
    game.WriteBytes(site + layout::kReliabilityValueOffset, layout::kReliabilityValue.data(),
                    layout::kReliabilityValue.size());
    if (game.ok()) {
        ShowGameMessage("Rides Will No Longer Breakdown");
    }
}

void CRideOptionsDlg::RemoveHeightRestrictions() {
    CheckedWriter game;
    if (!game.Connected()) {
        return;
    }
    const std::uint32_t site = game.Locate(ENTRY_HEIGHT_LIMIT_TABLE);
    // The addresses below are computed from site, so a failed lookup has to stop here.
    if (!game.ok()) {
        return;
    }
    // The table is the game's constant data: read it once, set each record's limit byte in the
    // copy and send the stretch from the first to the last changed limit in one write. The
    // bytes between the limits go back as they were read.
    const std::uint32_t end = site + layout::kHeightLimitStride * layout::kHeightLimitRecords;
    CRegionCopy limits(game, site, end);
    if (!limits.Loaded()) {
        game.Fail();
        return;
    }
    // Record numbers, not addresses; -1 means no limit needed changing.
    int first = -1, last = -1;
    for (int k = 0; k < layout::kHeightLimitRecords; ++k) {
        const std::uint32_t at = site + layout::kHeightLimitStride * k;
        // Records already lifted are skipped, so a second run writes nothing and still shows the
        // message.
        if (limits.Byte(at) != layout::kNoHeightLimit) {
            limits.Set8(at, layout::kNoHeightLimit);
            first = first < 0 ? k : first;
            last = k;
        }
    }
    if (first >= 0) {
        const std::uint32_t from = site + layout::kHeightLimitStride * first;
        // The limit is byte 0 of its record, so the stretch ends one byte into the last one. With
        // first 2 and last 5 it runs from site + 16 to site + 41, 25 bytes.
        const std::uint32_t to = site + layout::kHeightLimitStride * last + 1;
        game.WriteBytes(from, limits.Data(from), to - from);
    }
    if (game.ok()) {
        ShowGameMessage("Height Restrictions Removed");
    }
}

void CRideOptionsDlg::MakeAllRidesAvailable() {
    CheckedWriter game;
    if (!game.Connected()) {
        return;
    }
    // The end address is exclusive: 0x1990AA - 0x199028 = 0x82, or 130 bytes.
    const std::vector<std::uint8_t> scenery(
        layout::kAvailableSceneryEnd - layout::kAvailableScenery, 0xFF);
    game.WriteBytes(layout::kAvailableScenery, scenery.data(), scenery.size());
    game.WriteBytes(layout::kAvailableVehicles, layout::kAllVehicles.data(),
                    layout::kAllVehicles.size());
    game.WriteBytes(layout::kAvailableRideTypes, layout::kAllRideTypes.data(),
                    layout::kAllRideTypes.size());
    game.WriteBytes(layout::kResearchBlock, layout::kResearchBlockBytes.data(),
                    layout::kResearchBlockBytes.size());
    game.Write16(layout::kRideCountCheck, layout::kRideCountCheckValue);
    game.WriteBytes(layout::kResearchTail, layout::kResearchTailBytes.data(),
                    layout::kResearchTailBytes.size());
    game.Write8(layout::kResearchLevel, layout::kResearchLevelValue);
    // One check covers all seven writes; those made before a failure are not taken back.
    if (game.ok()) {
        ShowGameMessage("All Rides And Attractions Available");
    }
}

// Any nonzero `up` raises the speed by one step, and zero lowers it. The limits are tested before
// writing, and the faster or slower message appears only when the write succeeds.
void CRideOptionsDlg::ChangeLiftHillSpeed(int up) {
    CheckedWriter game;
    if (!game.Connected()) {
        return;
    }
    const std::uint32_t site = game.Locate(ENTRY_LIFT_SPEED_CODE);
    if (!game.ok()) {
        return;
    }
    const std::uint32_t address = site + layout::kLiftSpeedOffset;
    // Kept as an int, so adding a step near 255 cannot wrap round before the comparison.
    const int speed = game.Read8(address);
    if (up) {
        // Reaching the maximum is already refused: 252 goes to 254, but 253 would give 255 and
        // stays.
        if (speed + layout::kLiftSpeedStep >= layout::kLiftSpeedMaximum) {
            ShowGameMessage("Lift Hills At Maximum Speed");
        } else if (game.Write8(address, speed + layout::kLiftSpeedStep)) {
            ShowGameMessage("Lift Hills Are Now Faster");
        }
        return;
    }
    // Reaching the minimum is allowed: 4 goes to 2, while 3 would give 1 and stays.
    if (speed - layout::kLiftSpeedStep < layout::kLiftSpeedMinimum) {
        ShowGameMessage("Lift Hills At Slowest Speed");
    } else if (game.Write8(address, speed - layout::kLiftSpeedStep)) {
        ShowGameMessage("Lift Hills Are Now Slower");
    }
}

// Closes slots by class and shows no confirmation. The open/close toggles are not touched.
void CRideOptionsDlg::CloseRidesForHomeTime() {
    CheckedWriter game;
    if (!game.Connected()) {
        return;
    }
    // One reading decides for all shops and dining stalls, so they are treated alike within a run.
    const std::uint16_t counter = game.Read16(layout::kHomeTimeCounter);
    CRideTableCopy table(game);
    if (!table.Loaded()) {
        game.Fail();
        return;
    }
    for (int slot = 0; slot < layout::kRideCount && game.ok(); ++slot) {
        switch (table.ClassOf(slot)) {
            case layout::RIDE_CLASS_RIDE:
                // A ride with a nonzero value here keeps its status.
                if (table.U32(slot, layout::kRideHomeTimeTest) == 0) {
                    table.Put8(slot, layout::kRideStatus, layout::kRideClosed);
                }
                break;
            case layout::RIDE_CLASS_SHOP:
            case layout::RIDE_CLASS_DINING:
                // A counter of 10 still closes the stall; 11 leaves it as it is.
                if (counter <= layout::kHomeTimeShopLimit) {
                    table.Put8(slot, layout::kRideStatus, layout::kRideClosed);
                }
                break;
            // Bathrooms and slots without a class keep their status.
            default:
                break;
        }
    }
}

}  // namespace vextor
