// TEMPORARY, for the lead: a stand-in for the rides subsystem's CloseRidesForHomeTime, so that
// Home Time runs today. Delete this whole file when CRideOptionsDlg::CloseRidesForHomeTime is on
// main; the declaration in its header stays. It follows the operation's rules and reads the ride
// table in one block.
#include <cstdint>

#include "gamelink/GameWrites.h"
#include "gamelink/RegionCopy.h"
#include "park/ParkLayout.h"
#include "rides/RideOptionsDlg.h"

namespace vextor {

namespace {

enum PendingRideClass {
    kClassNone = 0,
    kClassRide = 1,
    kClassShop = 2,
    kClassDining = 3,
    kClassBathroom = 4
};

int PendingRideClassOf(std::uint8_t type) {
    switch (type) {
        case 34:
        case 35:
        case 43:
        case 57:
        case 78:
            return kClassShop;
        case 28:
        case 29:
        case 30:
        case 31:
        case 32:
        case 45:
        case 48:
        case 55:
        case 56:
        case 58:
        case 80:
        case 82:
        case 83:
        case 84:
            return kClassDining;
        case 36:
            return kClassBathroom;
        default:
            return type <= 84 ? kClassRide : kClassNone;
    }
}

constexpr std::uint32_t kGuestCounter = 0x198C9C;  // u16
constexpr std::uint16_t kNearlyEmpty = 10;
constexpr std::uint32_t kRideRiders = 0x5A;  // u32: 0 when nobody is on or queuing
constexpr std::uint32_t kRideStatus = 0x21;
constexpr std::uint8_t kRideClosed = 0;

}  // namespace

void CRideOptionsDlg::CloseRidesForHomeTime() {
    CheckedWriter game;
    if (!game.Connected()) {
        return;
    }
    const std::uint16_t guests = game.Read16(kGuestCounter);
    const CRegionCopy rides(game, park_layout::RideRecord(0),
                            park_layout::RideRecord(park_layout::kRideCount));
    if (!rides.Loaded()) {
        game.Fail();  // without the types every slot would count as a ride
        return;
    }
    for (int slot = 0; slot < park_layout::kRideCount && game.ok(); ++slot) {
        const std::uint32_t record = park_layout::RideRecord(slot);
        const int rideClass = PendingRideClassOf(rides.Byte(record + park_layout::kRideType));
        if ((rideClass == kClassRide && rides.U32(record + kRideRiders) == 0) ||
            ((rideClass == kClassShop || rideClass == kClassDining) && guests <= kNearlyEmpty)) {
            game.Write8(record + kRideStatus, kRideClosed);
        }
    }
}

}  // namespace vextor
