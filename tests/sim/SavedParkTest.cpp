#include "sim/SavedPark.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace vextor::sim {
namespace {

using Bytes = std::vector<std::uint8_t>;

void AppendLe32(Bytes& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

std::uint32_t TrailingLe32(const Bytes& bytes) {
    const std::uint8_t* p = bytes.data() + bytes.size() - 4;
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// A park block that is mostly empty, as real parks are, with noise in the map, the person table,
// across the start and end of the scrambled range and in the last bytes.
Bytes SampleBlock(std::uint32_t seed) {
    Bytes block(kSavedParkBlockSize, 0);
    std::mt19937 random(seed);
    auto noise = [&](std::size_t from, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            block[from + i] = static_cast<std::uint8_t>(random());
        }
    };
    noise(0, 300);
    noise(kScrambleStart - 7, 40);
    noise(0x100000, 1000);
    noise(kScrambleEnd - 9, 20);
    noise(kSavedParkBlockSize - 5, 5);
    for (std::size_t i = 0x120000; i < 0x120400; ++i) {
        block[i] = 0x55;  // long runs of a non-zero byte
    }
    return block;
}

// File bytes whose checksum marks them as a saved game of `version`, around any content.
Bytes SealAsSavedGame(Bytes coded, std::uint32_t version) {
    const std::uint32_t sum = SavedParkChecksum(coded);
    AppendLe32(coded, sum + version);
    return coded;
}

TEST(SavedParkChecksum, AddsToLowByteWithoutCarryAndRotatesLeftByThree) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"empty", {}, 0},
        // 0x01 -> 0x08; +0xFF -> 0x07 (carry dropped) -> 0x38; +0x80 -> 0xB8 -> 0x5C0
        {"three bytes", {0x01, 0xFF, 0x80}, 0x5C0},
        // 0xFF -> 0x7F8; 0xF8 + 0xFF = 0x1F7 keeps only 0xF7 -> 0x7F7 -> 0x3FB8
        {"low byte overflows", {0xFF, 0xFF}, 0x3FB8},
        // 0x80 rotates up to bit 31 after seven zeros; +1 then rotates bit 31 round to bit 2
        {"rotation wraps", {0x80, 0, 0, 0, 0, 0, 0, 0, 0x01}, 0xC},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SavedParkChecksum(c.bytes), c.expected) << c.what;
    }
}

