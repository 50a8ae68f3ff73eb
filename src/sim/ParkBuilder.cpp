/*
 * Fills a zeroed block of memory with a complete park derived from a seed, an edition and a size.
 * One random generator is handed through the rides, the map and the persons in that order, so
 * adding or removing a single draw changes everything drawn after it. The rides come first because
 * their plans tell the map where stations and entrances stand and tell the persons which slots can
 * be ridden. Totals such as the number of guests are taken from the finished records, so they have
 * to be written last.
 */
#include "sim/ParkBuilder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "sim/Bytes.h"
#include "sim/GameLayout.h"
#include "sim/GameTexts.h"
#include "sim/ModelState.h"
#include "sim/Random.h"

namespace vextor::sim {

using namespace layout;

namespace {

using Element = std::array<std::uint8_t, kElementSize>;

// What the later steps need to know of a ride. The position stays 0, 0 until BuildRides has chosen
// all slots and hands out the stations.
struct RidePlan {
    int slot = 0;
    int type = 0;
    int x = 0, y = 0;
};

// One fixed row of the small park. Vehicle, mode, price and status are written over what FillRide
// has put in the slot, so FillRide must run first.
struct SmallRide {
    int slot, type, vehicle, mode, price;
    int customName;  // custom name slot, or -1 for the default name
    bool open, broken;
};

// The modest park: attractions of every class in scattered slots, a few with their own names.
constexpr SmallRide kSmallRides[] = {
    {0, 42, 0, 1, 40, 2, true, false},    {1, 28, 0, 15, 15, -1, true, false},
    {3, 12, 22, 0, 25, -1, true, false},  {4, 36, 0, 15, 1, -1, true, false},
    {6, 18, 8, 8, 10, -1, true, false},   {7, 34, 0, 15, 20, -1, true, false},
    {9, 33, 0, 16, 10, -1, true, false},  {10, 30, 0, 15, 12, -1, true, false},
    {12, 2, 2, 1, 35, 3, false, false},   {13, 37, 0, 16, 15, -1, true, false},
    {15, 32, 0, 15, 30, -1, true, false}, {18, 39, 0, 25, 20, -1, true, false},
    {20, 43, 0, 15, 25, -1, true, false}, {21, 22, 0, 12, 25, -1, true, true},
    {24, 23, 0, 1, 30, 4, true, false},   {27, 45, 0, 15, 28, -1, true, false},
    {30, 35, 0, 15, 0, -1, true, false},  {33, 36, 0, 15, 1, -1, false, false},
    {40, 0, 0, 1, 30, 0, true, false},
};

// In the small park the index is the custom name slot itself. The large park uses entries 2 to 15
// as stems and adds the slot number to them.
constexpr const char* kNameTexts[] = {
    "Old Corkscrew", "",
    "Thunder Run",   "Big Dipper",
    "Splash Canyon", "Mine Train",
    "Sky Wheel",     "Vortex",
    "Tidal Wave",    "Rattlesnake",
    "Comet",         "Jungle Cruise",
    "Cyclone",       "Dragon's Lair",
    "Whirlwind",     "Mamba",
};

// Each type is listed once, so all are equally likely. The large park draws far more rides than
// there are types here, which makes repeats certain and the per-type numbering necessary.
constexpr int kRidePool[] = {0,  1,  2,  3,  4,  5,  12, 14, 18, 20, 21, 22, 23,
                             25, 26, 33, 37, 39, 40, 41, 42, 47, 51, 52, 28, 30,
                             32, 45, 48, 55, 34, 35, 43, 57, 36, 80, 82, 84};

std::uint8_t* Ride(std::uint8_t* park, int slot) {
    return park + kRides + kRideStride * slot;
}

// Cuts the text at the room given and writes no terminator. A shorter text is ended by the zeros
// already in the block, so the target must be zeroed beforehand.
void PutText(std::uint8_t* at, const std::string& text, std::size_t room) {
    std::memcpy(at, text.data(), std::min(text.size(), room));
}

// A custom name slot the park may use: the weather refresh value lies inside some editions'
// name slots, so those stay unused.
bool NameSlotUsable(int slot, std::uint32_t parkBase) {
    // The four bytes of the refresh value and the name slot must not overlap. A slot that starts
    // four bytes after kWeatherRefresh is usable, one that starts three bytes after it is not.
    const std::uint32_t start = parkBase + kCustomNames + kCustomNameSize * slot;
    return kWeatherRefresh + 4 <= start || kWeatherRefresh >= start + kCustomNameSize;
}

// Writes a ride that is open and has its default name; callers then change status, name or
// breakdown. Fields not set here keep their zeros, so the slot must be fresh. The number of draws
// depends on the class and type, so a different type also shifts the values of the rides that
// follow.
void FillRide(std::uint8_t* ride, Random& rng, int type, int number, int dateNow, bool large) {
    const RideClass cls = RideClassOf(type);
    ride[kRideType] = static_cast<std::uint8_t>(type);
    ride[kRideStatus] = 1;
    ride[kRideNameSelector] = kDefaultName;
    ride[kRideNumber] = static_cast<std::uint8_t>(number);
    ride[kRideMode] = cls == CLASS_RIDE ? static_cast<std::uint8_t>(rng.Between(0, 1)) : 15;
    if (cls == CLASS_RIDE) {
        const bool coaster = RideTypeName(type) == "Roller Coaster";
        ride[kRideTrains] = static_cast<std::uint8_t>(coaster ? rng.Between(1, 3) : 1);
        ride[kRideCars] = static_cast<std::uint8_t>(coaster ? rng.Between(4, 8) : 1);
        Put16(ride + kRidePrice, static_cast<std::uint32_t>(rng.Between(10, 50)));
        Put16(ride + kRideExcitement,
              static_cast<std::uint32_t>(coaster ? rng.Between(450, 850) : rng.Between(90, 350)));
        Put16(ride + kRideIntensity,
              static_cast<std::uint32_t>(coaster ? rng.Between(400, 900) : rng.Between(50, 300)));
        Put16(ride + kRideNausea,
              static_cast<std::uint32_t>(coaster ? rng.Between(250, 700) : rng.Between(20, 250)));
        Put32(ride + kRideRunningCost, static_cast<std::uint32_t>(rng.Between(40, 300)));
        ride[kRideSatisfaction] = static_cast<std::uint8_t>(rng.Between(55, 95));
    } else {
        // A bathroom has the fixed price 1 and makes no draw for it.
        Put16(ride + kRidePrice,
              static_cast<std::uint32_t>(cls == CLASS_BATHROOM ? 1 : rng.Between(8, 30)));
        Put32(ride + kRideRunningCost, static_cast<std::uint32_t>(rng.Between(10, 60)));
    }
    switch (type) {
        case 12:
            ride[kRideLaunchSpeed] = 40;
            break;
        case 18:
            ride[kRideLaunchSpeed] = 20;
            break;
        case 42:
            ride[kRideLaunchSpeed] = 90;
            break;
        default:
            break;
    }
    // The reach back is one less than the date BuildParkBlock sets: 41 - 40 and 19 - 18 both leave
    // 1 as the earliest build date. Raising the reach without the date would make it negative.
    Put16(ride + kRideBuildDate,
          static_cast<std::uint32_t>(dateNow - rng.Between(0, large ? 40 : 18)));
    ride[kRideLastInspection] = static_cast<std::uint8_t>(rng.Between(0, 40));
    Put16(ride + kRideLifecycle, LIFECYCLE_TESTED | LIFECYCLE_EVER_OPENED);
    ride[kRideBreakdownReason] = BREAKDOWN_NONE;
    ride[kRideReliability] = static_cast<std::uint8_t>(rng.Between(60, 100));
    ride[kRideDowntime] = static_cast<std::uint8_t>(rng.Between(0, 12));
    ride[kRideInspection] = static_cast<std::uint8_t>(rng.Between(1, 5));
    Put32(ride + kRideTotalCustomers, static_cast<std::uint32_t>(rng.Between(100, 9000)));
    // Income is worked out from the two values just stored so that they agree: 1000 customers at a
    // price of 20 give 20000. The largest product, 9000 times 50, fits easily in 32 bits.
    Put32(ride + kRideTotalIncome, Get32(ride + kRideTotalCustomers) * Get16(ride + kRidePrice));
    // A loss is stored in two's complement, so -2000 becomes 0xFFFFF830.
    Put32(ride + kRideProfit, static_cast<std::uint32_t>(rng.Between(-2000, 30000)));
}

// Adds the broken-down bit and keeps the tested and opened bits. It has to come after FillRide,
// which sets both the lifecycle and the breakdown reason anew.
void BreakDown(std::uint8_t* ride, std::uint8_t reason) {
    Put16(ride + kRideLifecycle, Get16(ride + kRideLifecycle) | LIFECYCLE_BROKEN_DOWN);
    ride[kRideBreakdownReason] = reason;
}

std::vector<RidePlan> BuildRides(std::uint8_t* park, Random& rng, bool large, int dateNow,
                                 std::uint32_t parkBase, std::uint32_t seed) {
    // Type 0 is a real ride type, so a slot left at zero would read as a ride. Every slot is
    // marked free before any is filled.
    for (int slot = 0; slot < kRideCountMax; ++slot) {
        Ride(park, slot)[kRideType] = kRideFree;
    }
    std::vector<RidePlan> plans;
    // Rides built so far of each type. It is raised before use, so the first of a type gets number
    // 1; the two rows of type 36 in the small park become 1 and 2.
    std::array<int, 256> numbers{};
    if (!large) {
        for (const SmallRide& r : kSmallRides) {
            std::uint8_t* ride = Ride(park, r.slot);
            FillRide(ride, rng, r.type, ++numbers[static_cast<std::size_t>(r.type)], dateNow,
                     false);
            ride[kRideVehicle] = static_cast<std::uint8_t>(r.vehicle);
            ride[kRideMode] = static_cast<std::uint8_t>(r.mode);
            Put16(ride + kRidePrice, static_cast<std::uint32_t>(r.price));
            ride[kRideStatus] = r.open ? 1 : 0;
            if (r.broken) {
                BreakDown(ride, 3);
            }
            if (r.customName >= 0) {
                ride[kRideNameSelector] = static_cast<std::uint8_t>(r.customName);
                PutText(park + kCustomNames + kCustomNameSize * r.customName,
                        kNameTexts[r.customName], kCustomNameSize);
            }
            plans.push_back({r.slot, r.type, 0, 0});
        }
    } else {
        // Shuffles all slot numbers, keeps the first 220 and sorts them. The free slots are thus
        // scattered at random, while ride numbers and custom names still rise with the slot.
        std::vector<int> slots(kRideCountMax);
        for (int i = 0; i < kRideCountMax; ++i) {
            slots[static_cast<std::size_t>(i)] = i;
        }
        for (int i = kRideCountMax - 1; i > 0; --i) {
            std::swap(slots[static_cast<std::size_t>(i)],
                      slots[rng.Below(static_cast<std::uint32_t>(i + 1))]);
        }
        slots.resize(220);
        std::sort(slots.begin(), slots.end());
        int nameSlot = 2;
        for (int slot : slots) {
            const int type = kRidePool[rng.Below(std::size(kRidePool))];
            std::uint8_t* ride = Ride(park, slot);
            FillRide(ride, rng, type, ++numbers[static_cast<std::size_t>(type)], dateNow, true);
            ride[kRideStatus] = rng.Percent(90) ? 1 : 0;
            // Only slots of class CLASS_RIDE can break down; the class is tested first, so the
            // others make no draw here.
            if (RideClassOf(type) == CLASS_RIDE && rng.Percent(4)) {
                BreakDown(ride, 2);
            }
            if (rng.Percent(15) && nameSlot < kCustomNameCount) {
                // Steps over slots that the weather refresh value overlaps. The search can run off
                // the end, hence the second test below; the ride then keeps its default name.
                while (nameSlot < kCustomNameCount && !NameSlotUsable(nameSlot, parkBase)) {
                    ++nameSlot;
                }
                if (nameSlot < kCustomNameCount) {
                    ride[kRideNameSelector] = static_cast<std::uint8_t>(nameSlot);
                    // The stem repeats after 14 slots and the number keeps the name unique: slot 2
                    // gives "Splash Canyon 2", slot 13 "Mamba 13" and slot 14 "Thunder Run 14".
                    const std::string name =
                        std::string(kNameTexts[2 + nameSlot % 14]) + " " + std::to_string(nameSlot);
                    PutText(park + kCustomNames + kCustomNameSize * nameSlot, name,
                            kCustomNameSize);
                    ++nameSlot;
                }
            }
            plans.push_back({slot, type, 0, 0});
        }
    }
    // Some seeds leave a slot whose type the game's name table does not know (a park from
    // another build), so the trainer's handling of it can be seen.
    if (seed % kUnknownTypeSeedStep == 0) {
        for (int slot = kUnknownTypeSlot; slot < kRideCountMax; ++slot) {
            if (Ride(park, slot)[kRideType] == kRideFree) {
                std::uint8_t* ride = Ride(park, slot);
                ride[kRideType] = kUnknownRideType;
                ride[kRideNameSelector] = kDefaultName;
                ride[kRideNumber] = 1;
                ride[kRideStatus] = RIDE_STATUS_CLOSED;
                break;
            }
        }
    }
    // Stations on tiles that no path crosses, one ride per spot.
    for (std::size_t i = 0; i < plans.size(); ++i) {
        // Paths run where x or y leaves remainder 4 when divided by 8. Stations have remainder 1
        // or 6 and their entrances, one tile to the right, 2 or 7, so neither meets a path. Ride 0
        // stands at 9, 9 and ride 15 at 17, 17. Ride 196 starts the second round at 14, 9, in the
        // same cell as ride 0 but on its other side.
        const int bx = static_cast<int>(i % 14), by = static_cast<int>((i / 14) % 14);
        const int q = static_cast<int>((i / 196) % 4);
        plans[i].x = 8 * (1 + bx) + ((q & 1) ? 6 : 1);
        plans[i].y = 8 * (1 + by) + ((q & 2) ? 6 : 1);
        std::uint8_t* ride = Ride(park, plans[i].slot);
        ride[kRideX] = static_cast<std::uint8_t>(plans[i].x);
        ride[kRideY] = static_cast<std::uint8_t>(plans[i].y);
    }
    // Both fields must come from the same count. The small park's 19 rides give 19 and, negated in
    // 16 bits, 0xFFED.
    Put16(park + kRideCount, static_cast<std::uint32_t>(plans.size()));
    Put16(park + kRideCountNegated, static_cast<std::uint32_t>(-static_cast<int>(plans.size())));
    return plans;
}

// Writes the map elements tile by tile, row after row, into one continuous list. Each tile is
// gathered in m_tile, starting with its land, and Flush then marks its last element and copies it
// out. The element and banner counters are never reset, so one object serves for a single Build.
class MapWriter {
public:
    MapWriter(std::uint8_t* park, Random& rng, bool large, bool marker)
        : m_park(park), m_rng(rng), m_large(large), m_marker(marker) {}

