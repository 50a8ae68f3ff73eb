#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "gamelink/AddressTable.h"
#include "gamelink/Discovery.h"
#include "gamelink/DiscoveryImages.h"
#include "platform/MemoryProcessHost.h"
#include "sim/HostMemory.h"
#include "sim/ParkModel.h"

// The program's scan against the plain block-by-block scan: same finds, counts and fills for
// every memory image, whatever its readable ranges.

namespace vextor {
namespace {

using testing::EditionImage;
using testing::ScanImage;

struct ScanOutcome {
    int next = 0;
    AddressTableRows table{};
    std::size_t failedReads = 0;
};

ScanOutcome RunScan(MemoryProcessHost& host, AddressTableRows table, bool reference,
                    std::int16_t edition) {
    const ProcessHandle process = host.OpenProcess(4242);
    ScanOutcome out;
    const MemoryReader read = [&](std::uint32_t address, void* buffer, std::size_t size) {
        const bool ok = host.Read(process, address, buffer, size);
        out.failedReads += !ok;
        return ok;
    };
    out.next = reference ? ScanAddressesReference(read, table) : ScanAddresses(read, table);
    host.Close(process);
    host.ClearTransfers();
    FillMissingAddresses(table, [edition] { return edition; });
    out.table = table;
    return out;
}

struct Coverage {
    int found = 0;  // entries the scan located
    std::size_t failedReads = 0;
};

// Compares both scans; gives what the plain scan met.
Coverage ExpectSameOutcome(MemoryProcessHost& host, const AddressTableRows& table,
                           std::int16_t edition, const std::string& label) {
    const ScanOutcome reference = RunScan(host, table, true, edition);
    const ScanOutcome fast = RunScan(host, table, false, edition);
    EXPECT_EQ(fast.next, reference.next) << label;
    for (int i = 0; i < kAddressEntryCount; ++i) {
        EXPECT_EQ(fast.table[i].address, reference.table[i].address) << label << " entry " << i;
        EXPECT_EQ(fast.table[i].occurrences, reference.table[i].occurrences)
            << label << " entry " << i;
    }
    Coverage coverage;
    for (int i = 0; i < kAddressEntryCount; ++i) {
        coverage.found += reference.table[i].occurrences == 0;
    }
    coverage.failedReads = reference.failedReads;
    return coverage;
}

TEST(ScanDifferential, ParksimEditionsAgree) {
    for (int edition = 0; edition < kGameVersionCount; ++edition) {
        for (bool cashFrozen : {false, true}) {
            MemoryProcessHost host;
            sim::ImageOptions options;
            options.edition = static_cast<sim::Edition>(edition);
            options.seed = 7;
            options.cashFrozen = cashFrozen;
            sim::LoadGame(host, options);
            const Coverage coverage = ExpectSameOutcome(
                host, PristineAddressTable(), GAME_UK,
                "parksim edition " + std::to_string(edition) + (cashFrozen ? ", cash frozen" : ""));
            EXPECT_GE(coverage.found, 8);
        }
    }
}

TEST(ScanDifferential, EditionLayoutsAgree) {
    for (int edition = 0; edition < kGameVersionCount; ++edition) {
        MemoryProcessHost host;
        host.AddRegion(ScanImage::kBase, EditionImage(edition).bytes);
        const Coverage coverage = ExpectSameOutcome(host, PristineAddressTable(), GAME_UK,
                                                    "edition " + std::to_string(edition));
        EXPECT_GE(coverage.found, 8);
    }
}

// Seeded random games: readable ranges with holes, backgrounds built from signature bytes so
// partial matches abound, signatures planted around block and read-piece boundaries and over
// each other, and tables with changed occurrence counts and shared signatures.
class RandomGame {
public:
    explicit RandomGame(std::uint32_t seed) : m_rng(seed) {}

    // `dense`: one readable range over the whole scan, as a real game has (the plain scan of
    // such a game is slow, so few of them); else scattered small ranges.
    void Build(MemoryProcessHost& host, AddressTableRows& table, bool dense) {
        table = PristineAddressTable();
        RandomiseTable(table);
        if (dense) {
            AddRegion(host, kScanStart, kScanReadLimit - kScanStart + Pick(0, 64));
        } else {
            const int regions = Pick(2, 12);
            for (int r = 0; r < regions; ++r) {
                const std::uint32_t size = Chance(8) ? Pick(1 << 17, 3 << 17) : Pick(600, 40000);
                AddRegion(host, Pick(kScanStart - 1000, kScanReadLimit + 100), size);
            }
        }
        const int holes = Pick(0, 4);
        for (int h = 0; h < holes && !m_ranges.empty(); ++h) {
            const auto& [base, size] = m_ranges[Pick(0, m_ranges.size() - 1)];
            const std::uint32_t at = base + Pick(0, size - 1);
            const std::uint32_t length = Pick(1, 20000);
            host.MakeUnreadable(at, length);
            m_marks.push_back(at);
            m_marks.push_back(at + length);
        }
        if (!m_ranges.empty()) {
            PlantSignatures(host, table);
        }
    }

private:
    std::uint32_t Pick(std::uint64_t low, std::uint64_t high) {
        return static_cast<std::uint32_t>(
            std::uniform_int_distribution<std::uint64_t>(low, high)(m_rng));
    }
    bool Chance(int oneIn) { return Pick(1, oneIn) == 1; }

