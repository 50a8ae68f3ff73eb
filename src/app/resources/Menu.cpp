/*
 * Builds the main window's menu bar as a tree of plain values, with one builder for each top-level
 * menu and MainMenu joining them into a single shared resource. An item holds just a label and a
 * command id; no handler is named here. Whether an item is enabled, checked or relabelled is
 * decided later through App::UpdateCommandUI, by id. Items can therefore move between submenus
 * without touching the handlers, while changing an id here cuts the item off from its handler.
 */
#include "app/resources/Menu.h"

#include "app/resources/CommandIds.h"

namespace vextor {

namespace {

using fw::MenuCommand;
using fw::MenuSeparator;
using fw::Submenu;

// In a label, '&' marks the following letter as the keyboard mnemonic, so "&Park" answers to P and
// "E&xitTrainer" to x.
fw::MenuItem ParkMenu() {
    // The order inside the braces is the order of the items. Freeze Weather follows the Set
    // Weather submenu as a separate item, so the submenu holds just the four choices of weather.
    return Submenu(
        "&Park",
        {MenuCommand("Modify Park Options...", ID_MODIFY_PARK_OPTIONS),
         MenuCommand("Modify Park", ID_MODIFY_PARK), MenuSeparator(),
         Submenu("Park Settings", {MenuCommand("Set Entry Fee...", ID_SET_ENTRY_FEE),
                                   MenuCommand("Renew Park Data", ID_RENEW_PARK_DATA),
                                   MenuCommand("Set Date to March 1st", ID_SET_DATE_MARCH_1ST),
                                   MenuCommand("Freeze Park Rating", ID_FREEZE_PARK_RATING)}),
         Submenu("Park Operations", {MenuCommand("Open/Close Park", ID_OPEN_CLOSE_PARK),
                                     MenuCommand("Keep Park Tidy", ID_KEEP_PARK_TIDY)}),
         MenuSeparator(), MenuCommand("Freeze Cash", ID_FREEZE_CASH),
         MenuCommand("Freeze Time", ID_FREEZE_TIME), MenuSeparator(),
         Submenu("Set Weather",
                 {MenuCommand("Sunny", ID_WEATHER_SUNNY), MenuCommand("Rainy", ID_WEATHER_RAINY),
                  MenuCommand("Stormy", ID_WEATHER_STORMY),
                  MenuCommand("Night Time", ID_WEATHER_NIGHT)}),
         MenuCommand("Freeze Weather", ID_FREEZE_WEATHER), MenuSeparator(),
         Submenu("Scenarios", {MenuCommand("Enable All Scenarios", ID_ENABLE_ALL_SCENARIOS),
                               MenuCommand("Win Current Scenario", ID_WIN_CURRENT_SCENARIO)}),
         MenuSeparator(),
         Submenu("Advertisements",
                 {MenuCommand("Renew Advertisements", ID_RENEW_ADVERTISEMENTS),
                  MenuCommand("Cancel Advertisements", ID_CANCEL_ADVERTISEMENTS),
                  MenuCommand("Freeze Advertisements", ID_FREEZE_ADVERTISEMENTS)}),
         MenuSeparator(), MenuCommand("Fix Park", ID_FIX_PARK), MenuSeparator(),
         MenuCommand("E&xitTrainer", ID_APP_EXIT)});
}

// Label and id are paired by hand, and ids are plain integers, so a swapped pair still compiles.
// "Huge Tram" has to stay with 32794 and "Large Tram" with 32838, since the user would otherwise
// start the other command.
fw::MenuItem PeepsMenu() {
    return Submenu("&Peeps", {MenuCommand("Modify Guest Options... ", ID_MODIFY_GUEST_OPTIONS),
                              MenuCommand("Modify Guests", ID_MODIFY_GUESTS), MenuSeparator(),
                              Submenu("Trams", {MenuCommand("Huge Tram", ID_TRAM_HUGE),
                                                MenuCommand("Large Tram", ID_TRAM_LARGE),
                                                MenuCommand("Medium Tram", ID_TRAM_MEDIUM),
                                                MenuCommand("Small Tram", ID_TRAM_SMALL)}),
                              MenuSeparator(), MenuCommand("Fast Staff", ID_FAST_STAFF)});
}

// Opening and closing share one item and one id per kind of attraction, whereas the lift hill
// speed has a separate command for each direction. A handler for the speed can tell the direction
// from its id alone.
fw::MenuItem RidesMenu() {
    return Submenu(
        "&Rides",
        {MenuCommand("Modify Ride Options...", ID_MODIFY_RIDE_OPTIONS), MenuSeparator(),
         MenuCommand("Make All Rides Free", ID_RIDES_FREE),
         MenuCommand("10 Mins Inspections", ID_RIDES_10_MIN_INSPECTIONS),
         MenuCommand("Make All Rides New", ID_RIDES_NEW), MenuSeparator(),
         Submenu("Open/Close Attractions",
                 {MenuCommand("Open/Close Rides", ID_OPEN_CLOSE_RIDES),
                  MenuCommand("Open/Close Shops", ID_OPEN_CLOSE_SHOPS),
                  MenuCommand("Open/Close Dining Facilities", ID_OPEN_CLOSE_DINING),
                  MenuCommand("Open/Close Bathrooms", ID_OPEN_CLOSE_BATHROOMS)}),
         MenuSeparator(), MenuCommand("Make Rides Reliable", ID_RIDES_RELIABLE),
         MenuCommand("Remove Height Restrictions", ID_REMOVE_HEIGHT_RESTRICTIONS),
         MenuCommand("All Rides and Attractions", ID_ALL_RIDES_AND_ATTRACTIONS), MenuSeparator(),
         Submenu("Coaster Lift Hill Speed",
                 {MenuCommand("Increase", ID_LIFT_HILL_SPEED_INCREASE),
                  MenuCommand("Decrease", ID_LIFT_HILL_SPEED_DECREASE)})});
}

// Nothing in this tree ties the three Execute items to Begin or End. A rule that they work only
// between the two has to come from a menu-state handler or from the command handlers themselves.
fw::MenuItem LandscapingMenu() {
    return Submenu(
        "Landscaping",
        {Submenu("Remove Items From Park", {MenuCommand("Remove Trees", ID_REMOVE_TREES),
                                            MenuCommand("Remove Shrubs", ID_REMOVE_SHRUBS),
                                            MenuCommand("Remove Flowers", ID_REMOVE_FLOWERS)}),
         MenuSeparator(), MenuCommand("Begin Special Build Mode", ID_BEGIN_SPECIAL_BUILD),
         MenuCommand("End Special Build Mode", ID_END_SPECIAL_BUILD),
         Submenu("Execute Special Build Mode",
                 {MenuCommand("Execute Build Thru", ID_BUILD_THRU),
                  MenuCommand("Execute Stack Scenery", ID_STACK_SCENERY),
                  MenuCommand("Execute Build Roads", ID_BUILD_ROADS)}),
         MenuSeparator(), MenuCommand("Own All Land", ID_OWN_ALL_LAND),
         MenuCommand("Flatten Land", ID_FLATTEN_LAND), MenuSeparator(),
         MenuCommand("Toggle Water Color", ID_TOGGLE_WATER_COLOR)});
}

// Stop Disaster stands beside the Launch Disaster submenu rather than in it, so it can be reached
// without opening the list of disasters.
fw::MenuItem SpecialMenu() {
    return Submenu(
        "&Special",
        {Submenu("Shows and Films", {MenuCommand("Six Flags Parks", ID_SHOWS_SIX_FLAGS),
                                     MenuCommand("Cedar Fair Parks", ID_SHOWS_CEDAR_FAIR),
                                     MenuCommand("Paramount Parks", ID_SHOWS_PARAMOUNT),
                                     MenuCommand("Disney Parks", ID_SHOWS_DISNEY)}),
         MenuSeparator(), MenuCommand("Lunch Time", ID_LUNCH_TIME),
         MenuCommand("Home Time", ID_HOME_TIME), MenuSeparator(),
         MenuCommand("Modify Banners...", ID_MODIFY_BANNERS), MenuSeparator(),
         Submenu("Launch Disaster",
                 {MenuCommand("Epidemic", ID_EPIDEMIC), MenuCommand("Power Surge", ID_POWER_SURGE),
                  MenuCommand("Riot", ID_RIOT),
                  MenuCommand("Spontaneous Combustion", ID_SPONTANEOUS_COMBUSTION)}),
         MenuCommand("Stop Disaster", ID_STOP_DISASTER), MenuSeparator(),
         MenuCommand("Add Custom Message...", ID_ADD_CUSTOM_MESSAGE),
         MenuCommand("Clear Messages", ID_CLEAR_MESSAGES)});
}

// Both ids are the framework's standard ones, but App treats them like the others: without a
// registered handler the item is grayed and dispatching it returns false.
fw::MenuItem HelpMenu() {
    return Submenu("&Help", {MenuCommand("Help...", ID_HELP_INDEX), MenuSeparator(),
                             MenuCommand("About Vextor Trainer...", ID_APP_ABOUT)});
}

}  // namespace

// Returns the same object on each call. Callers may keep the reference until static objects are
// destroyed, but cannot change the menu through it.
const fw::MenuResource& MainMenu() {
    // Built on the first call and not again, and the language makes that first construction
    // thread-safe. The list fixes the order of the menu bar from Park to Help; a new builder shows
    // up only once it is called here.
    static const fw::MenuResource menu{
        IDR_MAINFRAME,
        {ParkMenu(), PeepsMenu(), RidesMenu(), LandscapingMenu(), SpecialMenu(), HelpMenu()}};
    return menu;
}

}  // namespace vextor
