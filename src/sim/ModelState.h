#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/GameLayout.h"
#include "sim/ParkModel.h"
#include "sim/Random.h"

namespace vextor::sim {

// What the running game keeps outside its park block between ticks.
struct ParkModel::State {
    explicit State(std::uint32_t seed) : rng(0x7A11CE00ULL ^ seed) {}

    Random rng;
    std::uint64_t ticks = 0;
    std::int32_t lastCash = 0;
    bool cashKnown = false;
    std::uint32_t lastRefresh = 0;
    int weatherTimer = 0;
    std::vector<std::uint8_t> lastSlot;
    bool slotPending = false;
    NewsItem latest;
    bool scenarioAnnounced = false;
    bool riot = false, combustion = false, epidemic = false;  // already in the news
    int pendingLitter = 0;
    int pendingVandalism = 0;
    int mapCursor = 0;
    int handymanWork = 0;
    int mechanicWork = 0;
    int securityWork = 0;
    std::array<std::uint32_t, layout::kRideCountMax> riders{};
    std::uint32_t lastGuestNumber = layout::kPersonCount;  // arrivals are numbered on from here
};

// The places of the game's own code that the model runs, for an edition (0 = none).
std::uint32_t CodeSite(Edition edition, int site);

// Reading the model's own code bytes; each gives the safe answer when the code is unreadable.
bool CashCodeFrozen(GameMemory& memory, Edition edition, std::int32_t* constant);
bool RatingStoreDisabled(GameMemory& memory, Edition edition);
bool LitterDisabled(GameMemory& memory, Edition edition);
bool RidesReliable(GameMemory& memory, Edition edition, int* reliability);
bool ScenariosUnlocked(GameMemory& memory, Edition edition);
int LiftHillSpeed(GameMemory& memory, Edition edition);

// Element tests as the game makes them.
inline bool IsLand(std::uint8_t type) {
    return std::find(layout::kLandTypes.begin(), layout::kLandTypes.end(), type) !=
           layout::kLandTypes.end();
}
inline bool IsPath(std::uint8_t type) {
    return type >= layout::kFirstPathType && type <= layout::kLastPathType;
}
inline bool IsSmallScenery(std::uint8_t type) {
    return (type & layout::kElementKindMask) == layout::KIND_SMALL_SCENERY;
}
bool IsTree(std::uint8_t object);
bool IsShrubOrFlower(std::uint8_t object);
bool IsFlower(std::uint8_t object);
inline bool IsGuestRecord(const std::uint8_t* p) {
    const std::uint8_t role = p[layout::kPersonRole];
    return p[layout::kPersonKind] == layout::PERSON_KIND_PERSON &&
           (role == 0 || (role >= layout::ROLE_FIRST_GUEST_GROUP && role != layout::ROLE_NEITHER));
}
inline bool IsStaffRecord(const std::uint8_t* p) {
    const std::uint8_t role = p[layout::kPersonRole];
    return p[layout::kPersonKind] == layout::PERSON_KIND_PERSON && role >= 1 &&
           role <= layout::ROLE_LAST_STAFF;
}

// The model's own rules that the tick and the view share.
inline constexpr int kSurgeLiftSpeed = 0x1F;  // a lift hill this fast strains the coasters
inline constexpr std::uint8_t kIllLevel = 0xF0;
// A guest this sick and this desperate is part of an epidemic.
inline bool IsFallingIll(const std::uint8_t* p) {
    return p[layout::kPersonNausea] >= kIllLevel && p[layout::kPersonBathroom] >= kIllLevel;
}

// Rides (RideTick.cpp): the lifecycle's broken-down flag, and one pass over the ride table.
bool RideBrokenDown(const std::uint8_t* ride);
void TickRides(ParkModel::State& s, GameMemory& memory, Edition edition, std::uint8_t* park);
// The crowd part of a snapshot (CrowdSummary.cpp).
void SummariseCrowd(const std::uint8_t* park, CrowdSummary& out);
// Staff this energetic work at the pace Fast Staff gives.
inline constexpr std::uint8_t kFastStaffEnergy = 0xF0;

// The display name of a ride record.
std::string RideName(const std::uint8_t* park, int slot);
// The map's upkeep state, from the element list (UpkeepSummary.cpp).
UpkeepSummary SummariseUpkeep(const std::uint8_t* park);

// The news records (NewsRecords.cpp).
// One record's text as the game shows it: line breaks as newlines, the first colour code as the
// item's colour, other format codes (and their argument bytes) left out. Empty for a record of
// type 0.
NewsItem DecodeNewsRecord(const std::uint8_t* record);
// Files a news item in the archive as the newest one (the oldest goes when it is full); its
// text is Latin-1, newlines become the game's line breaks.
void PushNews(std::uint8_t* park, const std::string& text, std::uint8_t colour);
// Up to `count` items, newest first: the messages waiting behind the shown one, then the
// archive from its newest.
std::vector<NewsItem> RecentNews(const std::uint8_t* park, int count);

}  // namespace vextor::sim
