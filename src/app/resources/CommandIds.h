/*
 * Ties menu items to their handlers by number: Menu.cpp stores one of these values in each item,
 * and App looks up the handler and the menu-state handler by the same value. Since App keeps one
 * map entry per id, a new command needs a value no other command has; with a shared value the
 * later registration would replace the earlier. Values follow no order within a group, so treat
 * each as an opaque key.
 */
#pragma once

// Identifiers of the menu commands (menu 128). 57664 to 57666 are the framework's standard ones.

namespace vextor {

// Park
inline constexpr int ID_MODIFY_PARK_OPTIONS = 32781;
inline constexpr int ID_MODIFY_PARK = 32782;
inline constexpr int ID_SET_ENTRY_FEE = 32784;
inline constexpr int ID_RENEW_PARK_DATA = 32795;
inline constexpr int ID_SET_DATE_MARCH_1ST = 32815;
inline constexpr int ID_FREEZE_PARK_RATING = 32868;
inline constexpr int ID_OPEN_CLOSE_PARK = 32783;
inline constexpr int ID_KEEP_PARK_TIDY = 32852;
inline constexpr int ID_FREEZE_CASH = 32869;
inline constexpr int ID_FREEZE_TIME = 32798;
inline constexpr int ID_WEATHER_SUNNY = 32802;
inline constexpr int ID_WEATHER_RAINY = 32803;
inline constexpr int ID_WEATHER_STORMY = 32804;
inline constexpr int ID_WEATHER_NIGHT = 32805;
// Sits directly below the four weather values, so a range test for a chosen weather has to start
// at 32802 and end at 32805, leaving this one out.
inline constexpr int ID_FREEZE_WEATHER = 32801;
inline constexpr int ID_ENABLE_ALL_SCENARIOS = 32864;
inline constexpr int ID_WIN_CURRENT_SCENARIO = 32865;
inline constexpr int ID_RENEW_ADVERTISEMENTS = 32796;
inline constexpr int ID_CANCEL_ADVERTISEMENTS = 32797;
inline constexpr int ID_FREEZE_ADVERTISEMENTS = 32857;
inline constexpr int ID_FIX_PARK = 32809;
inline constexpr int ID_APP_EXIT = 57665;

// Peeps
inline constexpr int ID_MODIFY_GUEST_OPTIONS = 32785;
inline constexpr int ID_MODIFY_GUESTS = 32786;
inline constexpr int ID_TRAM_HUGE = 32794;
// This and the next two are consecutive, but the huge tram is 32794, so a tram's size cannot be
// computed as an offset from one base.
inline constexpr int ID_TRAM_LARGE = 32838;
inline constexpr int ID_TRAM_MEDIUM = 32839;
inline constexpr int ID_TRAM_SMALL = 32840;
inline constexpr int ID_FAST_STAFF = 32833;

// Rides
inline constexpr int ID_MODIFY_RIDE_OPTIONS = 32787;
inline constexpr int ID_RIDES_FREE = 32790;
inline constexpr int ID_RIDES_10_MIN_INSPECTIONS = 32791;
inline constexpr int ID_RIDES_NEW = 32870;
inline constexpr int ID_OPEN_CLOSE_RIDES = 32812;
inline constexpr int ID_OPEN_CLOSE_SHOPS = 32813;
inline constexpr int ID_OPEN_CLOSE_DINING = 32814;
inline constexpr int ID_OPEN_CLOSE_BATHROOMS = 32844;
inline constexpr int ID_RIDES_RELIABLE = 32841;
inline constexpr int ID_REMOVE_HEIGHT_RESTRICTIONS = 32842;
inline constexpr int ID_ALL_RIDES_AND_ATTRACTIONS = 32853;
inline constexpr int ID_LIFT_HILL_SPEED_INCREASE = 32834;
inline constexpr int ID_LIFT_HILL_SPEED_DECREASE = 32835;

// Landscaping
inline constexpr int ID_REMOVE_TREES = 32825;
inline constexpr int ID_REMOVE_SHRUBS = 32826;
inline constexpr int ID_REMOVE_FLOWERS = 32827;
// The matching end command is 32850, and 32849 between them is the roads command, so the pair does
// not bracket a range.
inline constexpr int ID_BEGIN_SPECIAL_BUILD = 32848;
inline constexpr int ID_END_SPECIAL_BUILD = 32850;
inline constexpr int ID_BUILD_THRU = 32846;
inline constexpr int ID_STACK_SCENERY = 32847;
inline constexpr int ID_BUILD_ROADS = 32849;
inline constexpr int ID_OWN_ALL_LAND = 32829;
inline constexpr int ID_FLATTEN_LAND = 32828;
inline constexpr int ID_TOGGLE_WATER_COLOR = 32866;

// Special
inline constexpr int ID_SHOWS_SIX_FLAGS = 32811;
inline constexpr int ID_SHOWS_CEDAR_FAIR = 32861;
inline constexpr int ID_SHOWS_PARAMOUNT = 32862;
inline constexpr int ID_SHOWS_DISNEY = 32863;
inline constexpr int ID_LUNCH_TIME = 32816;
inline constexpr int ID_HOME_TIME = 32817;
inline constexpr int ID_MODIFY_BANNERS = 32818;
inline constexpr int ID_EPIDEMIC = 32819;
inline constexpr int ID_POWER_SURGE = 32856;
inline constexpr int ID_RIOT = 32824;
inline constexpr int ID_SPONTANEOUS_COMBUSTION = 32832;
inline constexpr int ID_STOP_DISASTER = 32845;
inline constexpr int ID_ADD_CUSTOM_MESSAGE = 32854;
inline constexpr int ID_CLEAR_MESSAGES = 32855;

// Help
inline constexpr int ID_HELP_INDEX = 57666;
inline constexpr int ID_APP_ABOUT = 57664;

// Resource identifiers.
inline constexpr int IDR_MAINFRAME = 128;  // menu 128 and icon 128
// The key of a dialog template, not a command, so it is never looked up in App's handler maps.
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_VIEW_FORM = 101;
inline constexpr int IDB_PICTURE = 138;
// A control id inside the About box. It must differ from kIdStatic, because Dialog keeps no state
// for static controls and ignores clicks on them.
inline constexpr int IDC_HOMEPAGE_LINK = 1032;

}  // namespace vextor
