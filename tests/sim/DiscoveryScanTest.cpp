// The trainer's signature scan, written out plainly, must find in the simulated game exactly the
// addresses the trainer's table gives as the edition's defaults.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "gamelink/AddressTable.h"
#include "platform/MemoryProcessHost.h"
#include "sim/HostMemory.h"
#include "sim/ParkModel.h"

namespace vextor::sim {
namespace {

// Performs a block-by-block signature search over a simulated game and compares each find with the
// address table's defaults for that edition. Every Scan() loads a new host, optionally with some
// signatures left out of the image, and passes it to ReferenceScan. Entries are sought in table
// order, and a result of 0 means not found. The parameterised tests repeat this for several
// combinations of edition, park size and seed.
constexpr std::uint32_t kStart = 0x400000;
constexpr std::uint32_t kEnd = 0x90B000;
constexpr std::size_t kBlock = 496;
// Seven bytes less than a block, so an 8-byte signature cut by the end of one block lies whole in
// the next.
constexpr std::uint32_t kStep = 489;

// Block reads through the host as the trainer makes them, counting occurrences in place.
std::array<std::uint32_t, kAddressEntryCount> ReferenceScan(MemoryProcessHost& host) {
    // A copy of the table, because the search counts its occurrences down.
    auto table = PristineAddressTable();
    std::array<std::uint32_t, kAddressEntryCount> found{};
    const ProcessHandle process = host.OpenProcess(4242);
    int next = 0;
    std::uint32_t position = kStart;
    std::vector<std::uint8_t> block(kBlock);
    while (next < kAddressEntryCount && position < kEnd) {
        if (!host.Read(process, position, block.data(), kBlock)) {
            position += kStep;
            continue;
        }
        bool hit = false;
        // k runs from 0 to 488, which is 489 start positions and equals kStep. Successive blocks
        // therefore test each position once and count no occurrence twice.
        for (std::uint32_t k = 0; k + 8 <= kBlock && !hit; ++k) {
            // Entries before next are finished or passed over. When a later entry is found first,
            // the skipped ones keep 0 and are not sought again.
            for (int i = next; i < kAddressEntryCount; ++i) {
                if (std::memcmp(block.data() + k, table[i].signature.data(), 8) != 0) {
                    continue;
                }
                if (--table[i].occurrences != 0) {
                    continue;
                }
                const std::uint32_t at = position + k;
                // Most finds are the address just after the 8-byte signature. The cash update
                // entry is the signature's own address, and the alternative marker is taken back
                // 16 bytes to the park base.
                found[i] = i == ENTRY_CASH_UPDATE_CODE ? at
                           : i == ENTRY_PARK_BASE_ALT  ? at - 16
                                                       : at + 8;
                next = i + 1;
                // Reading resumes at the hit rather than a full step on, so a following entry
                // close behind it is not missed; positions before the hit are not counted again.
                position = at;
                hit = true;
                break;
            }
        }
        if (!hit) {
            position += kStep;
        }
    }
    host.Close(process);
    return found;
}

std::array<std::uint32_t, kAddressEntryCount> ExpectedFinds(Edition edition) {
    std::array<std::uint32_t, kAddressEntryCount> expected{};
    for (int i = 0; i < kAddressEntryCount; ++i) {
        // An entry whose default is 0 for this edition must stay unfound, since 0 is also what the
        // scan leaves there.
        expected[i] = PristineAddressTable()[i].defaults[static_cast<std::size_t>(edition)];
    }
    // The alternative marker lies 16 bytes past the park base, so its find is the park base.
    expected[ENTRY_PARK_BASE_ALT] = ParkBaseOf(edition);
    return expected;
}

struct ScanCase {
    Edition edition;
    ParkSize size;
    std::uint32_t seed;
};

// GoogleTest needs unique, alphanumeric names. The seed is not part of the name, so two cases with
// the same edition and size would clash. The names are indexed by the Edition value and must keep
// its order.
std::string CaseName(const ::testing::TestParamInfo<ScanCase>& info) {
    static const char* const kNames[] = {"UK", "US", "German", "Dutch"};
    return std::string(kNames[static_cast<int>(info.param.edition)]) +
           (info.param.size == ParkSize::Large ? "Large" : "Small");
}

class DiscoveryScan : public ::testing::TestWithParam<ScanCase> {
protected:
    std::array<std::uint32_t, kAddressEntryCount> Scan(std::set<int> omitted = {}) {
        MemoryProcessHost host;
        ImageOptions options;
        options.edition = GetParam().edition;
        options.size = GetParam().size;
        options.seed = GetParam().seed;
        options.omittedSignatures = std::move(omitted);
        // Loading must come after all options are set, as the image is built from them.
        LoadGame(host, options);
        return ReferenceScan(host);
    }
};

TEST_P(DiscoveryScan, FindsEveryDefaultOfTheEdition) {
    const auto found = Scan();
    const auto expected = ExpectedFinds(GetParam().edition);
    for (int i = 0; i < kAddressEntryCount; ++i) {
        EXPECT_EQ(found[i], expected[i]) << "entry " << i;
    }
    EXPECT_EQ(found[ENTRY_PARK_BASE], ParkBaseOf(GetParam().edition));
}

TEST_P(DiscoveryScan, AlternativeMarkerStandsInWhenTheParkBaseMarkerIsMissing) {
    const auto found = Scan({ENTRY_PARK_BASE});
    EXPECT_EQ(found[ENTRY_PARK_BASE], 0u);
    // The alternative marker alone still leads to the same park base, through its own entry.
    EXPECT_EQ(found[ENTRY_PARK_BASE_ALT], ParkBaseOf(GetParam().edition));
    EXPECT_EQ(found[ENTRY_HEIGHT_LIMIT_TABLE], 0x78D0C4u);  // the earlier finds are untouched
}

TEST_P(DiscoveryScan, NeitherParkBaseIsFoundWithoutBothMarkers) {
    const auto found = Scan({ENTRY_PARK_BASE, ENTRY_PARK_BASE_ALT});
    EXPECT_EQ(found[ENTRY_PARK_BASE], 0u);
    EXPECT_EQ(found[ENTRY_PARK_BASE_ALT], 0u);
    EXPECT_EQ(found[ENTRY_BREAKDOWN_CODE], 0x40104Cu);
}

TEST_P(DiscoveryScan, AnOmittedCodeMarkerLeavesOnlyThatEntryUnfound) {
    const auto found = Scan({ENTRY_LIFT_SPEED_CODE});
    auto expected = ExpectedFinds(GetParam().edition);
    expected[ENTRY_LIFT_SPEED_CODE] = 0;
    // Comparing the whole array shows that the gap disturbs neither earlier nor later entries: the
    // search tries every entry from next on, so the following one is still matched.
    EXPECT_EQ(found, expected);
}

INSTANTIATE_TEST_SUITE_P(Editions, DiscoveryScan,
                         ::testing::Values(ScanCase{Edition::UK, ParkSize::Small, 1},
                                           ScanCase{Edition::US, ParkSize::Small, 2},
                                           ScanCase{Edition::German, ParkSize::Small, 3},
                                           ScanCase{Edition::Dutch, ParkSize::Small, 4},
                                           ScanCase{Edition::UK, ParkSize::Large, 5},
                                           ScanCase{Edition::Dutch, ParkSize::Large, 77}),
                         CaseName);

}  // namespace
}  // namespace vextor::sim
