/*
 * Turns the park data block in the model's memory into a ParkSnapshot of plain numbers, words and
 * lists. Snapshot resolves the block once and reads everything held in it through that one
 * pointer: the single fields, then the people, the rides and the map elements. The helpers above
 * it turn codes, bit tables and map elements into text and counts. Show names and the state of the
 * code patches are looked up through the memory object instead, by edition. When the block can't
 * be resolved, the snapshot carries the latest message and nothing else.
 */
#include <algorithm>
#include <array>
#include <cstring>

#include "sim/Bytes.h"
#include "sim/GameTexts.h"
#include "sim/MapPicture.h"
#include "sim/ModelState.h"
#include "sim/ParkModel.h"

namespace vextor::sim {

using namespace layout;

namespace {

constexpr int kNewsShown = 8;
constexpr int kShowSlotCount = 7;
// Both the number of bytes requested from memory for a name and the most that is read from it.
constexpr std::size_t kShowNameMax = 32;

// The weather code is the index into the table, so the order of the names matters. A code outside
// it keeps its number: 9 gives "Unknown (9)".
std::string WeatherName(int kind) {
    static constexpr std::array<const char*, kWeatherKinds> kNames = {
        "Sunny", "Partly Cloudy", "Cloudy", "Rain", "Heavy Rain", "Thunderstorm"};
    if (kind >= 0 && kind < kWeatherKinds) {
        return kNames[static_cast<std::size_t>(kind)];
    }
    return "Unknown (" + std::to_string(kind) + ")";
}

// Bits are numbered from the low end of each byte: i = 10 tests bit 2 of byte 1.
int CountBits(const std::uint8_t* bits, int count) {
    int n = 0;
    for (int i = 0; i < count; ++i) {
        n += (bits[i / 8] >> (i % 8)) & 1;
    }
    return n;
}

// CLASS_NONE would also come out as "ride", so the caller has to skip such slots first.
std::string KindName(RideClass cls) {
    switch (cls) {
        case CLASS_SHOP:
            return "shop";
        case CLASS_DINING:
            return "stall";
        case CLASS_BATHROOM:
            return "bathroom";
        default:
            return "ride";
    }
}

// One character per tile, the most notable thing on it winning.
char TileChar(char current, const std::uint8_t* e) {
    // The position in this string is the rank: blank 0, land 1, water 2, up to path 5 and banner
    // 6.
    static constexpr char kOrder[] = " .~*T#B";
    auto rank = [](char c) { return static_cast<int>(std::string_view(kOrder).find(c)); };
    const std::uint8_t type = e[kElementType];
    char c = current;
    // Land sets the tile's base character and discards what was gathered before it, so the result
    // depends on land coming ahead of the things that stand on it.
    if (IsLand(type)) {
        c = (e[kLandOwnership] & kOwned) == 0 ? ' ' : (UnderWater(e) ? '~' : '.');
        return c;
    }
    // A blank means land not owned, or no land seen yet on this tile; nothing standing there is
    // shown.
    if (current == ' ') {
        return current;
    }
    char candidate = current;
    if (type == KIND_BANNER) {
        candidate = 'B';
    } else if (IsPath(type)) {
        candidate = '#';
    } else if (IsSmallScenery(type)) {
        candidate =
            IsTree(e[kSceneryObject]) ? 'T' : (IsShrubOrFlower(e[kSceneryObject]) ? '*' : current);
    }
    // With 'T' current, a shrub (rank 3 against 4) changes nothing, while a path (rank 5) replaces
    // the tree.
    return rank(candidate) > rank(c) ? candidate : c;
}

// Elements carry no position here: the tile is known only by counting end-of-tile flags from the
// start of the list, so one flag missed would shift every later tile.
void MapRows(const std::uint8_t* park, ParkSnapshot& out) {
    out.mapRows.assign(kMapSize, std::string(kMapSize, ' '));
    int tile = 0;
    char c = ' ';
    for (int index = 0; index < kMaxElements && tile < kMapSize * kMapSize; ++index) {
        const std::uint8_t* e = park + kMapElements + kElementSize * index;
        // Eight zero bytes mark the end of the list in use.
        if (Get32(e) == 0 && Get32(e + 4) == 0) {
            break;
        }
        // A vacated element draws nothing, but its end-of-tile flag below still counts, or the
        // tiles after it would slip by one.
        if (e[kElementType] != kVacatedElement) {
            c = TileChar(c, e);
        }
        if ((e[kElementFlags] & kEndOfTile) != 0) {
            // Tiles run row by row: tile kMapSize + 3 is row 1, column 3.
            out.mapRows[static_cast<std::size_t>(tile / kMapSize)]
                       [static_cast<std::size_t>(tile % kMapSize)] = c;
            ++tile;
            c = ' ';
        }
    }
}

}  // namespace

ParkSnapshot ParkModel::Snapshot() {
    ParkSnapshot out;
    out.latestMessage = m_state->latest;
    const std::uint8_t* park = m_memory.At(m_parkBase, kParkBlockSize);
    if (park == nullptr) {
        return out;
    }
    // The date counts months from 0. Years are shown from 1 and months stay zero-based, so a date
    // equal to kMonthsPerYear is year 2, month 0.
    const int date = Get16(park + kDateCounter);
    out.year = date / kMonthsPerYear + 1;
    out.month = date % kMonthsPerYear;
    out.dayFraction = Get16(park + kMonthProgress);
    out.weather = WeatherName(park[kWeather]);
    out.temperature = park[kTemperature];
    // Read as signed so that a debt stays negative: 0xFFFFFFF6 is -10 tenths.
    out.cashTenths = static_cast<std::int32_t>(Get32(park + kCash));
    out.rating = Get16(park + kParkRating);
    out.open = park[kParkOpen] != 0;
    out.entryFeeTenths = Get16(park + kEntryFee);
    out.cheatMarked = (park[kParkFlagsHigh] & kCheatMark) != 0;
    out.litter = Get16(park + kLitterCount);
    out.vomit = Get16(park + kVomitCount);
    out.waterColourChanged = park[kWaterColour] != 0;
    out.guestGeneration = Get16(park + kGuestGeneration);
    out.scenarioWon = Get16(park + kScenarioObjective) == kScenarioWon;
    for (int i = 0; i < kCampaignCount; ++i) {
        out.campaignsRunning += park[kCampaigns + i] != 0 ? 1 : 0;
    }

    // Sums over guest records only, so that out.guests is the right divisor afterwards.
    long happiness = 0, hunger = 0, thirst = 0, energy = 0;
    for (int k = 0; k < kPersonCount; ++k) {
        const std::uint8_t* p = park + kPersons + kPersonStride * k;
        if (IsGuestRecord(p)) {
            ++out.guests;
            happiness += p[kPersonHappiness];
            hunger += p[kPersonHunger];
            thirst += p[kPersonThirst];
            energy += p[kPersonEnergy];
            // The disaster flags are gathered with |=, so one affected guest is enough and later
            // guests can't clear them.
            out.disasterRiot |= p[kPersonRiot] == kRiotValue || p[kPersonRiot2] == kRiotValue2;
            out.disasterCombustion |= p[kPersonCombustion] == kCombustionValue;
            out.disasterEpidemic |= IsFallingIll(p);
        } else if (IsStaffRecord(p)) {
            ++out.staff;
        }
    }
    // An empty park would divide by zero; its averages keep their initial values. The division
    // drops fractions.
    if (out.guests > 0) {
        out.averageHappiness = static_cast<int>(happiness / out.guests);
        out.averageHunger = static_cast<int>(hunger / out.guests);
        out.averageThirst = static_cast<int>(thirst / out.guests);
        out.averageEnergy = static_cast<int>(energy / out.guests);
    }

    SummariseCrowd(park, out.crowd);

    for (int slot = 0; slot < kRideCountMax; ++slot) {
        const std::uint8_t* ride = park + kRides + kRideStride * slot;
        const RideClass cls = RideClassOf(ride[kRideType]);
        // Unused slots are left out, so a position in out.rides is not a slot number; r.slot keeps
        // that.
        if (ride[kRideType] == kRideFree || cls == CLASS_NONE) {
            continue;
        }
        RideSummary r;
        r.slot = slot;
        r.name = RideName(park, slot);
        r.kind = KindName(cls);
        // True for any status but zero; r.status below gives the finer word.
        r.open = ride[kRideStatus] != 0;
        r.brokenDown = RideBrokenDown(ride);
        r.priceTenths = Get16(ride + kRidePrice);
        r.excitement = Get16(ride + kRideExcitement);
        r.intensity = Get16(ride + kRideIntensity);
        r.nausea = Get16(ride + kRideNausea);
        r.vehicle = ride[kRideVehicle];
        const auto& modes = ModeTexts(m_edition);
        // A mode code past the edition's table is shown by number, such as "Mode 40", instead of
        // reading beyond the table.
        r.mode = ride[kRideMode] < modes.size() ? modes[ride[kRideMode]]
                                                : "Mode " + std::to_string(ride[kRideMode]);
        r.trains = ride[kRideTrains];
        r.cars = ride[kRideCars];
        r.launchSpeed = ride[kRideLaunchSpeed];
        r.inspection = ride[kRideInspection];
        // A breakdown takes precedence over whatever the status byte says.
        r.status = r.brokenDown                               ? "Broken down"
                   : ride[kRideStatus] == RIDE_STATUS_OPEN    ? "Open"
                   : ride[kRideStatus] == RIDE_STATUS_TESTING ? "Testing"
                                                              : "Closed";
        // The difference wraps to 16 bits and is then read as signed, so a build date before month
        // 0 still works: date 5 and build date 65534 (-2) give 7 months.
        r.ageMonths = static_cast<std::int16_t>(
            static_cast<std::uint16_t>(date - Get16(ride + kRideBuildDate)));
        out.rides.push_back(std::move(r));
    }

    MapRows(park, out);
    out.rideTypesAvailable = CountBits(park + kAvailableRideTypes, kRideTypeCount);
    out.vehiclesAvailable = CountBits(park + kAvailableVehicles, kVehicleCodeCount);
    out.map = MapPictureOf(park);
    for (int k = 0; k < kShowSlotCount; ++k) {
        // An address of 0 means there is no such name to read in this edition. Skipped names leave
        // no gap, so showNames can be shorter than kShowSlotCount.
        const std::uint32_t address =
            kSiteAddress[SITE_SHOW_NAME_1 + k][static_cast<std::size_t>(m_edition)];
        const char* text = address == 0
                               ? nullptr
                               : reinterpret_cast<const char*>(m_memory.At(address, kShowNameMax));
        if (text != nullptr) {
            // The length is bounded because a name may fill all 32 bytes without a terminating
            // zero.
            out.showNames.emplace_back(text, strnlen(text, kShowNameMax));
        }
    }

    out.news = RecentNews(park, kNewsShown);
    out.upkeep = SummariseUpkeep(park);
    out.scenarioObjective = Get16(park + kScenarioObjective);

    // These two only receive the values the checks report; the snapshot keeps just their yes or
    // no.
    std::int32_t constant = 0;
    int reliability = 0;
    out.codeCashFrozen = CashCodeFrozen(m_memory, m_edition, &constant);
    out.codeRatingFrozen = RatingStoreDisabled(m_memory, m_edition);
    out.codeNoLitter = LitterDisabled(m_memory, m_edition);
    out.codeRidesReliable = RidesReliable(m_memory, m_edition, &reliability);
    out.codeScenariosUnlocked = ScenariosUnlocked(m_memory, m_edition);
    out.liftHillSpeed = LiftHillSpeed(m_memory, m_edition);
    // The same limit at which TickRides adds extra wear to roller coasters.
    out.disasterPowerSurge = out.liftHillSpeed >= kSurgeLiftSpeed;
    return out;
}

}  // namespace vextor::sim