    void Build(const std::vector<RidePlan>& rides) {
        // Look-up grids from tile to ride slot. Slot 0 is a valid ride, so -1 stands for none. The
        // entrance lies one tile to the right of its station.
        std::vector<int> rideAt(kMapSize * kMapSize, -1);
        std::vector<int> entranceAt(kMapSize * kMapSize, -1);
        for (const RidePlan& r : rides) {
            rideAt[static_cast<std::size_t>(r.y * kMapSize + r.x)] = r.slot;
            entranceAt[static_cast<std::size_t>(r.y * kMapSize + r.x + 1)] = r.slot;
        }
        const int bannerQuota = m_large ? kBannerCount : 12;
        // Banners are spread evenly by counting path tiles: the large park puts them on path tiles
        // 17, 52, 87 and so on, the small one on 115, 345 and so on, until the quota is used up.
        const int bannerStride = m_large ? 35 : 230;
        int pathTiles = 0;
        for (int y = 0; y < kMapSize; ++y) {
            for (int x = 0; x < kMapSize; ++x) {
                const std::size_t tile = static_cast<std::size_t>(y * kMapSize + x);
                // Counts the current tile as well, whose land is not yet in m_count.
                const int tilesLeft = kMapSize * kMapSize - static_cast<int>(tile);
                m_tile.clear();
                const bool edge = x == 0 || y == 0 || x == kMapSize - 1 || y == kMapSize - 1;
                const int margin = m_large ? 1 : 6;
                const bool owned = !edge && x >= margin && y >= margin && x < kMapSize - margin &&
                                   y < kMapSize - margin;
                // The small park has one pond of 10 by 7 tiles. It is kept free of paths and
                // scenery, and at 0x0A it lies below the lowest dry land.
                const bool water = !m_large && x >= 60 && x < 70 && y >= 20 && y < 27;
                // Dry land gets one of the heights 0x0E, 0x10, 0x12 or 0x14. Water makes no draw.
                const std::uint8_t height =
                    static_cast<std::uint8_t>(water ? 0x0A : 0x0E + 2 * m_rng.Below(4));
                Land(x, y, edge, owned, water, height);
                const bool pathTile = owned && !water && (x % 8 == 4 || y % 8 == 4);
                // The order of these cases matters: a station or entrance takes the tile before
                // paths or scenery are considered. The braces fill the element's bytes by
                // position, with the base height third, the top height fourth and the ride slot
                // fifth.
                if (rideAt[tile] >= 0) {
                    m_tile.push_back({static_cast<std::uint8_t>(KIND_TRACK | m_rng.Below(4)), 0,
                                      height, static_cast<std::uint8_t>(height + 4),
                                      static_cast<std::uint8_t>(rideAt[tile]), 1, 0, 0});
                } else if (entranceAt[tile] >= 0) {
                    m_tile.push_back({KIND_ENTRANCE, 0, height,
                                      static_cast<std::uint8_t>(height + 6),
                                      static_cast<std::uint8_t>(entranceAt[tile]), 0, 0, 0});
                } else if (pathTile) {
                    ++pathTiles;
                    Path(height);
                    if (m_banners < bannerQuota && pathTiles % bannerStride == bannerStride / 2) {
                        Banner(x, y, height);
                    }
                    if (m_rng.Percent(3)) {
                        m_tile.push_back({static_cast<std::uint8_t>(KIND_WALL | m_rng.Below(4)), 0,
                                          height, static_cast<std::uint8_t>(height + 4), 0x1A, 0, 0,
                                          0});
                    }
                } else if (owned && !water) {
                    int items = 0;
                    if (m_large) {
                        // Leave room for the land of every tile still to come and the paths among
                        // them.
                        const int budget =
                            kLargeElementTarget - m_count - tilesLeft - tilesLeft / 3;
                        items = std::clamp(m_rng.Between(1, 4), 0, std::max(0, budget));
                    } else {
                        // About 75 percent of these tiles stay bare, 20 percent get one item and 5
                        // percent get two.
                        items = m_rng.Percent(25) ? (m_rng.Percent(20) ? 2 : 1) : 0;
                    }
                    for (int i = 0; i < items; ++i) {
                        Scenery(height);
                    }
                }
                Flush();
            }
        }
        // The all-zero element after the last one is already there: the block starts zeroed.
    }

