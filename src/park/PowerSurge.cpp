// Power Surge: the lift hill speed byte and the launch speed of the surging ride types.
#include "gamelink/AddressTable.h"
#include "gamelink/GameWrites.h"
#include "gamelink/RegionCopy.h"
#include "guests/GuestLayout.h"
#include "park/BannersDlg.h"
#include "rides/RideLayout.h"

namespace vextor {

// on = 1 speeds up the lift hills and the launches of three ride types; on = 0 puts the lift
// hills back to the game's speed. No message; true when the game was reached and every write
// was taken, so the command confirms only a surge that happened.
bool CBannersDlg::SetPowerSurge(int on) {
    namespace surge = guest_layout;
    CheckedWriter game;
    if (!game.Connected()) {
        return false;
    }
    // An absolute address: the park base is not added. An unlocated entry is reported and
    // nothing is written.
    const std::uint32_t liftSpeed =
        game.Locate(ENTRY_LIFT_SPEED_CODE) + ride_layout::kLiftSpeedOffset;
    game.Write8(liftSpeed, on ? surge::kSurgeLiftSpeed : surge::kNormalLiftSpeed);
    if (!on) {
        return game.ok();
    }
    // The type bytes come from one read of the whole table; a table that cannot be read holds
    // no surging ride (a failed read gives type 0).
    const CRegionCopy rides(game, ride_layout::kRideTable, ride_layout::kRideTableEnd);
    for (int slot = 0; slot < ride_layout::kRideCount && game.ok(); ++slot) {
        const std::uint32_t record = ride_layout::RideRecord(slot);
        const std::uint8_t type = rides.Byte(record + ride_layout::kRideType);
        for (const surge::SurgeSpeed& speed : surge::kSurgeSpeeds) {
            if (type == speed.rideType) {
                game.Write8(record + ride_layout::kRideLaunchSpeed, speed.launchSpeed);
            }
        }
    }
    return game.ok();
}

}  // namespace vextor
