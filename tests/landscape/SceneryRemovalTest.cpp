// Remove Trees / Shrubs / Flowers: the removal walk and its step over small tiles.
#include <gtest/gtest.h>

#include "ElementListFixture.h"
#include "landscape/LandscapeDlg.h"

namespace vextor {
namespace {

using namespace testing;

// One list before and after a removal. Both sides have the same number of elements, because
// removal vacates slots and never shortens the list.
struct RemovalCase {
    const char* name;
    int kind;
    std::vector<Element> before;
    std::vector<Element> after;
};

// Every kind other than tree and shrub falls to the default and removes flowers; `MessageOf`
// splits the kinds the same way, so the two must change together.
void Remove(CLandscapeDlg& land, int kind) {
    switch (kind) {
        case SCENERY_TREE:
            land.RemoveTrees();
            break;
        case SCENERY_SHRUB:
            land.RemoveShrubs();
            break;
        default:
            land.RemoveFlowers();
    }
}

const char* MessageOf(int kind) {
    return kind == SCENERY_TREE    ? "Trees Removed"
           : kind == SCENERY_SHRUB ? "Shrubs Removed"
                                   : "Flowers Removed";
}

// Elements that stay move down over the removed ones within their tile, and the slots left at the
// end of the run are vacated. If the element that carried `kEnd` was removed, the flag passes to
// the last one left, which may be the land itself. Vacated slots are expected to be built from the
// element that stood there before, not from the one removed: after "tree before the tile's last
// element" the slot at 0x20 is a vacated path.
TEST(SceneryRemoval, TilesLoseTheirKindAndKeepOneEndOfTile) {
    // The third argument is the type byte. 0x4D and 0x8C are 0x0C with other bits set, so these
    // elements check that such scenery is still recognised and that a moved element keeps its type
    // byte.
    const Element bench = Scenery(kBench, 0, 0x4D);
    const Element treeA = Scenery(kTree, 0, 0x8C);
    const Element treeB = Scenery(0x05, kEnd);
    const RemovalCase cases[] = {
        {"land, tree",
         SCENERY_TREE,
         {Land(), Scenery(kTree, kEnd), Land(kEnd)},
         {Land(kEnd), Vacated(Scenery(kTree, kEnd)), Land(kEnd)}},
        // The bench moves into tree A's slot; both old slots are vacated; the bench, now the
        // tile's last element, ends it.
        {"land, tree A, bench, tree B",
         SCENERY_TREE,
         {Land(), treeA, bench, treeB, Land(kEnd)},
         {Land(), WithFlags(bench, kEnd), Vacated(bench), Vacated(treeB), Land(kEnd)}},
        {"three flowers",
         SCENERY_FLOWER,
         {Land(), Scenery(kFlower), Scenery(0xAC), Scenery(0xC9, kEnd)},
         {Land(kEnd), Vacated(Scenery(kFlower)), Vacated(Scenery(0xAC)),
          Vacated(Scenery(0xC9, kEnd))}},
        // The last element stays: it keeps its own end-of-tile flag, no flag is written.
        {"tree before the tile's last element",
         SCENERY_TREE,
         {Land(), Scenery(kTree), Path(kEnd)},
         {Land(), Path(kEnd), Vacated(Path(kEnd))}},
        {"object bytes that are not trees",
         SCENERY_TREE,
         {Land(), Scenery(0x2B), Scenery(0x32), Scenery(0x33), Scenery(0x39), Scenery(kShrub),
          Scenery(kFlower, kEnd)},
         {Land(), Scenery(0x2B), Scenery(0x32), Scenery(0x33), Scenery(0x39), Scenery(kShrub),
          Scenery(kFlower, kEnd)}},
        {"0x40 is a shrub",
         SCENERY_SHRUB,
         {Land(), Scenery(kShrub, kEnd)},
         {Land(kEnd), Vacated(Scenery(kShrub, kEnd))}},
        {"0x41 is a flower, not a shrub",
         SCENERY_SHRUB,
         {Land(), Scenery(kFlower, kEnd)},
         {Land(), Scenery(kFlower, kEnd)}},
        // A type byte that is not scenery holds no tree, whatever its object byte.
        {"not a scenery element",
         SCENERY_TREE,
         {Land(), Scenery(kTree, kEnd, 0x10)},
         {Land(), Scenery(kTree, kEnd, 0x10)}},
        // The run ends with its tile: the next tile's elements (a damaged tile without land)
        // are not pulled into this one.
        {"the run stops at the end of its tile",
         SCENERY_TREE,
         {Land(), Scenery(kTree), Path(kEnd), Path(), Scenery(kTree, kEnd)},
         {Land(), Path(kEnd), Vacated(Path(kEnd)), Path(kEnd), Vacated(Scenery(kTree, kEnd))}},
        // A damaged list that starts with scenery: nothing is written before the list.
        {"scenery at the list's first element",
         SCENERY_TREE,
         {Scenery(kTree, kEnd), Land(kEnd)},
         {Vacated(Scenery(kTree, kEnd)), Land(kEnd)}},
        {"a vacated slot ends the run",
         SCENERY_TREE,
         {Land(), Scenery(kTree), Vacated(Path(kEnd)), Land(kEnd)},
         {Land(kEnd), Vacated(Scenery(kTree)), Vacated(Path(kEnd)), Land(kEnd)}},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.name);
        ElementListFixture game;
        game.Lay(c.before);
        CLandscapeDlg land;

        Remove(land, c.kind);

        // Reads one slot more than the list holds and expects it to be all zero, so a shift that
        // ran past the last element would be caught here.
        EXPECT_EQ(game.Elements(c.after.size() + 1), [&] {
            auto all = c.after;
            all.push_back(Element{});
            return all;
        }());
        EXPECT_TRUE(game.WritesOutsideList().empty());
        EXPECT_EQ(game.MessageText(), MessageOf(c.kind));
        EXPECT_TRUE(game.ui.Boxes().empty());
    }
}

// The game's counter held 127 elements at most; runs of any length are handled in full.
TEST(SceneryRemoval, RunsLongerThan127Elements) {
    // The lengths lie on both sides of the 127 limit, and 300 also exceeds what one byte can
    // count.
    for (const std::size_t length : {127u, 128u, 200u, 300u}) {
        for (const bool lastIsTree : {false, true}) {
            SCOPED_TRACE(::testing::Message() << length << (lastIsTree ? " ending in a tree" : ""));
            ElementListFixture game;
            std::vector<Element> tile{Land(), Scenery(kTree)};
            for (std::size_t i = 0; i < length; ++i) {
                // Path types cycle through 0x04 to 0x07, and byte 7 numbers the paths so that
                // their order can be checked after the move. The number wraps at 256, so path 256
                // carries 0 again.
                Element e = Path(0, static_cast<std::uint8_t>(0x04 + i % 4));
                e[7] = static_cast<std::uint8_t>(i);
                tile.push_back(e);
            }
            if (lastIsTree) {
                tile.push_back(Scenery(kTree, kEnd));
            } else {
                tile.back()[1] = kEnd;
            }
            // Land of the next tile, which must stay where it is while the run before it shifts.
            tile.push_back(Land(kEnd));
            game.Lay(tile);
            CLandscapeDlg land;

            land.RemoveTrees();

            // Path i started in slot 2 + i, behind the land and the first tree, and must end one
            // slot lower. Only the last path may carry `kEnd`: it brings its own flag along, or
            // receives it when the tree that ended the tile is removed.
            for (std::size_t i = 0; i < length; ++i) {
                const Element e =
                    game.ElementAt(kFirstElement + 8 * static_cast<std::uint32_t>(1 + i));
                ASSERT_EQ(e[7], static_cast<std::uint8_t>(i)) << i;
                ASSERT_NE(e[0], 0xFF) << i;
                EXPECT_EQ(e[1], i + 1 == length ? kEnd : 0) << i;
            }
            // First slot after the moved paths. For length 127 this is 0x10 + 8 * 128 = 0x410.
            // With a tree at the end two slots are free, 0x410 and 0x418, and the next land is at
            // 0x420; without it one slot is free and the land is at 0x418.
            const std::uint32_t freed = kFirstElement + 8 * static_cast<std::uint32_t>(1 + length);
            EXPECT_EQ(game.ElementAt(freed)[0], 0xFF);
            EXPECT_EQ(game.ElementAt(freed + 8 * static_cast<std::uint32_t>(lastIsTree))[0], 0xFF);
            EXPECT_EQ(game.ElementAt(freed + 8 * static_cast<std::uint32_t>(lastIsTree) + 8),
                      Land(kEnd));
        }
    }
}

// `RemoveSceneryRun` takes and returns offsets from the first element, not park addresses. The
// result is where the run's last element stood before the removal, however many were removed. In
// the second case the path moves from 16 to 8 and takes over `kEnd`, yet the result is 24, the old
// place of the second tree.
TEST(SceneryRemoval, TheStepAloneGivesTheRunsLastElement) {
    struct StepCase {
        std::vector<Element> tile;
        std::uint32_t found;  // offset of E
        std::uint32_t result;
        Element atFound;  // what E's slot holds afterwards
    };
    const StepCase cases[] = {
        {{Land(), Scenery(kTree, kEnd)}, 8, 8, Vacated(Scenery(kTree, kEnd))},
        {{Land(), Scenery(kTree), Path(), Scenery(kTree, kEnd)}, 8, 24, Path(kEnd)},
        {{Land(), Scenery(kTree), Scenery(kTree), Path(kEnd)}, 8, 24, Path(kEnd)},
        {{Land(), Scenery(kTree), Scenery(kTree, kEnd)}, 8, 16, Vacated(Scenery(kTree))},
    };
    for (const StepCase& c : cases) {
        ElementListFixture game;
        game.Lay(c.tile);
        CLandscapeDlg land;
        EXPECT_EQ(land.RemoveSceneryRun(c.found, SCENERY_TREE), c.result);
        EXPECT_EQ(game.ElementAt(kFirstElement + c.found), c.atFound);
        EXPECT_EQ(game.MessagesStarted(), 0) << "the step alone does not confirm";
    }
}

// Each walk handles only the element at 0x10 when the one after it is all zero.
TEST(SceneryRemoval, AllZeroSecondElementEndsTheWalk) {
    // The tree at 0x28 would be removed if the walk went past the zero element at 0x18.
    ElementListFixture game;
    game.Lay({Scenery(kTree, kEnd), Element{}, Land(), Scenery(kTree, kEnd)});
    CLandscapeDlg land;

    land.RemoveTrees();

    EXPECT_EQ(game.ElementAt(0x10)[0], 0xFF);
    EXPECT_EQ(game.ElementAt(0x28), Scenery(kTree, kEnd));
    EXPECT_EQ(game.MessageText(), "Trees Removed");
}

// A list without the wanted kind is a success, not an error: no write, but the usual confirmation.
TEST(SceneryRemoval, NothingFoundStillConfirms) {
    ElementListFixture game;
    game.Lay({Land(), Path(kEnd)});
    CLandscapeDlg land;

    land.RemoveFlowers();

    EXPECT_TRUE(game.GameWrites().empty());
    EXPECT_EQ(game.MessageText(), "Flowers Removed");
}

TEST(SceneryRemoval, FailuresReportOnceAndConfirmNothing) {
    struct FailureCase {
        const char* name;
        std::function<void(ElementListFixture&)> fault;
        // Counts the refused write too, so 2 means that the second was refused and no third was
        // tried.
        std::size_t writes;  // writes attempted
    };
    const FailureCase cases[] = {
        {"refused write", [](ElementListFixture& g) { g.host.FailWriteNumber(2); }, 2},
        {"unreadable list", [](ElementListFixture& g) { g.host.FailReadNumber(1); }, 0},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        ElementListFixture game;
        // Two equal tiles: the second tree, at 0x10 + 8 * 3 = 0x28, is intact only if the command
        // gives up at the first failure.
        game.Lay({Land(), Scenery(kTree, kEnd), Land(), Scenery(kTree, kEnd)});
        c.fault(game);
        CLandscapeDlg land;

        land.RemoveTrees();

        EXPECT_EQ(game.GameWrites().size(), c.writes);
        EXPECT_EQ(game.BoxesCaptioned("Error"), 1);
        EXPECT_EQ(game.MessagesStarted(), 0);
        EXPECT_EQ(game.ElementAt(0x28), Scenery(kTree, kEnd)) << "the walk went on";
    }
}

// Without the game's window the command ends with a single "Warning" box. The total of one box
// rules out an additional "Error".
TEST(SceneryRemoval, GameNotRunningWarnsAndWritesNothing) {
    ElementListFixture game;
    game.Lay({Land(), Scenery(kTree, kEnd)});
    game.host.RemoveWindow();
    CLandscapeDlg land;

    land.RemoveTrees();

    EXPECT_EQ(game.host.WriteCount(), 0u);
    EXPECT_EQ(game.BoxesCaptioned("Warning"), 1);
    EXPECT_EQ(game.ui.Boxes().size(), 1u);
}

}  // namespace
}  // namespace vextor