    void RandomiseTable(AddressTableRows& table) {
        for (auto& entry : table) {
            entry.occurrences = static_cast<std::uint16_t>(Pick(1, 4));
        }
        if (Chance(2)) {
            // A later entry sharing an earlier one's signature: the window of a find is
            // compared again, for the later entries only, at the next block's offset 0.
            const int earlier = Pick(0, kAddressEntryCount - 2);
            const int later = Pick(earlier + 1, kAddressEntryCount - 1);
            table[later].signature = table[earlier].signature;
        }
        if (Chance(2)) {
            // Signatures alike but for their last byte.
            const int a = Pick(0, kAddressEntryCount - 1);
            const int b = Pick(0, kAddressEntryCount - 1);
            table[b].signature = table[a].signature;
            table[b].signature[7] ^= static_cast<std::uint8_t>(Pick(1, 255));
        }
    }

    void AddRegion(MemoryProcessHost& host, std::uint32_t base, std::uint32_t size) {
        for (const auto& [otherBase, otherSize] : m_ranges) {
            if (base < otherBase + otherSize && otherBase < base + size) {
                return;  // keep regions apart
            }
        }
        std::vector<std::uint8_t> bytes(size);
        const auto& signatures = PristineAddressTable();
        const int style = Pick(0, 2);
        for (auto& b : bytes) {
            if (style == 0) {
                b = 0;
            } else if (style == 1) {
                b = static_cast<std::uint8_t>(Pick(0, 255));
            } else {
                // Bytes of the signatures themselves, so many windows start like one.
                b = signatures[Pick(0, kAddressEntryCount - 1)].signature[Pick(0, 7)];
            }
        }
        host.AddRegion(base, std::move(bytes));
        m_ranges.emplace_back(base, size);
        m_marks.push_back(base);
        m_marks.push_back(base + size);
        for (std::uint32_t piece : {1u << 14, 1u << 17, 1u << 20}) {
            m_marks.push_back(base + piece);
        }
    }

    // A position for a signature inside a readable range: near a block boundary of the
    // find-free block sequence, near a region, piece or hole edge, just over the previous
    // plant, or anywhere in the range.
    std::uint32_t PlantPosition() {
        const auto& [base, size] = m_ranges[Pick(0, m_ranges.size() - 1)];
        const std::uint32_t anywhere = base + Pick(0, size - 1);
        switch (Pick(0, 3)) {
            case 0:
                return anywhere - (anywhere - kScanStart) % kScanStep + Pick(0, 16) - 8;
            case 1:
                return m_marks[Pick(0, m_marks.size() - 1)] + Pick(0, 16) - 8;
            case 2:
                if (m_lastPlant != 0) {
                    return m_lastPlant + Pick(1, 7);
                }
                [[fallthrough]];
            default:
                return anywhere;
        }
    }

    // Copies of each entry's signature; in half the games the copies are laid out in table
    // order, as in a real game, so that many entries are found.
    void PlantSignatures(MemoryProcessHost& host, const AddressTableRows& table) {
        std::vector<int> entries;
        for (int entry = 0; entry < kAddressEntryCount; ++entry) {
            entries.insert(entries.end(), Pick(0, 5), entry);
        }
        std::vector<std::uint32_t> positions;
        for (std::size_t c = 0; c < entries.size(); ++c) {
            positions.push_back(PlantPosition());
            m_lastPlant = positions.back();
        }
        if (Chance(2)) {
            std::sort(positions.begin(), positions.end());
        }
        for (std::size_t c = 0; c < entries.size(); ++c) {
            if (std::uint8_t* bytes = host.Bytes(positions[c], kSignatureSize)) {
                const auto& signature = table[entries[c]].signature;
                std::copy(signature.begin(), signature.end(), bytes);
            }
        }
        // The cash freeze's bytes, which count as entry 4's signature, here and there.
        const int frozen = Pick(0, 2);
        for (int c = 0; c < frozen; ++c) {
            if (std::uint8_t* bytes = host.Bytes(PlantPosition(), kSignatureSize)) {
                std::copy(kCashFrozenSignature.begin(), kCashFrozenSignature.end(), bytes);
            }
        }
    }

    std::mt19937 m_rng;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_ranges;
    std::vector<std::uint32_t> m_marks;
    std::uint32_t m_lastPlant = 0;
};

struct RandomRun {
    int withFinds = 0;
    int withFindsAndFailedReads = 0;
    int finds = 0;
};

RandomRun CompareRandomGames(std::uint32_t firstSeed, std::uint32_t count, bool dense) {
    RandomRun run;
    for (std::uint32_t seed = firstSeed; seed < firstSeed + count; ++seed) {
        MemoryProcessHost host;
        AddressTableRows table;
        RandomGame(seed).Build(host, table, dense);
        const Coverage coverage = ExpectSameOutcome(
            host, table, static_cast<std::int16_t>(seed % 4), "seed " + std::to_string(seed));
        run.withFinds += coverage.found > 0;
        run.withFindsAndFailedReads += coverage.found > 0 && coverage.failedReads > 0;
        run.finds += coverage.found;
    }
    std::printf("finds %d, images with finds %d, of them with failed reads %d\n", run.finds,
                run.withFinds, run.withFindsAndFailedReads);
    return run;
}

// The generator must actually exercise finds and unreadable blocks, not just empty memory.
TEST(ScanDifferential, SeededScatteredGamesAgree) {
    const RandomRun run = CompareRandomGames(1, 110, false);
    EXPECT_GE(run.withFinds, 90);
    EXPECT_GE(run.withFindsAndFailedReads, 80);
    EXPECT_GE(run.finds, 250);
}

TEST(ScanDifferential, SeededWholeRangeGamesAgree) {
    const RandomRun run = CompareRandomGames(1001, 6, true);
    EXPECT_GE(run.withFinds, 4);
    EXPECT_GE(run.withFindsAndFailedReads, 2);
    EXPECT_GE(run.finds, 12);
}

}  // namespace
}  // namespace vextor