    int Count() const { return m_count; }

private:
    static constexpr int kLargeElementTarget = 49'000;

    // Adds exactly one element, and must be the first call for a tile: the other elements lie on
    // top of the land, and Flush relies on m_tile not being empty.
    void Land(int x, int y, bool edge, bool owned, bool water, std::uint8_t height) {
        Element land{};
        if (x == 0 && y == 0) {
            // The first element doubles as the game's marker of where its park block begins (a
            // land element at height 4 with grass length 1); without the marker the grass is
            // longer.
            std::copy(kSignature[SITE_PARK_BASE_ALT].begin(), kSignature[SITE_PARK_BASE_ALT].end(),
                      land.begin());
            if (!m_marker) {
                ++land[kLandGrass];
            }
            m_tile.push_back(land);
            return;
        }
        // Mostly the plain land type; now and then one of the other three.
        land[kElementType] =
            (!edge && m_rng.Percent(6)) ? kLandTypes[1 + m_rng.Below(3)] : kLandTypes[0];
        if (edge) {
            land[kElementBaseHeight] = 0x04;
            land[kElementTopHeight] = 0x00;
            // Never grass length 1 on the border: that would spell the park base marker again.
            land[kLandGrass] =
                static_cast<std::uint8_t>(m_rng.Percent(30) ? 0 : m_rng.Between(2, 6));
        } else {
            land[kElementBaseHeight] = height;
            land[kElementTopHeight] = height;
            // The terrain style shares its byte with the water level. That is why the pond value
            // further down is combined with it instead of replacing it.
            const int terrain = m_rng.Percent(90) ? 0 : m_rng.Between(1, 3);
            land[kLandWater] = static_cast<std::uint8_t>(terrain << kStyleShift);
            land[kLandGrass] = static_cast<std::uint8_t>(m_rng.Between(0, kGrassMax));
        }
        // The draw for the percentage is made for water as well, but water always stays flat.
        const std::uint8_t slope =
            m_rng.Percent(10) && !water ? static_cast<std::uint8_t>(m_rng.Between(1, 0x0F)) : 0;
        land[kLandSlope] = slope;
        if (water) {
            land[kLandWater] = static_cast<std::uint8_t>(land[kLandWater] | kPondWater);
        }
        land[kLandOwnership] = owned ? kOwned : 0;
        m_tile.push_back(land);
    }

