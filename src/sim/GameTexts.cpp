/*
 * Holds the display texts of ride types, operating modes and ride music styles as constant tables,
 * and sorts ride types into shop, dining, bathroom or plain ride. A type, mode or style number is
 * simply a position in its table, so the order of entries is part of the data. Mode and music
 * texts exist in English, German and Dutch; the edition picks the table, and an edition without
 * its own gets the English one. Ride type names exist in English alone.
 */
#include "sim/GameTexts.h"

#include <array>

namespace vextor::sim {

namespace {

// Indexed by ride type: type 5 is the Miniature Railroad, and the Reserved entries at 64 and 68
// hold the later types at their numbers. The array's size comes from the layout and not from the
// list, so a list with too few names would still compile and leave null pointers at the end, from
// which RideTypeName cannot build a string. Many types share one name, so a name does not lead
// back to a type.
constexpr std::array<const char*, layout::kRideTypeCount> kRideTypeNames = {
    "Roller Coaster",
    "Roller Coaster",
    "Roller Coaster",
    "Roller Coaster",
    "Roller Coaster",
    "Miniature Railroad",
    "Monorail",
    "Roller Coaster",
    "Boat Hire",
    "Roller Coaster",
    "Roller Coaster",
    "Car Ride",
    "Whoa Belly",
    "Roller Coaster",
    "Observation Tower",
    "Roller Coaster",
    "Water Slide",
    "Roller Coaster",
    "Chairlift",
    "Roller Coaster",
    "Hedge Maze",
    "Spiral Slide",
    "Go Karts",
    "Log Flume",
    "River Rapids",
    "Bumper Cars",
    "Swinging Ship",
    "Swinging Inverter Ship",
    "Ice Cream Stall",
    "Fries Stall",
    "Drink Stall",
    "Cotton Candy Stall",
    "Burger Bar",
    "Merry-Go-Round",
    "Balloon Stall",
    "Information Kiosk",
    "Bathroom",
    "Ferris Wheel",
    "Motion Simulator",
    "3D Cinema",
    "Gravitron",
    "Space Rings",
    "Roller Coaster",
    "Souvenir Stall",
    "Roller Coaster",
    "Pizza Stall",
    "Scrambled Eggs",
    "Haunted House",
    "Popcorn Stall",
    "Circus Show",
    "Ghost Train",
    "Roller Coaster",
    "Roller Coaster",
    "Roller Coaster",
    "Roller Coaster",
    "Hot Dog Stall",
    "Exotic Sea-Food Stall",
    "Hat Stall",
    "Candy Apple Stand",
    "Virginia Reel",
    "River Ride",
    "Cycle Monorail",
    "Roller Coaster",
    "Suspended Monorail",
    "Reserved",
    "Roller Coaster",
    "Roller Coaster",
    "Miniature Golf",
    "Reserved",
    "Roto-Drop",
    "Flying Saucers",
    "Crooked House",
    "Cycle Railway",
    "Roller Coaster",
    "Roller Coaster",
    "Roller Coaster",
    "Roller Coaster",
    "Jet Skis",
    "T-shirt Stall",
    "Raft Ride",
    "Doughnut Shop",
    "Enterprise",
    "Coffee Shop",
    "Fried Chicken Stall",
    "Lemonade Stall",
};

// Film titles sit between double quotes, as the game spells them.
const std::vector<std::string> kModesEnglish = {
    "Normal Mode",
    "Continuous Circuit Mode",
    "Reverse-Incline Launched Shuttle Mode",
    "Powered Launch Mode",
    "Shuttle Mode",
    "Boat Hire Mode",
    "Upward Launch Mode",
    "Rotating Lift Mode",
    "Station to Station Mode",
    "Single ride per admission",
    "Unlimited rides per admission",
    "Maze Mode",
    "Race Mode",
    "Bumper-Car Mode",
    "Swing Mode",
    "Shop Stall Mode",
    "Rotation Mode",
    "Forward Rotation",
    "Backward Rotation",
    "Film: \"Avenging Aviators\"",
    "3D Film: \"Mouse Tails\"",
    "Space Rings Mode",
    "Beginners Mode",
    "LIM-Powered Launch Mode",
    "Film: \"Thrill Riders\"",
    "3D Film: \"Storm Chasers\"",
    "3D Film: \"Space Raiders\"",
    "Intense Mode",
    "Berserk Mode",
    "Haunted House Mode",
    "Circus Show Mode",
    "Downward Launch Mode",
    "Crooked House Mode",
};

// Parallel to kModesEnglish: 33 entries with the same mode at the same position, such as the LIM
// launch at 23. Umlauts are spelled out in ASCII, which keeps one byte per character when text
// lengths are added up to lay out the table.
const std::vector<std::string> kModesGerman = {
    "Normaler Modus",
    "Rundkurs-Modus",
    "Rueckwaerts-Shuttle-Start",
    "Angetriebener Start",
    "Pendel-Modus",
    "Bootsverleih-Modus",
    "Start nach oben",
    "Drehlift-Modus",
    "Von Station zu Station",
    "Eine Fahrt pro Eintritt",
    "Beliebig viele Fahrten",
    "Labyrinth-Modus",
    "Rennen",
    "Autoscooter-Modus",
    "Schaukel-Modus",
    "Verkaufsstand",
    "Dreh-Modus",
    "Vorwaerts drehen",
    "Rueckwaerts drehen",
    "Film: \"Raechende Flieger\"",
    "3D-Film: \"Mausgeschichten\"",
    "Weltraumringe",
    "Anfaenger-Modus",
    "LIM-Start",
    "Film: \"Nervenkitzel\"",
    "3D-Film: \"Sturmjaeger\"",
    "3D-Film: \"Weltraumpiraten\"",
    "Intensiv",
    "Wahnsinn",
    "Geisterhaus",
    "Zirkusvorstellung",
    "Start nach unten",
    "Schiefes Haus",
};

// The Dutch edition keeps only the storm film's English title.
const std::vector<std::string> kModesDutch = {
    "Normale modus",
    "Doorlopend circuit",
    "Omgekeerde shuttlelancering",
    "Aangedreven lancering",
    "Shuttlemodus",
    "Bootverhuur",
    "Lancering omhoog",
    "Draailift",
    "Van station naar station",
    "Een rit per toegang",
    "Onbeperkt ritten per toegang",
    "Doolhof",
    "Race",
    "Botsautomodus",
    "Schommelmodus",
    "Kraam",
    "Draaimodus",
    "Vooruit draaien",
    "Achteruit draaien",
    "Film: \"Wrekende piloten\"",
    "3D-film: \"Muizenverhalen\"",
    "Ruimteringen",
    "Beginnersmodus",
    "LIM-lancering",
    "Film: \"Sensatiezoekers\"",
    "3D Film: \"Storm Chasers\"",
    "3D Film: \"Space Raiders\"",
    "Intensief",
    "Waanzinnig",
    "Spookhuis",
    "Circusvoorstelling",
    "Lancering omlaag",
    "Scheef huis",
};

// The two custom names must stay last, at 22 and 23, because the image builder finds the start of
// the table by stepping back over every entry except the final two.
const std::vector<std::string> kMusicEnglish = {
    "Dodgems Beat Style", "Fairground Organ Style", "Roman Fanfare Style",
    "Oriental Style",     "Martian Style",          "Jungle Drums Style",
    "Egyptian Style",     "Toyland Style",          "Circus Style",
    "Space Style",        "Horror Style",           "Techno Style",
    "Gentle Style",       "Summer Style",           "Water Style",
    "Wild West Style",    "Jurassic Style",         "Rock Style",
    "Ragtime Style",      "Fantasy Style",          "Ice Style",
    "Snow Style",         "Custom Music 1",         "Custom Music 2",
};

// The same 24 styles in the same order as the English table; the custom names end in A and B here,
// not 1 and 2.
const std::vector<std::string> kMusicGerman = {
    "Autoscooter-Rhythmus",
    "Jahrmarktsorgel",
    "Roemische Fanfare",
    "Orientalisch",
    "Marsianisch",
    "Dschungeltrommeln",
    "Aegyptisch",
    "Spielzeugland",
    "Zirkus",
    "Weltraum",
    "Grusel",
    "Techno",
    "Sanft",
    "Sommer",
    "Wasser",
    "Wilder Westen",
    "Urzeit",
    "Rock",
    "Ragtime",
    "Fantasie",
    "Eis",
    "Schnee",
    "Eigene Musik A",
    "Eigene Musik B",
};

// Read across the rows, this too follows the English order, with the custom names at 22 and 23.
const std::vector<std::string> kMusicDutch = {
    "Botsauto-ritme", "Draaiorgel",     "Romeinse fanfare",
    "Oosters",        "Marsiaans",      "Jungletrommels",
    "Egyptisch",      "Speelgoedland",  "Circus",
    "Ruimte",         "Griezel",        "Techno",
    "Zacht",          "Zomer",          "Water",
    "Wilde Westen",   "Oertijd",        "Rock",
    "Ragtime",        "Fantasie",       "IJs",
    "Sneeuw",         "Eigen muziek A", "Eigen muziek B",
};

}  // namespace

// The range check comes before the cast, so -1 or 85 gives an empty string and never indexes the
// table. The whole int counts here, unlike in RideClassOf.
std::string RideTypeName(int type) {
    if (type < 0 || type >= layout::kRideTypeCount) {
        return {};
    }
    return kRideTypeNames[static_cast<std::size_t>(type)];
}

// Masking comes first, so 290 (0x122) is classed as type 34, a shop, although RideTypeName gives
// no name for 290.
layout::RideClass RideClassOf(int type) {
    switch (type & 0xFF) {
        // By their places in kRideTypeNames: balloons, information kiosk, souvenirs, hats and
        // T-shirts.
        case 34:
        case 35:
        case 43:
        case 57:
        case 78:
            return layout::CLASS_SHOP;
        // The stalls that sell food or drink, from the Ice Cream Stall at 28 to the Lemonade Stall
        // at 84.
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
            return layout::CLASS_DINING;
        case 36:
            return layout::CLASS_BATHROOM;
        default:
            // Whatever is not listed above is a ride as long as the table covers it, the Reserved
            // types 64 and 68 included. A low byte past the table, such as 255 from -1, has no
            // class.
            return (type & 0xFF) < layout::kRideTypeCount ? layout::CLASS_RIDE : layout::CLASS_NONE;
    }
}

// The reference is to a table that lives as long as the program, so callers may keep it. The
// tables are built during static initialisation, so other files' static initialisers must not
// count on them.
const std::vector<std::string>& ModeTexts(Edition edition) {
    switch (edition) {
        case Edition::German:
            return kModesGerman;
        case Edition::Dutch:
            return kModesDutch;
        default:
            return kModesEnglish;
    }
}

// Picks by edition as ModeTexts does, and the same lifetime rule holds.
const std::vector<std::string>& MusicStyleTexts(Edition edition) {
    switch (edition) {
        case Edition::German:
            return kMusicGerman;
        case Edition::Dutch:
            return kMusicDutch;
        default:
            return kMusicEnglish;
    }
}

}  // namespace vextor::sim
