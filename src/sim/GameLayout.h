#pragma once

// The simulated game's memory, in one place: every field the park model reads or writes, as
// park-relative offsets (from the park base, the start of the park data block) or absolute
// addresses, with widths, record strides and the meaning of their values. All values are
// little-endian. The live view reads fields through these names too.

#include <array>
#include <cstdint>

namespace vextor::sim::layout {

// ---------------------------------------------------------------------------------------------
// The address space.

inline constexpr std::uint32_t kCodeBase = 0x400000;  // read + execute
inline constexpr std::uint32_t kCodeEnd = 0x600000;
inline constexpr std::uint32_t kDataBase = kCodeEnd;  // read + write, up to the park block's end
inline constexpr std::uint32_t kParkBlockSize = 0x1F850C;
inline constexpr std::uint32_t kPageSize = 0x1000;  // the data region ends on a page boundary

// The trainer's signature scan covers this range in overlapping blocks.
inline constexpr std::uint32_t kScanStart = 0x400000;
inline constexpr std::uint32_t kScanEnd = 0x90B000;
inline constexpr std::uint32_t kScanBlock = 496;
inline constexpr std::uint32_t kScanStep = 489;

// Park base (start of the park data block) of each edition: UK, US, German, Dutch.
inline constexpr std::array<std::uint32_t, 4> kParkBase = {0x906FF0, 0x9071E0, 0x909440, 0x908DF0};

// ---------------------------------------------------------------------------------------------
// Located places: what the game's code and data look like where the trainer finds them.

inline constexpr int kSiteCount = 17;
enum Site : int {
    SITE_BREAKDOWN_CODE = 0,
    SITE_RATING_STORE_CODE = 1,
    SITE_LITTER_JUMP = 2,
    SITE_SCENARIO_LOCK_CODE = 3,
    SITE_CASH_UPDATE_CODE = 4,
    SITE_RELIABILITY_CODE = 5,
    SITE_LIFT_SPEED_CODE = 6,
    SITE_HEIGHT_LIMIT_TABLE = 7,
    SITE_SHOW_NAME_1 = 8,   // film text of operating mode 19
    SITE_SHOW_NAME_2 = 9,   // mode 20
    SITE_SHOW_NAME_3 = 10,  // mode 24
    SITE_SHOW_NAME_4 = 11,  // mode 25
    SITE_SHOW_NAME_5 = 12,  // mode 26
    SITE_SHOW_NAME_6 = 13,  // music style "Custom Music 1"
    SITE_SHOW_NAME_7 = 14,  // music style "Custom Music 2"
    SITE_PARK_BASE = 15,
    SITE_PARK_BASE_ALT = 16,
};

// The 8-byte marker that precedes (or, for the cash code, starts; for the alternative park
// base, follows) each place.
// clang-format off
inline constexpr std::array<std::array<std::uint8_t, 8>, kSiteCount> kSignature = {{
    {0xC3, 0xC6, 0x87, 0x48, 0x01, 0x00, 0x00, 0xFF},
    {0x00, 0x75, 0x48, 0xE8, 0x6E, 0x23, 0x00, 0x00},
    {0xB3, 0x01, 0xE8, 0x42, 0x3A, 0x02, 0x00, 0x5B},
    {0x18, 0x51, 0x52, 0x8B, 0xD1, 0xC1, 0xEA, 0x05},
    {0x35, 0x5A, 0x3C, 0x7E, 0x19, 0xC1, 0xC0, 0x0D},
    {0x8B, 0xD0, 0x66, 0xD1, 0xE2, 0x66, 0x03, 0xC2},
    {0xB8, 0x00, 0x00, 0x00, 0x02, 0x81, 0x7E, 0x28},
    {0x08, 0xA9, 0x06, 0x01, 0x00, 0x00, 0x00, 0x00},
    {0x6F, 0x74, 0x61, 0x74, 0x69, 0x6F, 0x6E, 0x00},  // otation
    {0x69, 0x61, 0x74, 0x6F, 0x72, 0x73, 0x22, 0x00},  // iators"
    {0x63, 0x68, 0x20, 0x4D, 0x6F, 0x64, 0x65, 0x00},  // ch Mode
    {0x52, 0x69, 0x64, 0x65, 0x72, 0x73, 0x22, 0x00},  // Riders"
    {0x68, 0x61, 0x73, 0x65, 0x72, 0x73, 0x22, 0x00},  // hasers"
    {0x77, 0x20, 0x53, 0x74, 0x79, 0x6C, 0x65, 0x00},  // w Style
    {0x4D, 0x75, 0x73, 0x69, 0x63, 0x20, 0x31, 0x00},  // Music 1
    {0x03, 0x1D, 0x03, 0x02, 0x16, 0x06, 0x00, 0x00},
    {0x00, 0x80, 0x04, 0x00, 0x00, 0x00, 0x01, 0x00},  // the first map element
}};

// Where each place is, per edition (UK, US, German, Dutch); 0 = that edition has no such place
// and no marker for it. The German edition has no show name texts at all.
inline constexpr std::array<std::array<std::uint32_t, 4>, kSiteCount> kSiteAddress = {{
    {0x40104C, 0x40104C, 0x40104C, 0x40104C},
    {0x40F0E2, 0x40F0E2, 0x40F0E2, 0x40F0E2},
    {0x417877, 0x4178AB, 0x4178AB, 0x4178AB},
    {0x41AE81, 0,        0,        0x41AEC0},
    {0x438EA6, 0x43941A, 0,        0x438EE3},
    {0x441E45, 0x4423B9, 0x441E81, 0x441E81},
    {0x570365, 0x5708D9, 0x5703A1, 0x5703A1},
    {0x78D0C4, 0x78D0C4, 0x78D0C4, 0x78D0C4},
    {0x897C35, 0x897C4F, 0,        0},
    {0x897C4F, 0x897C69, 0,        0},
    {0x897C9E, 0x897CB8, 0,        0},
    {0x897CB4, 0x897CCE, 0,        0},
    {0x897CCD, 0x897CE7, 0,        0x898769},
    {0x8A32AA, 0x8A349D, 0,        0},
    {0x8A32B9, 0x8A34AC, 0,        0},
    {0x906FF0, 0x9071E0, 0x909440, 0x908DF0},
    {0x906FF0, 0x9071E0, 0x909440, 0x908DF0},  // the park base; its marker lies 16 bytes on
}};
// clang-format on

// Which occurrence of its marker, counted from the scan start, a place follows (earlier
// occurrences are the game's own look-alike code and texts).
inline constexpr std::array<int, kSiteCount> kOccurrence = {1, 1, 1, 1, 4, 1, 3, 3, 2,
                                                            1, 3, 1, 1, 1, 1, 1, 1};
// Distance from the marker's start to the place: +8 except the cash code (the marker is its
// first 8 bytes) and the alternative park base (marker at park base + 0x10).
inline constexpr int kMarkerToSite = 8;
inline constexpr int kCashMarkerToSite = 0;
inline constexpr int kAltParkMarkerToSite = -16;

// The German edition's cash code lies here, with its own mixing constant, so no marker.
inline constexpr std::uint32_t kGermanCashCode = 0x438EE3;

// Cash update code (12 bytes): xor eax, K; rol eax, 13; sub eax, ebx; jo ...
inline constexpr std::array<std::uint8_t, 12> kCashCode = {0x35, 0x5A, 0x3C, 0x7E, 0x19, 0xC1,
                                                           0xC0, 0x0D, 0x2B, 0xC3, 0x70, 0x51};
inline constexpr std::array<std::uint8_t, 12> kCashCodeGerman = {
    0x35, 0x6B, 0x2D, 0x5E, 0x19, 0xC1, 0xC0, 0x0D, 0x2B, 0xC3, 0x70, 0x51};
// Patched: mov eax, imm32 then seven no-operations, so every update yields imm32.
inline constexpr std::uint8_t kMovEaxImm32 = 0xB8;
inline constexpr std::uint8_t kNop = 0x90;
inline constexpr int kCashCodeSize = 12;
inline constexpr std::int32_t kFrozenCash = 50'000'000;  // tenths of a dollar

// Rating store (6 bytes): mov [0x00AA b3 b2], ax; b2, b3 are the low bytes of the rating's
// absolute address (park base + kParkRating).
inline constexpr std::uint8_t kStoreAxOpcode0 = 0x66;
inline constexpr std::uint8_t kStoreAxOpcode1 = 0xA3;
inline constexpr int kRatingStoreSize = 6;

// Litter: the conditional jump that lets guests drop litter and vomit; 0xEB skips it for good.
inline constexpr std::uint8_t kLitterJumpTaken = 0x74;
inline constexpr std::uint8_t kLitterJumpNever = 0xEB;

// Breakdowns: both code stretches must be no-operations for rides to stop breaking down; the
// 16-bit immediate at the reliability site + 16 is then the reliability rides keep (high byte =
// percent).
inline constexpr int kBreakdownCodeSize = 8;
inline constexpr int kReliabilityCodeSize = 9;
inline constexpr int kReliabilityImmediate = 16;  // 2 bytes

// Scenario lock: 5 bytes at the site and one at + 0x10; the unlocked form starts 90 90 33 C9.
inline constexpr int kScenarioLockSize = 5;
inline constexpr int kScenarioLockSecond = 0x10;
// How the unlocked form starts: two no-operations, then xor ecx, ecx.
inline constexpr std::array<std::uint8_t, 4> kScenarioUnlockedStart = {0x90, 0x90, 0x33, 0xC9};

// Lift hill speed: one byte at the lift speed site + 2; the game's own value is 2.
inline constexpr int kLiftSpeedOffset = 2;
inline constexpr std::uint8_t kDefaultLiftSpeed = 2;

// Height limit table: 85 records of 8 bytes, byte 0 the ride type's height limit.
inline constexpr int kHeightLimitRecords = 85;
inline constexpr int kHeightLimitStride = 8;

// Text table lengths in the game's data: operating modes 0..32, each text zero-terminated and
// laid one after another; the show slots are modes 19, 20, 24, 25, 26.
inline constexpr int kModeCount = 33;
inline constexpr std::array<int, 5> kShowModes = {19, 20, 24, 25, 26};
inline constexpr int kMusicSlotLength = 14;

// The absolute weather refresh value: the trainer writes kWeatherRedraw after changing the
// weather. It lies inside every edition's park block.
inline constexpr std::uint32_t kWeatherRefresh = 0xAAA88C;
inline constexpr std::uint32_t kWeatherRedraw = 0x0069F97F;

// ---------------------------------------------------------------------------------------------
// The park data block, park-relative.

// Date and time.
inline constexpr std::uint32_t kDateCounter = 0x0000;    // u16 months elapsed since March, year 1
inline constexpr std::uint32_t kMonthProgress = 0x0002;  // u16 fraction of the month; wraps = +1
inline constexpr std::uint32_t kTimeHigh = 0x0004;       // u16, cleared with the progress
inline constexpr std::uint32_t kTickCounter = 0x0008;    // u32 game ticks since the park began
inline constexpr int kMonthsPerYear = 8;                 // month index = counter % 8, 0 = March

// Map element list: 8-byte elements from 0x10, at most up to the element at 0x60000, ended by
// an all-zero element. Tiles run by rows (y), then x, each starting with its land element; the
// last element of a tile has the end-of-tile flag.
inline constexpr std::uint32_t kMapElements = 0x10;
inline constexpr std::uint32_t kMapElementsLimit = 0x60007;  // no element starts at or after
inline constexpr int kElementSize = 8;
inline constexpr int kMapSize = 128;  // tiles per side
inline constexpr int kMaxElements =
    (kMapElementsLimit - kMapElements + kElementSize - 1) / kElementSize;

// Element byte 0: bits 2..5 the kind; bits 0..1 direction; bits 6..7 quadrant or variant.
inline constexpr std::uint8_t kElementKindMask = 0x3C;
inline constexpr std::uint8_t KIND_SURFACE = 0x00;
inline constexpr std::uint8_t KIND_PATH = 0x04;
inline constexpr std::uint8_t KIND_TRACK = 0x08;
inline constexpr std::uint8_t KIND_SMALL_SCENERY = 0x0C;
inline constexpr std::uint8_t KIND_ENTRANCE = 0x10;
inline constexpr std::uint8_t KIND_WALL = 0x14;
inline constexpr std::uint8_t KIND_LARGE_SCENERY = 0x18;
inline constexpr std::uint8_t KIND_BANNER = 0x1C;
// Land elements have exactly these type bytes; path elements 0x04..0x07.
inline constexpr std::array<std::uint8_t, 4> kLandTypes = {0x00, 0x01, 0x80, 0x81};
inline constexpr std::uint8_t kFirstPathType = 0x04;
inline constexpr std::uint8_t kLastPathType = 0x07;
inline constexpr std::uint8_t kVacatedElement = 0xFF;  // a slot left by scenery removal

inline constexpr int kElementType = 0;
inline constexpr int kElementFlags = 1;  // 0x80 = last element of its tile
inline constexpr std::uint8_t kEndOfTile = 0x80;
inline constexpr int kElementBaseHeight = 2;
inline constexpr int kElementTopHeight = 3;

// Land (surface) element.
// As the game's saved parks hold it: byte 4 bits 0..4 the raised corners (bit 4 steep), bits
// 5..7 the edge style; byte 5 bits 0..4 the water height, bits 5..7 the terrain style. Type
// byte bit 0 and bit 7 carry one more bit of the terrain and the edge style.
inline constexpr int kLandSlope = 4;  // flattening writes 0
inline constexpr int kLandWater = 5;  // flattening clears the water height
inline constexpr std::uint8_t kSlopeMask = 0x1F;
inline constexpr std::uint8_t kWaterMask = 0x1F;
inline constexpr int kStyleShift = 5;       // edge style / terrain style above the low five bits
inline constexpr int kWaterHeightUnit = 2;  // one step of water height: two of base height
inline constexpr std::uint8_t kPondWater = 0x06;  // over pond land at height 0x0A
inline constexpr int kLandGrass = 6;              // grass length, 0 mown .. kGrassMax
inline constexpr std::uint8_t kGrassMax = 6;
inline constexpr int kLandOwnership = 7;  // 0x20 owned by the park, 0 not
inline constexpr std::uint8_t kOwned = 0x20;

// Path element (byte 0 = 4..7).
inline constexpr int kPathSurface = 4;    // 0x40 = road
inline constexpr int kPathAddition = 5;   // 0 none, 1..7 intact, +7 broken
inline constexpr int kPathBinStatus = 7;  // litter bin: 0xFF empty, counts down as it fills
inline constexpr std::uint8_t ADDITION_LAMP = 1;
inline constexpr std::uint8_t ADDITION_BENCH = 2;
inline constexpr std::uint8_t ADDITION_BIN = 3;
inline constexpr std::uint8_t ADDITION_LAST_INTACT = 7;
inline constexpr std::uint8_t kBrokenAdditionStep = 7;
inline constexpr std::uint8_t kBinEmpty = 0xFF;

// Small scenery element.
inline constexpr int kSceneryObject = 4;   // object number: tree, shrub, flower, other
inline constexpr int kSceneryDryness = 5;  // flowers: 0 watered, rises as they dry
inline constexpr std::uint8_t kFlowerWilted = 0x60;

// Banner element (byte 0 exactly 0x1C).
inline constexpr int kBannerIndex = 4;      // index into the banner table
inline constexpr int kBannerPosition = 5;   // 0..3 on the tile
inline constexpr int kBannerEntryMask = 6;  // 0xFF lets guests through

// Scenery object numbers the park uses (trees, shrubs, flowers as the trainer classes them).
inline constexpr std::array<std::uint8_t, 6> kTreeObjects = {0x00, 0x05, 0x12, 0x2C, 0x80, 0xB5};
inline constexpr std::array<std::uint8_t, 3> kShrubObjects = {0x3B, 0x3D, 0x40};
inline constexpr std::array<std::uint8_t, 4> kFlowerObjects = {0x41, 0x47, 0xAC, 0xC9};
inline constexpr std::array<std::uint8_t, 2> kOtherObjects = {0x2B, 0x39};  // statues, fences
// Every object number of each class, as inclusive ranges: 86 tree values, 6 shrubs, 22 flowers.
struct ObjectRange {
    std::uint8_t first, last;
};
inline constexpr std::array<ObjectRange, 14> kTreeObjectRanges = {{
    {0x00, 0x2A},
    {0x2C, 0x31},
    {0x34, 0x38},
    {0x66, 0x66},
    {0x77, 0x77},
    {0x80, 0x84},
    {0x8B, 0x8D},
    {0x97, 0x99},
    {0x9B, 0x9C},
    {0x9E, 0xA1},
    {0xA3, 0xA7},
    {0xB5, 0xB8},
    {0xD1, 0xD2},
    {0xD4, 0xD5},
}};
inline constexpr std::array<ObjectRange, 1> kShrubObjectRanges = {{{0x3B, 0x40}}};
inline constexpr std::array<ObjectRange, 3> kFlowerObjectRanges = {{
    {0x41, 0x4D},
    {0xAC, 0xB2},
    {0xC9, 0xCA},
}};

// Person table: 5,000 records of 256 bytes.
inline constexpr std::uint32_t kPersons = 0x60014;
inline constexpr int kPersonCount = 5000;
inline constexpr int kPersonStride = 0x100;
inline constexpr int kPersonKind = 0x00;  // 1 person; 0, 2, 3 other kinds; 0xFF empty
inline constexpr std::uint8_t PERSON_KIND_PERSON = 1;
inline constexpr std::uint8_t PERSON_KIND_EMPTY = 0xFF;
inline constexpr int kPersonX = 0x02;      // u8 tile x
inline constexpr int kPersonY = 0x03;      // u8 tile y
inline constexpr int kPersonState = 0x2B;  // 0 walking, 3 on a ride, 6 queuing, 8 waiting to board
inline constexpr std::uint8_t STATE_WALKING = 0;
inline constexpr std::uint8_t STATE_BUYING = 2;
inline constexpr std::uint8_t STATE_ON_RIDE = 3;
inline constexpr std::uint8_t STATE_QUEUING = 6;
inline constexpr std::uint8_t STATE_WAITING = 8;
inline constexpr int kPersonRole = 0x2D;  // animation group: 0, 16+ guest (not 20); 1..11 staff
inline constexpr std::uint8_t ROLE_HANDYMAN = 1;
inline constexpr std::uint8_t ROLE_MECHANIC = 2;
inline constexpr std::uint8_t ROLE_SECURITY = 3;
inline constexpr std::uint8_t ROLE_ENTERTAINER = 4;  // 4..11 costumes
inline constexpr std::uint8_t ROLE_LAST_STAFF = 11;
inline constexpr std::uint8_t ROLE_FIRST_GUEST_GROUP = 16;
inline constexpr std::uint8_t ROLE_NEITHER = 20;  // 12..15 and 20: neither guest nor staff
inline constexpr int kPersonNumber = 0x24;        // u32: the number in the name "Guest 12"
inline constexpr int kPersonRide = 0x2E;          // u8 ride slot the person is heading for
inline constexpr int kPersonEnergy = 0x38;        // pair: current, target
inline constexpr int kPersonHappiness = 0x3A;     // pair: current, target
inline constexpr int kPersonNausea = 0x3C;        // pair: current, target
inline constexpr int kPersonHunger = 0x3E;        // 255 fed, 0 starving
inline constexpr int kPersonThirst = 0x3F;        // 255 quenched
inline constexpr int kPersonBathroom = 0x40;      // 0 no need, 255 desperate
inline constexpr int kPersonMacho = 0x43;         // two bytes: bravery, intensity preference
inline constexpr int kPersonWaiting = 0x7A;       // u32 ticks spent waiting
inline constexpr int kPersonCash = 0xA0;          // s32 tenths of a dollar
inline constexpr int kPersonGoHome = 0xC8;        // 1 = heading for the exit
inline constexpr int kPersonRiot = 0xC9;          // 2 = rioting (with kPersonRiot2 = 9)
inline constexpr int kPersonCombustion = 0xCA;    // 4 = burning
inline constexpr int kPersonRiot2 = 0xF3;
inline constexpr int kPersonLitterTimer = 0xF4;  // u8 ticks until the guest next drops litter
inline constexpr std::uint8_t kRiotValue = 2;
inline constexpr std::uint8_t kRiotValue2 = 9;
inline constexpr std::uint8_t kCombustionValue = 4;

// Park state.
inline constexpr std::uint32_t kCash = 0x198834;                // s32 tenths of a dollar
inline constexpr std::uint32_t kParkFlags = 0x19883C;           // u32: bit 0 open, bit 8 cheat mark
inline constexpr std::uint32_t kParkOpen = 0x19883C;            // its low byte: nonzero = open
inline constexpr std::uint32_t kParkFlagsHigh = 0x19883D;       // bits 8..15; Fix Park clears it
inline constexpr std::uint8_t kCheatMark = 0x01;                // bit 8, in the high byte
inline constexpr std::uint32_t kEntryFee = 0x198840;            // u16 tenths of a dollar
inline constexpr std::uint32_t kAvailableRideTypes = 0x19885C;  // 11 bytes, bit per ride type
inline constexpr std::uint32_t kAvailableVehicles = 0x19887C;   // 12 bytes, bit per vehicle
inline constexpr std::uint32_t kGuestsInPark = 0x198C9C;        // u16
inline constexpr std::uint32_t kParkRating = 0x199108;          // u16 0..999
inline constexpr std::uint32_t kGuestGeneration = 0x199544;  // u16 arrival chance per tick / 65536
inline constexpr std::uint32_t kGuestArrival = 0x199545;     // its high byte (trams write it)
inline constexpr std::uint32_t kScenarioObjective = 0x199550;  // u16; 0x0806 = won
inline constexpr std::uint16_t kScenarioWon = 0x0806;
inline constexpr std::uint32_t kScenarioDeadline = 0x199558;  // u16
inline constexpr std::uint32_t kCampaigns = 0x19955A;         // 6 bytes, one per campaign
inline constexpr int kCampaignCount = 6;
inline constexpr std::uint8_t kCampaignRunning = 0x80;        // set by the game when it starts one
inline constexpr std::uint8_t kCampaignWeeksMask = 0x7F;      // weeks left; 0 = not running
inline constexpr std::uint32_t kRideCount = 0x199C20;         // u16
inline constexpr std::uint32_t kRideCountNegated = 0x199C22;  // u16, -kRideCount
inline constexpr std::uint32_t kWaterColour = 0x199C99;       // 0 blue, nonzero the other colour
inline constexpr std::uint32_t kLitterCount = 0x199CB0;       // u16 litter lying on paths
inline constexpr std::uint32_t kVomitCount = 0x199CB2;        // u16 vomit lying on paths

// Banner table: 100 records of 8 bytes.
inline constexpr std::uint32_t kBanners = 0x19B57C;
inline constexpr int kBannerCount = 100;
inline constexpr int kBannerStride = 8;
inline constexpr int kBannerStyle = 0;    // 0..8; 0xFF free
inline constexpr int kBannerNoEntry = 1;  // 1 no entry, 0 entry
inline constexpr int kBannerX = 2;        // tile
inline constexpr int kBannerY = 3;
inline constexpr std::uint8_t kBannerFree = 0xFF;
inline constexpr int kBannerStyles = 9;

// Custom ride names: 256 slots of 32 bytes, zero-terminated unless full.
inline constexpr std::uint32_t kCustomNames = 0x1A189C;
inline constexpr int kCustomNameCount = 256;
inline constexpr int kCustomNameSize = 32;

// Ride table: 255 records of 0x260 bytes.
inline constexpr std::uint32_t kRides = 0x1A38A0;
inline constexpr int kRideCountMax = 255;
inline constexpr int kRideStride = 0x260;
inline constexpr int kRideType = 0x00;  // 0..84; 0xFF free slot
inline constexpr std::uint8_t kRideFree = 0xFF;
inline constexpr int kRideVehicle = 0x01;
inline constexpr int kRideLifecycle = 0x02;  // u16 flags
inline constexpr std::uint16_t LIFECYCLE_TESTED = 1 << 1;
inline constexpr std::uint16_t LIFECYCLE_BREAKDOWN_PENDING = 1 << 6;
inline constexpr std::uint16_t LIFECYCLE_BROKEN_DOWN = 1 << 7;
inline constexpr std::uint16_t LIFECYCLE_DUE_INSPECTION = 1 << 8;
inline constexpr std::uint16_t LIFECYCLE_EVER_OPENED = 1 << 12;
inline constexpr int kRideMode = 0x04;
inline constexpr int kRideStatus = 0x21;  // 0 closed, 1 open, 2 testing
inline constexpr std::uint8_t RIDE_STATUS_CLOSED = 0;
inline constexpr std::uint8_t RIDE_STATUS_OPEN = 1;
inline constexpr std::uint8_t RIDE_STATUS_TESTING = 2;
inline constexpr int kRideNameSelector = 0x22;  // 1 default name, k = custom name slot k
inline constexpr std::uint8_t kDefaultName = 1;
inline constexpr int kRideNumber = 0x26;
inline constexpr int kRideX = 0x28;  // u8 tile of the station (the overall view)
inline constexpr int kRideY = 0x29;
inline constexpr int kRideRiders = 0x5A;  // u8 x4 guests queuing at each station
inline constexpr int kRideTrains = 0x78;
inline constexpr int kRideCars = 0x79;
inline constexpr int kRideLaunchSpeed = 0x80;       // u8 (+0x81 high byte, 0)
inline constexpr int kRideCustomersPerHour = 0xD4;  // s16
inline constexpr int kRideRunningCostShort = 0xE2;  // s16 tenths
inline constexpr int kRidePrice = 0xE8;             // u16 tenths
inline constexpr int kRideExcitement = 0xF0;        // u16 hundredths
inline constexpr int kRideIntensity = 0xF2;
inline constexpr int kRideNausea = 0xF4;
inline constexpr int kRideSatisfaction = 0xFA;      // u8 percent
inline constexpr int kRideTotalCustomers = 0x100;   // u32
inline constexpr int kRideTotalIncome = 0x104;      // u32 tenths
inline constexpr int kRidePopularity = 0x108;       // u8 percent
inline constexpr int kRideBuildDate = 0x130;        // u16 date counter value
inline constexpr int kRideBreakdownReason = 0x143;  // u8; 0xFF none
inline constexpr std::uint8_t BREAKDOWN_NONE = 0xFF;
inline constexpr int kRideBreakdownReasons = 8;    // 0..7
inline constexpr int kRideReliabilitySub = 0x146;  // u8, below the percent
inline constexpr int kRideReliability = 0x147;     // u8 percent, 100 new
inline constexpr int kRideDowntime = 0x149;        // u8 percent
inline constexpr int kRideInspection = 0x14A;      // u8 interval: 0 every 10 minutes .. 6 never
inline constexpr int kInspectionIntervals = 7;
inline constexpr int kRideLastInspection = 0x14B;  // u8 minutes since the last inspection
inline constexpr int kRideRunningCost = 0x160;     // u32 tenths per month (income per hour slot)
inline constexpr int kRideProfit = 0x164;          // s32 tenths this year
inline constexpr int kRideQueueTime = 0x168;       // u8 x4 minutes

// Ride classes by type, as the trainer groups them.
enum RideClass : int {
    CLASS_NONE = 0,
    CLASS_RIDE = 1,
    CLASS_SHOP = 2,
    CLASS_DINING = 3,
    CLASS_BATHROOM = 4
};
inline constexpr int kRideTypeCount = 85;
inline constexpr int kVehicleCodeCount = 89;  // codes 0..88 have an availability bit

// Weather block: five (current, target) pairs. The game moves current to target when its
// weather period ends and then picks a new target.
inline constexpr std::uint32_t kWeather = 0x1F432E;      // weather kind
inline constexpr std::uint32_t kTemperature = 0x1F4330;  // degrees Celsius
inline constexpr std::uint32_t kThunder = 0x1F4332;      // 0 none, 1 rain, 2 storm
inline constexpr std::uint32_t kGloom = 0x1F4334;        // 0 bright .. 2 dark
inline constexpr std::uint32_t kRain = 0x1F4336;         // 0 none, 1 light, 2 heavy
inline constexpr int kWeatherPairs = 5;
inline constexpr int kPairTarget = 1;
// Weather kinds.
inline constexpr std::uint8_t WEATHER_SUNNY = 0;
inline constexpr std::uint8_t WEATHER_PARTLY_CLOUDY = 1;
inline constexpr std::uint8_t WEATHER_CLOUDY = 2;
inline constexpr std::uint8_t WEATHER_RAIN = 3;
inline constexpr std::uint8_t WEATHER_HEAVY_RAIN = 4;
inline constexpr std::uint8_t WEATHER_THUNDER = 5;
inline constexpr int kWeatherKinds = 6;

// The news list, as the saved-park format has it: 61 records of 0x10C bytes from the message
// slot on. Record 0 is the message now shown (the trainer's slot), records 1..10 the messages
// waiting after it (a record of type 0 ends the queue), records 11..60 the archive of earlier
// messages, oldest first. The message area the trainer clears ends at 0x1F829F.
inline constexpr std::uint32_t kMessageSlot = 0x1F4338;
inline constexpr int kNewsStride = 0x10C;
inline constexpr int kNewsRecords = 61;
inline constexpr int kNewsQueued = 11;  // the shown message and those waiting
inline constexpr std::uint32_t kNewsArchive = kMessageSlot + kNewsStride * kNewsQueued;
inline constexpr int kNewsArchiveCount = kNewsRecords - kNewsQueued;
inline constexpr int kNewsType = 0x000;   // 0 = no record
inline constexpr int kNewsTicks = 0x006;  // u16 ticks the message has been shown
inline constexpr int kNewsText = 0x00C;   // the text with the game's format codes, zero-ended
inline constexpr int kNewsTextSize = 256;
inline constexpr std::uint8_t kNewsTypeText = 8;  // what the trainer and parksim write
// The trainer's one-colour form of the text: a colour code at kMessageColour (the text's first
// byte), then the characters from kMessageText.
inline constexpr int kMessageKind = kNewsType;
inline constexpr int kMessageColour = kNewsText;
inline constexpr int kMessageText = kNewsText + 1;
inline constexpr int kMessageTextSize = 128;
inline constexpr std::uint8_t kMessageLineBreak = 0x05;
inline constexpr std::uint32_t kMessageAreaEnd = 0x1F82A0;  // exclusive
// The game's format codes in its text: line breaks, codes that carry argument bytes after them,
// argument codes (values the game fills in when it formats a text; a stored text has them
// filled) and colour codes.
inline constexpr std::uint8_t kFormatSmallLineBreak = 0x06;
inline constexpr std::uint8_t kFormatMoveX = 0x01;         // + 1 byte
inline constexpr std::uint8_t kFormatPalette = 0x02;       // + 1 byte
inline constexpr std::uint8_t kFormatNewlineXY = 0x11;     // + 2 bytes
inline constexpr std::uint8_t kFormatInlineSprite = 0x17;  // + 4 bytes
inline constexpr std::uint8_t kFirstPrintableByte = 0x20;
inline constexpr std::uint8_t kFirstArgumentCode = 0x7F;
inline constexpr std::uint8_t kFirstColourCode = 0x8E;
inline constexpr std::uint8_t kLastColourCode = 0x9B;
inline constexpr std::uint8_t kLastFormatCode = 0x9F;
// The game's text colour codes, as they lead a message or fill the slot's colour byte.
inline constexpr std::uint8_t kColourWhite = 0x90;
inline constexpr std::uint8_t kColourRed = 0x91;
inline constexpr std::uint8_t kColourGreen = 0x92;
inline constexpr std::uint8_t kColourGold = 0x93;
inline constexpr std::uint8_t kColourBlue = 0x96;
inline constexpr std::uint8_t kColourPurple = 0x97;
inline constexpr std::uint8_t kColourPink = 0x99;
inline constexpr std::uint8_t kColourAqua = 0x9A;
// The colours of the game's own news.
inline constexpr std::uint8_t kNewsColour = kColourWhite;
inline constexpr std::uint8_t kBreakdownNewsColour = kColourRed;
inline constexpr std::uint8_t kObjectiveNewsColour = kColourGreen;
inline constexpr std::uint8_t kDisasterNewsColour = kColourGold;

}  // namespace vextor::sim::layout