    void Path(std::uint8_t height) {
        Element path{};
        path[kElementType] =
            static_cast<std::uint8_t>(KIND_PATH | (m_rng.Percent(80) ? 0 : m_rng.Between(1, 3)));
        path[kElementBaseHeight] = height;
        path[kElementTopHeight] = static_cast<std::uint8_t>(height + 2);
        // Out of 100 paths about 45 have no addition, 15 a lamp, 14 a bench, 16 a bin, 4 another
        // intact addition and 6 a broken one. A broken addition is the intact value plus
        // kBrokenAdditionStep.
        const int roll = m_rng.Between(0, 99);
        std::uint8_t addition = 0;
        if (roll < 45) {
            addition = 0;
        } else if (roll < 60) {
            addition = ADDITION_LAMP;
        } else if (roll < 74) {
            addition = ADDITION_BENCH;
        } else if (roll < 90) {
            addition = ADDITION_BIN;
        } else if (roll < 94) {
            addition = static_cast<std::uint8_t>(m_rng.Between(4, 7));
        } else {
            addition = static_cast<std::uint8_t>(m_rng.Between(1, 7) + kBrokenAdditionStep);
        }
        path[kPathAddition] = addition;
        // Broken bins need a fill status as well, so both forms of the bin are tested. Other
        // additions leave the byte at zero.
        if (addition == ADDITION_BIN || addition == ADDITION_BIN + kBrokenAdditionStep) {
            static constexpr std::uint8_t kFill[] = {0xFF, 0xF0, 0xAA, 0x55, 0x10, 0x00};
            path[kPathBinStatus] = kFill[m_rng.Below(6)];
        }
        m_tile.push_back(path);
    }

