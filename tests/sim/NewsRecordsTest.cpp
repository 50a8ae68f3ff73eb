// The news list in the saved-park format's layout: whole lines from a saved park's records,
// format codes shown as colours or left out, and parksim's own news filed as the game files it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "SimFixture.h"
#include "sim/GameLayout.h"
#include "sim/ModelState.h"

namespace vextor::sim {
namespace {

using namespace layout;
using testing::LoadedGame;

constexpr std::uint32_t kRecord = 0x10C;

// A record as a saved park holds it: type, the text from +0x0C with its format codes.
void PutRecord(std::uint8_t* record, std::uint8_t type, const std::string& text) {
    std::memset(record, 0, kRecord);
    record[0] = type;
    std::memcpy(record + 0x0C, text.data(), text.size());
}

TEST(NewsRecords, DecodesTheGamesTextWithItsFormatCodes) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
        std::uint8_t colour;
    };
    const Case cases[] = {
        {"leading colour", "\x92Tip: Build covered areas to help the guests",
         "Tip: Build covered areas to help the guests", 0x92},
        {"no colour", "Plain words", "Plain words", 0},
        {"two lines", "\x97Hi\x05there", "Hi\nthere", 0x97},
        {"later colour left out",
         "\x90"
         "a\x91"
         "b",
         "ab", 0x90},
        // An inline sprite's four argument bytes and a move's one are not text.
        {"codes with arguments", std::string("x\x17\x41\x42\x43\x44y\x01\x50z"), "xyz", 0},
        {"argument code", std::string("cost \x7F\x85!"), "cost !", 0},
        {"Latin-1 kept", "caf\xE9", "caf\xE9", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint8_t record[kRecord];
        PutRecord(record, 1, c.bytes);
        const NewsItem item = DecodeNewsRecord(record);
        EXPECT_EQ(item.text, c.text);
        EXPECT_EQ(item.colour, c.colour);
    }
    std::uint8_t empty[kRecord];
    PutRecord(empty, 0, "\x90Gone");
    EXPECT_TRUE(DecodeNewsRecord(empty).text.empty());
}

// A text of the full 256 bytes ends with the record, not in the next one.
TEST(NewsRecords, ATextFillingItsRecordStopsAtTheRecordsEnd) {
    std::uint8_t records[2 * kRecord];
    PutRecord(records, 1, std::string(256, 'a'));
    PutRecord(records + kRecord, 1, "bbbb");
    EXPECT_EQ(DecodeNewsRecord(records).text, std::string(256, 'a'));
}

// A saved scenario's queue (records 1..10) and archive, at the format's stride: every line whole.
TEST(NewsRecords, ASavedParksNewsShowsWhole) {
    LoadedGame game;
    std::uint8_t* list = game.Park(kMessageSlot, kNewsStride * kNewsRecords);
    std::memset(list, 0, kNewsStride * kNewsRecords);
    PutRecord(list + kRecord * 1, 5,
              "\x90"
              "Build covered areas to help the guests");
    PutRecord(list + kRecord * 2, 5, "\x90Watch your guests' thoughts");
    PutRecord(list + kRecord * 3, 5, "\x90Hire handymen to sweep paths");
    PutRecord(list + kRecord * 11, 1, "\x91Old news");
    PutRecord(list + kRecord * 12, 1, "\x92Newer news");
    HostMemory memory(game.host);
    ParkModel model(memory, Edition::UK, 1);
    const ParkSnapshot s = model.Snapshot();
    ASSERT_EQ(s.news.size(), 5u);
    EXPECT_EQ(s.news[0].text, "Build covered areas to help the guests");
    EXPECT_EQ(s.news[1].text, "Watch your guests' thoughts");
    EXPECT_EQ(s.news[2].text, "Hire handymen to sweep paths");
    EXPECT_EQ(s.news[3].text, "Newer news");
    EXPECT_EQ(s.news[3].colour, 0x92);
    EXPECT_EQ(s.news[4].text, "Old news");
}

TEST(NewsRecords, TheArchiveKeepsTheNewestFifty) {
    LoadedGame game;
    std::uint8_t* park = game.Park(0, kParkBlockSize);
    for (int i = 0; i < 60; ++i) {
        PushNews(park, "item " + std::to_string(i), kColourWhite);
    }
    const auto news = RecentNews(park, 100);
    ASSERT_EQ(news.size(), 50u);
    EXPECT_EQ(news.front().text, "item 59");
    EXPECT_EQ(news.back().text, "item 10");
    // Nothing is filed past the news list.
    EXPECT_EQ(kNewsArchive + kNewsStride * kNewsArchiveCount, kMessageSlot + kRecord * 61);
}

}  // namespace
}  // namespace vextor::sim
