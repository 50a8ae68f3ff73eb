// Every map walk over thousands of seeded random element lists: runs, list ends, zeros in odd
// places, banner elements, overlong runs and lists that fill the whole region. Each write of
// each command must land inside the element list (or the banner table, or the water colour
// byte for the commands that own them), removals must keep every other element of a tile in
// order, and a tile that ended with exactly one end-of-tile element still does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "ElementListFixture.h"
#include "landscape/BuildMark.h"
#include "landscape/LandscapeDlg.h"
#include "park/BannersDlg.h"
#include "sim/Random.h"

namespace vextor {
namespace {

using namespace testing;

constexpr std::uint32_t kLastElement = 0x60000;
constexpr std::uint32_t kBannerTable = 0x19B57C;
constexpr std::uint32_t kBannerTableEnd = kBannerTable + 800;
constexpr std::uint32_t kWaterColour = 0x199C99;

bool IsLand(std::uint8_t type) {
    return type == 0x00 || type == 0x01 || type == 0x80 || type == 0x81;
}
bool AllZero(const Element& e) {
    return std::all_of(e.begin(), e.end(), [](std::uint8_t b) { return b == 0; });
}

// The list laid for one case: elements from 0x10 (those past `Count` are zero).
struct RandomList {
    std::vector<Element> elements;
};

Element RandomElement(sim::Random& rng) {
    Element e{};
    for (auto& b : e) {
        b = rng.Byte();
    }
    e[1] &= 0x7F;  // flags: the end-of-tile bit belongs to the tile's last element
    const int roll = rng.Between(0, 99);
    if (roll < 45) {
        // Scenery of every object number, with the type byte's other bits.
        e[0] = static_cast<std::uint8_t>(0x0C | (rng.Below(4) << 6) | rng.Below(4));
        static constexpr std::uint8_t kObjects[] = {0x00, 0x05, 0x2B, 0x32, 0x3B, 0x40,
                                                    0x41, 0xAC, 0xC9, 0xD5, 0x66, 0x39};
        e[4] = rng.Percent(70) ? kObjects[rng.Below(std::size(kObjects))] : rng.Byte();
    } else if (roll < 65) {
        e[0] = static_cast<std::uint8_t>(0x04 + rng.Below(4));
    } else if (roll < 75) {
        e[0] = rng.Percent(80) ? 0x1C : 0x5C;
        e[4] = static_cast<std::uint8_t>(rng.Below(110));
        e[5] = static_cast<std::uint8_t>(rng.Below(6));
    } else if (roll < 80) {
        e[0] = 0x14;
    } else if (roll < 83) {
        // Heights that Stack Scenery must not wrap.
        e[0] = 0x0C;
        e[2] = static_cast<std::uint8_t>(rng.Between(120, 255));
        e[3] = static_cast<std::uint8_t>(rng.Between(120, 255));
    } else {
        do {
            e[0] = rng.Byte();
        } while (IsLand(e[0]) || e[0] == 0xFF);
    }
    return e;
}

RandomList MakeList(sim::Random& rng, bool fill) {
    RandomList list;
    const std::size_t capacity = (kLastElement - kFirstElement) / 8 + 1;
    const int tiles = fill ? 1 << 30 : rng.Between(1, 40);
    for (int t = 0; t < tiles && list.elements.size() < capacity; ++t) {
        std::vector<Element> tile;
        Element land{};
        for (auto& b : land) {
            b = rng.Byte();
        }
        land[0] = std::array<std::uint8_t, 4>{0x00, 0x01, 0x80, 0x81}[rng.Below(4)];
        land[1] &= 0x7F;
        if (rng.Percent(5)) {
            land[3] = 0;  // the map's edge
        }
        tile.push_back(land);
        int extra = rng.Percent(30) ? 0 : rng.Between(1, 6);
        if (!fill && rng.Percent(4)) {
            extra = rng.Between(120, 300);  // longer than the game's counter could hold
        }
        for (int i = 0; i < extra; ++i) {
            tile.push_back(RandomElement(rng));
        }
        tile.back()[1] |= kEnd;
        // Odd places: a zero first half, an all-zero element or a second end flag in the tile,
        // a tile that does not start with land.
        if (rng.Percent(3) && tile.size() > 2) {
            Element& e = tile[1 + rng.Below(static_cast<std::uint32_t>(tile.size() - 1))];
            rng.Percent(50) ? std::memset(e.data(), 0, 4) : std::memset(e.data(), 0, 8);
        }
        if (rng.Percent(2) && tile.size() > 2) {
            tile[1][1] |= kEnd;
        }
        if (rng.Percent(2)) {
            tile.erase(tile.begin());
            if (tile.empty()) {
                continue;
            }
        }
        for (const Element& e : tile) {
            if (list.elements.size() < capacity) {
                list.elements.push_back(e);
            }
        }
        // Slots vacated by earlier removals, and now and then the list's end.
        if (rng.Percent(10)) {
            const int vacated = rng.Between(1, 3);
            for (int i = 0; i < vacated && list.elements.size() < capacity; ++i) {
                Element v = RandomElement(rng);
                v[0] = 0xFF;
                list.elements.push_back(v);
            }
        }
        if (!fill && rng.Percent(3)) {
            list.elements.push_back(Element{});
        }
    }
    return list;
}

// Tiles by their land element's address: the elements from a land element to the next one
// (vacated slots left out; all-zero elements end a tile), up to the last element of the list.
using Tiles = std::map<std::uint32_t, std::vector<Element>>;
Element At(const std::uint8_t* list, std::size_t i) {
    Element e;
    std::memcpy(e.data(), list + 8 * i, 8);
    return e;
}

Tiles TilesOf(const std::uint8_t* list, std::size_t count) {
    Tiles tiles;
    std::vector<Element>* current = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t a = kFirstElement + 8 * static_cast<std::uint32_t>(i);
        const Element e = At(list, i);
        if (AllZero(e)) {
            current = nullptr;
        } else if (IsLand(e[0])) {
            current = &tiles[a];
            current->push_back(e);
        } else if (e[0] != 0xFF && current) {
            current->push_back(e);
        }
    }
    return tiles;
}

// Exactly one element ends the tile, and it is the last one.
bool WellFormed(const std::vector<Element>& tile) {
    for (std::size_t i = 0; i < tile.size(); ++i) {
        if (((tile[i][1] & kEnd) != 0) != (i + 1 == tile.size())) {
            return false;
        }
    }
    return true;
}

// The elements of a tile without the end-of-tile bit, for comparing contents.
std::vector<Element> Contents(std::vector<Element> tile) {
    for (Element& e : tile) {
        e[1] &= static_cast<std::uint8_t>(~kEnd);
    }
    return tile;
}

std::uint32_t FirstListEnd(const std::uint8_t* list, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (AllZero(At(list, i))) {
            return kFirstElement + 8 * static_cast<std::uint32_t>(i);
        }
    }
    return kLastElement + 8;
}

