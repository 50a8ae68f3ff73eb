// The Rides menu: the ride options dialog, the bulk commands and the open/close captions.
#include "app/Commands.h"
#include "app/VextorTrainerApp.h"
#include "app/resources/CommandIds.h"
#include "gamelink/GameMessage.h"
#include "rides/RideLayout.h"

namespace vextor {

namespace {

// One open/close menu item: the ride class it acts on and the texts for both directions.
struct OpenCloseCommand {
    int id;
    int rideClass;
    const char* opened;  // in-game texts
    const char* closed;
    const char* openCaption;  // menu captions
    const char* closeCaption;
};

constexpr OpenCloseCommand kOpenClose[] = {
    {ID_OPEN_CLOSE_RIDES, ride_layout::RIDE_CLASS_RIDE, "All Rides Now Open",
     "All Rides Now Closed", "Open All Rides", "Close All Rides"},
    {ID_OPEN_CLOSE_SHOPS, ride_layout::RIDE_CLASS_SHOP, "All Shops Now Open",
     "All Shops Now Closed", "Open All Shops", "Close All Shops"},
    {ID_OPEN_CLOSE_DINING, ride_layout::RIDE_CLASS_DINING, "Dining Facilities Now Open",
     "Dining Facilities Now Closed", "Open All Dining Facilities", "Close All Dining Facilities"},
    {ID_OPEN_CLOSE_BATHROOMS, ride_layout::RIDE_CLASS_BATHROOM, "All Bathrooms Now Open",
     "All Bathrooms Now Closed", "Open All Bathrooms", "Close All Bathrooms"},
};

}  // namespace

// The handlers keep references to the app's ride dialog and run long after this function returns,
// so the app must outlive them.
void RegisterRideCommands(CVextorTrainerApp& app) {
    CRideOptionsDlg& rides = app.m_rideOptions;

    app.OnCommand(ID_MODIFY_RIDE_OPTIONS, [&rides] { rides.DoModal(); });
    // Commands that take no argument and need no follow-up here share one table of member
    // pointers; a new one needs only a row.
    const std::pair<int, void (CRideOptionsDlg::*)()> operations[] = {
        {ID_RIDES_FREE, &CRideOptionsDlg::MakeAllRidesFree},
        {ID_RIDES_10_MIN_INSPECTIONS, &CRideOptionsDlg::SetTenMinuteInspections},
        {ID_RIDES_NEW, &CRideOptionsDlg::MakeAllRidesNew},
        {ID_RIDES_RELIABLE, &CRideOptionsDlg::MakeRidesReliable},
        {ID_REMOVE_HEIGHT_RESTRICTIONS, &CRideOptionsDlg::RemoveHeightRestrictions},
        {ID_ALL_RIDES_AND_ATTRACTIONS, &CRideOptionsDlg::MakeAllRidesAvailable},
    };
    for (const auto& [id, operation] : operations) {
        // The member pointer is copied into the handler because the loop's binding is gone by the
        // time the command runs.
        app.OnCommand(id, [&rides, operation = operation] { (rides.*operation)(); });
    }
    app.OnCommand(ID_LIFT_HILL_SPEED_INCREASE, [&rides] { rides.ChangeLiftHillSpeed(1); });
    app.OnCommand(ID_LIFT_HILL_SPEED_DECREASE, [&rides] { rides.ChangeLiftHillSpeed(0); });

    // Capturing c by reference is sound because the table has static storage; a local table would
    // leave the handlers dangling.
    for (const OpenCloseCommand& c : kOpenClose) {
        app.OnCommand(c.id, [&rides, &c] {
            // On failure the toggle keeps its value, so the caption still offers the same action
            // and no message claims success.
            if (!rides.SetClassOpenState(c.rideClass)) {
                return;
            }
            std::int32_t& toggle = rides.OpenStateToggle(c.rideClass);
            // The toggle still holds the state before the command: 0 picks the opened text and
            // then becomes 1, so the next run picks the closed text and returns it to 0.
            ShowGameMessage(toggle == 0 ? c.opened : c.closed);
            toggle = toggle == 0 ? 1 : 0;
        });
        app.OnUpdateCommandUI(c.id, [&rides, &c](fw::CommandUI& ui) {
            // Reads the same toggle the command flips, so after an opening the item offers to
            // close.
            ui.SetText(rides.OpenStateToggle(c.rideClass) != 0 ? c.closeCaption : c.openCaption);
        });
    }
}

}  // namespace vextor