TEST(SavedParkRunLength, DecodesRunsAndLiteralsAtTheirLimits) {
    // 0xFF: 2 repeats; 0x80: 129 repeats; 0x01: two literals; 0x7F: 128 literals.
    Bytes coded = {0xFF, 'A', 0x80, 0x00, 0x01, 'B', 'C', 0x7F};
    Bytes literal128(128);
    for (std::size_t i = 0; i < literal128.size(); ++i) {
        literal128[i] = static_cast<std::uint8_t>(i + 1);
    }
    coded.insert(coded.end(), literal128.begin(), literal128.end());

    Bytes expected = {'A', 'A'};
    expected.insert(expected.end(), 129, 0x00);
    expected.push_back('B');
    expected.push_back('C');
    expected.insert(expected.end(), literal128.begin(), literal128.end());

    std::string error;
    auto decoded = RunLengthDecode(coded, 1000, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(*decoded, expected);
}

TEST(SavedParkRunLength, EncodesRepeatsAsRunsAndRoundTrips) {
    EXPECT_EQ(RunLengthEncode(Bytes{5, 5, 5, 5, 1, 2}), (Bytes{0xFD, 5, 0x01, 1, 2}));

    std::mt19937 random(7);
    auto randomBytes = [&](std::size_t n) {
        Bytes b(n);
        for (auto& x : b) {
            x = static_cast<std::uint8_t>(random());
        }
        return b;
    };
    struct Case {
        const char* what;
        Bytes bytes;
    };
    Bytes mixed = randomBytes(300);
    mixed.insert(mixed.begin() + 100, 500, 0xAB);
    mixed.insert(mixed.begin() + 20, {9, 9, 8, 8, 7, 7});
    const Case cases[] = {
        {"empty", {}},
        {"one byte", {0x80}},
        {"pair", {3, 3}},
        {"128 literals", randomBytes(128)},
        {"129 literals", randomBytes(129)},
        {"129 repeats", Bytes(129, 0xFF)},
        {"130 repeats", Bytes(130, 0x00)},
        {"mixed", mixed},
    };
    for (const Case& c : cases) {
        const Bytes coded = RunLengthEncode(c.bytes);
        std::string error;
        auto decoded = RunLengthDecode(coded, c.bytes.size(), error);
        ASSERT_TRUE(decoded) << c.what << ": " << error;
        EXPECT_EQ(*decoded, c.bytes) << c.what;
    }
}

TEST(SavedParkRunLength, RefusesCutShortOrOverlongInput) {
    struct Case {
        const char* what;
        Bytes coded;
        std::size_t limit;
    };
    const Case cases[] = {
        {"run without its byte", {0x01, 'a', 'b', 0xFE}, 100},
        {"literals cut short", {0x04, 'a', 'b'}, 100},
        {"past the limit", {0x80, 0x00}, 128},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(RunLengthDecode(c.coded, c.limit, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(SavedParkScramble, UnscramblesOneGroupExactlyAndLeavesTheRangeEdgesAlone) {
    Bytes block(kSavedParkBlockSize, 0);
    const Bytes group = {0x12, 0x34, 0x56, 0x78};
    std::copy(group.begin(), group.end(), block.begin() + kScrambleStart);
    block[kScrambleStart - 1] = 0x11;
    block[kScrambleEnd] = 0x22;
    block[kScrambleEnd - 1] = 0x9C;  // the last byte inside the range

    UnscrambleScenarioBlock(block);
    // xor 0x9C: 8E A8 CA E4; second byte rotated right by 3: 8E 15 CA E4;
    // 0xE4CA158E rotated left by 9 = 0x942B1DC9.
    EXPECT_EQ(Bytes(block.begin() + kScrambleStart, block.begin() + kScrambleStart + 4),
              (Bytes{0xC9, 0x1D, 0x2B, 0x94}));
    EXPECT_EQ(block[kScrambleStart - 1], 0x11);
    EXPECT_EQ(block[kScrambleEnd], 0x22);
    // Every byte inside the range was xored: a zero group comes out as the rotated key.
    // 9C 9C 9C 9C -> second byte 0x93 -> 0x9C9C939C rotated left by 9 = 0x39273939; the last
    // group 00 00 00 9C -> 9C 93 9C 00 -> 0x009C939C rotated left by 9 = 0x39273801.
    EXPECT_EQ(Bytes(block.begin() + kScrambleStart + 4, block.begin() + kScrambleStart + 8),
              (Bytes{0x39, 0x39, 0x27, 0x39}));
    EXPECT_EQ(Bytes(block.end() - (kSavedParkBlockSize - kScrambleEnd) - 4,
                    block.end() - (kSavedParkBlockSize - kScrambleEnd)),
              (Bytes{0x01, 0x38, 0x27, 0x39}));
}

TEST(SavedParkScramble, ScrambleIsTheExactInverse) {
    const Bytes original = SampleBlock(3);
    Bytes block = original;
    ScrambleScenarioBlock(block);
    EXPECT_NE(block, original);
    UnscrambleScenarioBlock(block);
    EXPECT_EQ(block, original);
}

struct RoundTripCase {
    const char* what;
    SavedParkKind kind;
    std::uint32_t version;
    bool scrambled;
};

TEST(SavedParkFile, RoundTripsSavedGamesAndScenarios) {
    const RoundTripCase cases[] = {
        {"saved game", SavedParkKind::SavedGame, 120001, false},
        {"early scenario", SavedParkKind::Scenario, 108000, false},
        {"add-on scenario", SavedParkKind::Scenario, 110000, true},
        {"late add-on scenario", SavedParkKind::Scenario, 120001, true},
    };
    for (const RoundTripCase& c : cases) {
        SavedPark park{c.kind, c.version, SampleBlock(c.version)};
        const Bytes file = EncodeSavedPark(park);
        ASSERT_FALSE(file.empty()) << c.what;
        // A small file: the empty parts of the block collapse into runs.
        EXPECT_LT(file.size(), kSavedParkBlockSize / 20) << c.what;

        // The trailing word carries the version: plus for saved games, minus for scenarios.
        const Bytes coded(file.begin(), file.end() - 4);
        const std::uint32_t difference = TrailingLe32(file) - SavedParkChecksum(coded);
        EXPECT_EQ(difference, c.kind == SavedParkKind::SavedGame ? c.version : 0u - c.version)
            << c.what;

        // What is coded is the block as it stands, or scrambled for the add-on scenarios.
        std::string error;
        auto raw = RunLengthDecode(coded, kSavedParkBlockSize, error);
        ASSERT_TRUE(raw) << c.what << ": " << error;
        Bytes expectedRaw = park.block;
        if (c.scrambled) {
            ScrambleScenarioBlock(expectedRaw);
        }
        EXPECT_EQ(*raw, expectedRaw) << c.what;

        SavedParkResult result = DecodeSavedPark(file);
        ASSERT_TRUE(result.park) << c.what << ": " << result.error;
        EXPECT_EQ(result.park->kind, c.kind) << c.what;
        EXPECT_EQ(result.park->version, c.version) << c.what;
        EXPECT_EQ(result.park->block, park.block) << c.what;
    }
}

TEST(SavedParkFile, EncoderRefusesWhatItCannotWrite) {
    EXPECT_TRUE(EncodeSavedPark({SavedParkKind::SavedGame, 120001, Bytes(100)}).empty());
    EXPECT_TRUE(EncodeSavedPark({SavedParkKind::SavedGame, 5, SampleBlock(1)}).empty());
}

TEST(SavedParkFile, RefusesFilesThatAreNotParks) {
    const Bytes good = EncodeSavedPark({SavedParkKind::SavedGame, 120001, SampleBlock(9)});
    ASSERT_FALSE(good.empty());

    Bytes damaged = good;
    damaged[damaged.size() / 2] ^= 0x01;

    Bytes longBlock = SampleBlock(9);
    longBlock.push_back(0);
    Bytes truncatedRun = RunLengthEncode(SampleBlock(9));
    truncatedRun.push_back(0x85);  // a run control byte with nothing after it

    struct Case {
        const char* what;
        Bytes file;
        const char* errorMentions;
    };
    const Case cases[] = {
        {"empty", {}, "too short"},
        {"only a checksum", {1, 2, 3, 4}, "too short"},
        {"bad checksum", damaged, "checksum"},
        {"short block", SealAsSavedGame(RunLengthEncode(Bytes(1000, 7)), 120001), "decodes to"},
        {"long block", SealAsSavedGame(RunLengthEncode(longBlock), 120001), "more than"},
        {"truncated run", SealAsSavedGame(truncatedRun, 120001), "no byte to repeat"},
        {"truncated literals", SealAsSavedGame(Bytes{0x10, 1, 2}, 120001), "only 2 remain"},
        {"unknown version", SealAsSavedGame(RunLengthEncode(SampleBlock(9)), 5), "checksum"},
    };
    for (const Case& c : cases) {
        SavedParkResult result = DecodeSavedPark(c.file);
        EXPECT_FALSE(result.park) << c.what;
        EXPECT_NE(result.error.find(c.errorMentions), std::string::npos)
            << c.what << ": " << result.error;
    }
}

class SavedParkLoad : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("savedpark-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string Write(const char* name, const Bytes& bytes) {
        const auto path = m_dir / name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    std::filesystem::path m_dir;
};

TEST_F(SavedParkLoad, LoadsAFileAndNamesTheFileWhenRefusing) {
    const SavedPark park{SavedParkKind::Scenario, 120001, SampleBlock(4)};
    const std::string good = Write("park.sc4", EncodeSavedPark(park));
    SavedParkResult loaded = LoadSavedParkFile(good);
    ASSERT_TRUE(loaded.park) << loaded.error;
    EXPECT_EQ(loaded.park->block, park.block);

    // Each refusal names the file and why it cannot be used.
    const std::string bad = Write("bad.sv4", Bytes{1, 2, 3, 4, 5});
    const std::string missing = (m_dir / "missing.sv4").string();
    const std::string unreadable = Write("locked.sv4", EncodeSavedPark(park));
    std::filesystem::permissions(unreadable, std::filesystem::perms::none);
    const bool rootReadsAnyway = access(unreadable.c_str(), R_OK) == 0;
    struct Case {
        std::string path;
        const char* reason;
    };
    std::vector<Case> cases = {
        {bad, ""},  // readable, but not a park: the decoder's reason
        {missing, "No such file or directory"},
#ifdef _WIN32
        {m_dir.string(), "Permission denied"},  // what Windows says of a folder
#else
        {m_dir.string(), "Is a directory"},
#endif
    };
    if (!rootReadsAnyway) {
        cases.push_back({unreadable, "Permission denied"});
    }
    for (const Case& c : cases) {
        SavedParkResult result = LoadSavedParkFile(c.path);
        EXPECT_FALSE(result.park) << c.path;
        EXPECT_NE(result.error.find(c.path), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
    }
    EXPECT_EQ(LoadSavedParkFile(missing).error,
              "cannot open " + missing + ": No such file or directory");
    // Windows keeps a file without write permission from being removed.
    std::filesystem::permissions(unreadable, std::filesystem::perms::owner_all);
}

#ifndef _WIN32
// Files that are not parks at all, by their kind: each refused at once, naming the file and
// the reason, and none waits (a FIFO without a writer used to block the open for ever).
TEST_F(SavedParkLoad, RefusesWhatIsNotAFileAtOnceWithTheReason) {
    const std::string fifo = (m_dir / "park.fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = (m_dir / "huge.sv4").string();
    std::filesystem::resize_file(Write("huge.sv4", {}), 5 * kSavedParkBlockSize);
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {m_dir.string(), "Is a directory"},         {fifo, "a FIFO, not a park file"},
        {"/dev/zero", "a device, not a park file"}, {huge, "too large"},
        {Write("empty.sv4", {}), "too short"},
    };
    for (const Case& c : cases) {
        SavedParkResult result = LoadSavedParkFile(c.path);
        EXPECT_FALSE(result.park) << c.path;
        EXPECT_NE(result.error.find(c.path + ": "), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
    }
}
#endif

}  // namespace
}  // namespace vextor::sim