struct Command {
    const char* name;
    std::function<void(CLandscapeDlg&, CBannersDlg&)> run;
    int removes;   // the scenery kind it removes, 0 for none
    bool banners;  // may write the banner table
    bool water;    // may write the water colour byte
};

TEST(RandomListSafety, EveryWriteStaysInsideAndTilesStayWellFormed) {
    const Command commands[] = {
        {"Remove Trees", [](CLandscapeDlg& l, CBannersDlg&) { l.RemoveTrees(); }, SCENERY_TREE,
         false, false},
        {"Remove Shrubs", [](CLandscapeDlg& l, CBannersDlg&) { l.RemoveShrubs(); }, SCENERY_SHRUB,
         false, false},
        {"Remove Flowers", [](CLandscapeDlg& l, CBannersDlg&) { l.RemoveFlowers(); },
         SCENERY_FLOWER, false, false},
        {"Flatten Land", [](CLandscapeDlg& l, CBannersDlg&) { l.FlattenLand(); }, 0, false, false},
        {"Own All Land", [](CLandscapeDlg& l, CBannersDlg&) { l.OwnAllLand(); }, 0, false, false},
        {"Begin", [](CLandscapeDlg& l, CBannersDlg&) { l.BeginSpecialBuild(); }, 0, false, false},
        {"Build Thru", [](CLandscapeDlg& l, CBannersDlg&) { l.BuildThru(); }, 0, false, false},
        {"Stack Scenery", [](CLandscapeDlg& l, CBannersDlg&) { l.StackScenery(); }, 0, false,
         false},
        {"Build Roads", [](CLandscapeDlg& l, CBannersDlg&) { l.BuildRoads(); }, 0, false, false},
        {"Modify Banners", [](CLandscapeDlg&, CBannersDlg& b) { b.ApplyBanners(); }, 0, true,
         false},
        {"Toggle Water Color", [](CLandscapeDlg& l, CBannersDlg&) { l.ToggleWaterColor(); }, 0,
         false, true},
    };
    ElementListFixture game;
    CLandscapeDlg land;
    CBannersDlg banners;
    sim::Random rng(0x5EED);
    constexpr int kLists = 2000;
    constexpr int kFullLists = 6;
    std::size_t laid = 0;
    for (int n = 0; n < kLists + kFullLists; ++n) {
        SCOPED_TRACE(::testing::Message() << "list " << n);
        const bool full = n >= kLists;
        const RandomList list = MakeList(rng, full);
        std::memset(game.Park(kFirstElement, 8 * laid), 0, 8 * laid);
        game.Lay(list.elements);
        // The list and the element after it (a zero one unless the list fills the region).
        laid =
            std::min<std::size_t>(list.elements.size() + 1, (kLastElement - kFirstElement) / 8 + 1);
        for (int i = 0; i < 100; ++i) {
            std::uint8_t* record = game.Park(kBannerTable + 8 * static_cast<std::uint32_t>(i), 8);
            record[0] = rng.Percent(20) ? 0xFF : (rng.Percent(10) ? rng.Byte() : rng.Below(9));
            record[1] = rng.Byte();
        }
        for (auto& choice : banners.m_choices) {
            choice = static_cast<std::int32_t>(rng.Below(3));
        }
        ClearBuildMark();
        const std::size_t count = laid;

        for (const Command& c : commands) {
            SCOPED_TRACE(c.name);
            const std::uint8_t* elements = game.Park(kFirstElement, 8 * count);
            const Tiles before = TilesOf(elements, count);
            const std::uint32_t end = FirstListEnd(elements, count);
            std::vector<std::uint8_t> types(count);
            for (std::size_t i = 0; i < count; ++i) {
                types[i] = elements[8 * i];
            }
            game.host.ClearTransfers();
            c.run(land, banners);

            for (const ParkFixture::Write& w : game.GameWrites()) {
                const std::uint32_t a = w.address - game.ParkBase();
                const bool inList = a >= kFirstElement && a + w.size <= kLastElement + 8;
                const bool inTable =
                    c.banners && a >= kBannerTable && a + w.size <= kBannerTableEnd;
                const bool water = c.water && a == kWaterColour && w.size == 1;
                ASSERT_TRUE(inList || inTable || water) << w;
                if (c.banners && inList) {
                    // Only an exact banner element's entry mask.
                    ASSERT_EQ((a - kFirstElement) % 8, 6u) << w;
                    ASSERT_EQ(types[(a - kFirstElement) / 8], 0x1C) << w;
                }
            }
            ASSERT_TRUE(game.ui.Boxes().empty()) << game.ui.Boxes()[0].text;

            const Tiles after = TilesOf(elements, count);
            ASSERT_EQ(after.size(), before.size()) << "land elements never move";
            for (const auto& [address, tile] : before) {
                ASSERT_TRUE(after.count(address)) << std::hex << address;
                const std::vector<Element>& now = after.at(address);
                if (WellFormed(tile)) {
                    ASSERT_TRUE(WellFormed(now)) << std::hex << "tile at 0x" << address;
                }
                if (c.removes == 0) {
                    ASSERT_EQ(now.size(), tile.size());
                    continue;
                }
                // The walked part of the list loses exactly the elements of the kind, the rest
                // keeps its order; past the list's end nothing changes.
                std::vector<Element> expected;
                for (const Element& e : tile) {
                    const bool matches = address < end && CLandscapeDlg::IsSceneryElement(e[0]) &&
                                         CLandscapeDlg::IsKindObject(c.removes, e[4]);
                    if (!matches) {
                        expected.push_back(e);
                    }
                }
                ASSERT_EQ(Contents(now), Contents(expected)) << std::hex << "tile at 0x" << address;
            }
        }
    }
}

}  // namespace
}  // namespace vextor