    // A banner lives in two places, a record in the banner table and an element on the map, tied
    // together by the index. The caller keeps m_banners below its quota, which guards the table's
    // end.
    void Banner(int x, int y, std::uint8_t height) {
        const int index = m_banners++;
        std::uint8_t* record = m_park + kBanners + kBannerStride * index;
        const std::uint8_t position = static_cast<std::uint8_t>(m_rng.Below(4));
        const bool noEntry = m_rng.Percent(40);
        record[kBannerStyle] = static_cast<std::uint8_t>(m_rng.Below(kBannerStyles));
        record[kBannerNoEntry] = noEntry ? 1 : 0;
        record[kBannerX] = static_cast<std::uint8_t>(x);
        record[kBannerY] = static_cast<std::uint8_t>(y);
        // No entry clears the bit of the banner's own side and leaves the rest set: position 2
        // gives 0xFB.
        const std::uint8_t mask = noEntry ? static_cast<std::uint8_t>(~(1u << position)) : 0xFF;
        m_tile.push_back({KIND_BANNER, 0, height, static_cast<std::uint8_t>(height + 6),
                          static_cast<std::uint8_t>(index), position, mask, 0});
    }

    void Scenery(std::uint8_t height) {
        const int roll = m_rng.Between(0, 99);
        std::uint8_t object = 0;
        std::uint8_t dryness = 0;
        int tall = 2;
        // Half of the items are trees, 15 percent shrubs, 27 percent flowers and 8 percent other
        // objects. Only flowers get a dryness; the height of each group decides the element's top.
        if (roll < 50) {
            object = kTreeObjects[m_rng.Below(kTreeObjects.size())];
            tall = m_rng.Between(8, 16);
        } else if (roll < 65) {
            object = kShrubObjects[m_rng.Below(kShrubObjects.size())];
            tall = 4;
        } else if (roll < 92) {
            object = kFlowerObjects[m_rng.Below(kFlowerObjects.size())];
            dryness = static_cast<std::uint8_t>(m_rng.Between(0, 0x40));
        } else {
            object = kOtherObjects[m_rng.Below(kOtherObjects.size())];
            tall = 6;
        }
        // Two independent draws fill the top two bits and the lowest two bits of the type byte
        // around the kind.
        const std::uint8_t type =
            static_cast<std::uint8_t>(KIND_SMALL_SCENERY | (m_rng.Below(4) << 6) | m_rng.Below(4));
        m_tile.push_back(
            {type, 0, height, static_cast<std::uint8_t>(height + tall), object, dryness, 0, 0});
    }

