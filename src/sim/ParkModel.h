#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "sim/MapPicture.h"

namespace vextor::sim {

enum class Edition { UK = 0, US = 1, German = 2, Dutch = 3 };
enum class ParkSize { Small, Large };

struct ImageOptions {
    Edition edition = Edition::UK;
    std::uint32_t seed = 1;
    ParkSize size = ParkSize::Small;
    std::set<int> omittedSignatures;  // address-table entries whose signature is left out
};

// One mapped range of the game's memory. Code is read and execute only in parksim.
struct ImageRegion {
    std::uint32_t base = 0;
    std::vector<std::uint8_t> bytes;
    bool executable = false;
};

struct GameImage {
    std::vector<ImageRegion> regions;  // in address order, not overlapping
    std::uint32_t parkBase = 0;
};

// The game's whole memory image for an edition, the same for the same options.
GameImage BuildGameImage(const ImageOptions& options);
std::uint32_t ParkBaseOf(Edition edition);

// The memory the model runs on: the image mapped at its own addresses in parksim, or an
// in-memory game in tests.
class GameMemory {
public:
    virtual ~GameMemory() = default;
    // The bytes at [address, address + size), or nullptr when that range is not mapped.
    virtual std::uint8_t* At(std::uint32_t address, std::size_t size) = 0;
};

// What the live view shows.
struct RideSummary {
    int slot = 0;
    std::string name;
    std::string kind;  // "ride", "shop", "stall", "bathroom"
    bool open = false;
    bool brokenDown = false;
    int priceTenths = 0;
    int excitement = 0, intensity = 0, nausea = 0;  // hundredths
    int ageMonths = 0;
    int vehicle = 0;   // the vehicle code
    std::string mode;  // the operating mode's text
    int trains = 0, cars = 0;
    int launchSpeed = 0;  // the record's byte
    int inspection = 0;   // interval code: 0 every 10 minutes .. 6 never
    std::string status;   // "Open", "Closed", "Testing", "Broken down"
};
struct NewsItem {
    std::string text;
    std::uint8_t colour = 0;  // the game's colour code
};
// One guest as the view names it, with what it feels and does.
struct NamedGuest {
    std::string name;  // "Guest 12"
    int happiness = 0, hunger = 0, thirst = 0, nausea = 0;
    std::int64_t cashTenths = 0;
    std::string doing;  // "walking", "queuing", ..., "rioting", "on fire", "going home"
};
// The crowd beyond the averages: its troubles, the staff by role, a few named guests.
struct CrowdSummary {
    std::int64_t averageCashTenths = 0;
    int sick = 0, rioting = 0, burning = 0, leaving = 0;
    int handymen = 0, mechanics = 0, security = 0, entertainers = 0;
    int fastStaff = 0;              // staff at the pace Fast Staff gives
    std::vector<NamedGuest> named;  // the first guests of the table
};
// The upkeep state of the map: what the park options of the trainer look after.
struct UpkeepSummary {
    int lawns = 0, longGrass = 0;            // owned land tiles; grass of length 4 or more
    int flowerBeds = 0, dryFlowers = 0;      // flower scenery; dryness 0x30 or more
    int bins = 0, fullBins = 0;              // litter bins (intact); filled past a quarter
    int additions = 0, brokenAdditions = 0;  // path furniture; vandalised
};
struct ParkSnapshot {
    int year = 1, month = 0;  // month 0 = March
    int dayFraction = 0;      // 0..65535 of the month
    std::string weather;
    int temperature = 0;
    std::int64_t cashTenths = 0;
    int rating = 0;
    bool open = false;
    int entryFeeTenths = 0;
    int guests = 0;
    int averageHappiness = 0, averageHunger = 0, averageThirst = 0, averageEnergy = 0;
    int staff = 0;
    std::vector<RideSummary> rides;
    int mapWidth = 128, mapHeight = 128;
    // One character per tile: '.' grass, '#' path, 'T' tree, '*' flower/shrub, 'B' banner,
    // '~' water, ' ' not owned.
    std::vector<std::string> mapRows;
    MapPicture map;                      // what the map view draws, tile by tile
    std::vector<std::string> showNames;  // the game's seven show and film names, as it holds them
    NewsItem latestMessage;
    std::vector<NewsItem> news;  // newest first, a few entries
    bool codeRatingFrozen = false, codeCashFrozen = false, codeNoLitter = false;
    bool disasterRiot = false, disasterCombustion = false, disasterEpidemic = false;
    int litter = 0, vomit = 0;  // lying on the paths
    bool cheatMarked = false;   // the game noticed money it did not make
    bool codeRidesReliable = false, codeScenariosUnlocked = false;
    int liftHillSpeed = 0;
    int campaignsRunning = 0;
    bool waterColourChanged = false;
    int guestGeneration = 0;  // arrival chance per tick, of 65536
    bool scenarioWon = false;
    bool disasterPowerSurge = false;  // lift hills so fast the coasters break down
    CrowdSummary crowd;
    int rideTypesAvailable = 0;  // research: ride types the park may build
    int vehiclesAvailable = 0;   // and vehicle codes
    UpkeepSummary upkeep;
    int scenarioObjective = 0;  // the scenario field as the game holds it
};

// Moves the park on as the game does, one tick at a time, honouring the code patches it finds
// in its own code bytes.
class ParkModel {
public:
    // The rate the game's clock is made for: a month takes about 30 s, a weather spell 30 s.
    static constexpr int kTicksPerSecond = 10;

    ParkModel(GameMemory& memory, Edition edition, std::uint32_t seed);
    ~ParkModel();
    ParkModel(const ParkModel&) = delete;
    ParkModel& operator=(const ParkModel&) = delete;

    void Tick();
    ParkSnapshot Snapshot();

    // The game's bookkeeping outside its memory (defined inside the library).
    struct State;

private:
    GameMemory& m_memory;
    Edition m_edition;
    std::uint32_t m_parkBase;
    State* m_state;
};

}  // namespace vextor::sim