    // The end mark must be set before copying, as it is what separates this tile from the next in
    // the list. m_tile must hold at least one element.
    void Flush() {
        m_tile.back()[kElementFlags] |= kEndOfTile;
        for (const Element& e : m_tile) {
            if (m_count >= kMaxElements - 1) {
                return;  // keep room for the all-zero end element
            }
            std::memcpy(m_park + kMapElements + kElementSize * m_count, e.data(), kElementSize);
            ++m_count;
        }
    }

    std::uint8_t* m_park;
    Random& m_rng;
    bool m_large;
    bool m_marker;
    std::vector<Element> m_tile;
    // Elements written so far, which is also the index of the next one.
    int m_count = 0;
    int m_banners = 0;
};

void BuildPersons(std::uint8_t* park, Random& rng, bool large, const std::vector<RidePlan>& rides) {
    // Marks every record empty first, so that the gaps and the unused tail of the table are not
    // taken for persons.
    for (int k = 0; k < kPersonCount; ++k) {
        park[kPersons + kPersonStride * k + kPersonKind] = PERSON_KIND_EMPTY;
    }
    // Shops and other facilities are left out: nobody can be on them or queue for them.
    std::vector<int> rideSlots;
    for (const RidePlan& r : rides) {
        if (RideClassOf(r.type) == CLASS_RIDE) {
            rideSlots.push_back(r.slot);
        }
    }
    // The groups follow one another in the table: 5000 persons and other records in the large
    // park, 323 in the small one.
    const int guests = large ? 4750 : 300;
    const int staff = large ? 200 : 14;
    const int neither = large ? 25 : 5;
    const int others = large ? 25 : 4;
    const int total = guests + staff + neither + others;
    int record = 0;
    // n counts the records filled and record is the place in the table. A gap moves only the
    // second, so the numbers stored from n stay consecutive. As a gap may step past the end, the
    // bound is tested again inside.
    for (int n = 0; n < total && record < kPersonCount; ++n, ++record) {
        if (!large && rng.Percent(5)) {
            ++record;  // a gap left by a guest who went home
        }
        if (record >= kPersonCount) {
            break;
        }
        std::uint8_t* p = park + kPersons + kPersonStride * record;
        std::memset(p, 0, kPersonStride);
        p[kPersonKind] = PERSON_KIND_PERSON;
        p[kPersonX] = static_cast<std::uint8_t>(rng.Between(8, 118));
        p[kPersonY] = static_cast<std::uint8_t>(rng.Between(8, 118));
        Put32(p + kPersonNumber, static_cast<std::uint32_t>(n + 1));
        if (n < guests) {
            static constexpr std::uint8_t kGroups[] = {16, 17, 18, 19, 21, 24, 30, 40};
            p[kPersonRole] = rng.Percent(60) ? 0 : kGroups[rng.Below(std::size(kGroups))];
            // Out of 100 guests about 5 are buying, 15 on a ride, 12 queuing and 8 waiting; the
            // remaining 60 walk.
            const int roll = rng.Between(0, 99);
            std::uint8_t state = STATE_WALKING;
            if (roll < 5) {
                state = STATE_BUYING;
            } else if (roll < 20) {
                state = STATE_ON_RIDE;
            } else if (roll < 32) {
                state = STATE_QUEUING;
            } else if (roll < 40) {
                state = STATE_WAITING;
            }
            // These three states need a ride to refer to. Without any ride in the park the guest
            // walks instead, while a buying guest keeps the state and has no ride slot set.
            if (state != STATE_WALKING && state != STATE_BUYING && !rideSlots.empty()) {
                p[kPersonRide] = static_cast<std::uint8_t>(
                    rideSlots[rng.Below(static_cast<std::uint32_t>(rideSlots.size()))]);
            } else if (state != STATE_BUYING) {
                state = STATE_WALKING;
            }
            p[kPersonState] = state;
            if (state == STATE_QUEUING || state == STATE_WAITING) {
                Put32(p + kPersonWaiting, static_cast<std::uint32_t>(rng.Between(50, 2500)));
            }
            const std::uint8_t happy = static_cast<std::uint8_t>(rng.Between(40, 250));
            p[kPersonHappiness] = happy;
            // The target is a byte, so it is capped: happiness 250 would give 260 and is stored as
            // 255.
            p[kPersonHappiness + kPairTarget] =
                static_cast<std::uint8_t>(std::min(255, happy + 10));
            p[kPersonEnergy] = static_cast<std::uint8_t>(rng.Between(70, 250));
            p[kPersonEnergy + kPairTarget] = p[kPersonEnergy];
            p[kPersonNausea] = static_cast<std::uint8_t>(rng.Between(0, 90));
            p[kPersonNausea + kPairTarget] = 0;
            p[kPersonHunger] = static_cast<std::uint8_t>(rng.Between(40, 255));
            p[kPersonThirst] = static_cast<std::uint8_t>(rng.Between(40, 255));
            p[kPersonBathroom] = static_cast<std::uint8_t>(rng.Between(0, 180));
            p[kPersonMacho] = static_cast<std::uint8_t>(rng.Between(0, 200));
            p[kPersonMacho + 1] = static_cast<std::uint8_t>(rng.Between(0, 3));
            Put32(p + kPersonCash, static_cast<std::uint32_t>(rng.Between(200, 1500)));
            p[kPersonLitterTimer] = rng.Byte();
        } else if (n < guests + staff) {
            // Roles repeat every seven staff members: three handymen, two mechanics, one security
            // guard and one drawn from the entertainer range. The small park's 14 are exactly two
            // rounds.
            const int s = n - guests;
            std::uint8_t role = ROLE_HANDYMAN;
            if (s % 7 == 1 || s % 7 == 4) {
                role = ROLE_MECHANIC;
            } else if (s % 7 == 5) {
                role = ROLE_SECURITY;
            } else if (s % 7 == 6) {
                role = static_cast<std::uint8_t>(rng.Between(ROLE_ENTERTAINER, ROLE_LAST_STAFF));
            }
            p[kPersonRole] = role;
            p[kPersonEnergy] = static_cast<std::uint8_t>(rng.Between(0x60, 0xA0));
            p[kPersonEnergy + kPairTarget] = p[kPersonEnergy];
            p[kPersonHappiness] = 0x80;
            p[kPersonHappiness + kPairTarget] = 0x80;
        } else if (n < guests + staff + neither) {
            static constexpr std::uint8_t kNeither[] = {ROLE_NEITHER, 12, 13, 14, 15};
            // Goes through the five roles in turn, so the small park has one of each and the large
            // park five.
            p[kPersonRole] = kNeither[(n - guests - staff) % std::size(kNeither)];
        } else {
            // Records of other kinds share the table; their role byte means nothing.
            static constexpr std::uint8_t kKinds[] = {0, 2, 3, 2};
            p[kPersonKind] = kKinds[(n - guests - staff - neither) % 4];
            p[kPersonRole] = 0;
        }
    }
}

// Counts from the records themselves, so the stored total matches the table even if it ran full. A
// guest has role 0 or a role from 16 upwards, except 20; the guest roles in BuildPersons all meet
// this.
int CountGuests(const std::uint8_t* park) {
    int guests = 0;
    for (int k = 0; k < kPersonCount; ++k) {
        const std::uint8_t* p = park + kPersons + kPersonStride * k;
        const std::uint8_t role = p[kPersonRole];
        if (p[kPersonKind] == PERSON_KIND_PERSON && (role == 0 || (role >= 16 && role != 20))) {
            ++guests;
        }
    }
    return guests;
}

}  // namespace

void BuildParkBlock(std::uint8_t* park, const ImageOptions& options) {
    // Seed, edition and size all feed the generator, so the same options give the same park again.
    Random rng(0x9A4C0000ULL ^ (std::uint64_t{options.seed} << 4) ^
               (static_cast<std::uint64_t>(options.edition) << 40) ^
               (options.size == ParkSize::Large ? 0x5A5A000000ULL : 0));
    const bool large = options.size == ParkSize::Large;
    const std::uint32_t parkBase = ParkBaseOf(options.edition);

    // Must be greater than the longest reach back in FillRide, 40 and 18, or build dates would
    // fall below 1.
    const int date = large ? 41 : 19;
    Put16(park + kDateCounter, static_cast<std::uint32_t>(date));
    Put16(park + kMonthProgress, rng.Below(0x10000));

    // Has to precede the map, which takes over records from index 0 upwards; those it does not
    // take stay free.
    for (int i = 0; i < kBannerCount; ++i) {
        park[kBanners + kBannerStride * i + kBannerStyle] = kBannerFree;
    }
    const auto rides = BuildRides(park, rng, large, date, parkBase, options.seed);
    MapWriter map(park, rng, large, options.omittedSignatures.count(SITE_PARK_BASE_ALT) == 0);
    map.Build(rides);
    BuildPersons(park, rng, large, rides);

    // The small park starts with 250,000 to 259,999; only this case makes a draw.
    Put32(park + kCash,
          static_cast<std::uint32_t>(large ? 5'000'000 : 250'000 + rng.Between(0, 9999)));
    Put32(park + kParkFlags, 1);
    Put16(park + kEntryFee, large ? 250 : 100);
    static constexpr std::uint8_t kRideTypesAvailable[] = {0xFF, 0x3F, 0xFF, 0x7B, 0xEF, 0x3F,
                                                           0x1F, 0x00, 0x04, 0x00, 0x00};
    std::memcpy(park + kAvailableRideTypes, kRideTypesAvailable, sizeof kRideTypesAvailable);
    static constexpr std::uint8_t kVehiclesAvailable[] = {0xFF, 0x1F, 0x0F, 0x00, 0x00, 0x03,
                                                          0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    std::memcpy(park + kAvailableVehicles, kVehiclesAvailable, sizeof kVehiclesAvailable);
    // Reads the person table, so it must follow BuildPersons.
    Put16(park + kGuestsInPark, static_cast<std::uint32_t>(CountGuests(park)));
    Put16(park + kParkRating, 620);
    Put16(park + kGuestGeneration, 0x0C40);
    Put16(park + kScenarioObjective, 0x0301);
    Put16(park + kScenarioDeadline, 0x0190);
    park[kCampaigns + 0] = kCampaignRunning | 4;
    park[kCampaigns + 3] = kCampaignRunning | 2;
    park[kWaterColour] = 0;
    Put16(park + kLitterCount, large ? 40 : 5);
    Put16(park + kVomitCount, large ? 6 : 1);

    park[kWeather] = WEATHER_SUNNY;
    park[kWeather + kPairTarget] = WEATHER_PARTLY_CLOUDY;
    park[kTemperature] = 22;
    park[kTemperature + kPairTarget] = 24;

    // The later call is the newer item, so RecentNews lists the welcome first.
    PushNews(park, "The park has been awarded 'Tidiest Park'", kNewsColour);
    PushNews(park, "Welcome to your park!", kNewsColour);
}

}  // namespace vextor::sim
