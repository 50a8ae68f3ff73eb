// Upkeep of the map elements: the options walk, vandalism and Keep Park Tidy's code byte.
#include "gamelink/GameMessage.h"
#include "gamelink/GameWrites.h"
#include "gamelink/RegionCopy.h"
#include "gamelink/WriteBatch.h"
#include "landscape/ElementList.h"
#include "landscape/LandscapeDlg.h"
#include "landscape/MapLayout.h"
#include "park/ParkLayout.h"
#include "park/ParkOptionsDlg.h"

namespace vextor {

namespace layout = park_layout;
namespace map = map_layout;

namespace {

bool IsPathElement(std::uint8_t type) {
    return type >= map::kPathFirst && type <= map::kPathLast;
}

// The element list read in one block. The walk decides from the copy and keeps its changes in
// it; each change is a write of its own bytes alone, sent in batches in the order the walk made
// it, so no byte the walk leaves alone is ever written back over what the game did meanwhile.
class ElementWalk {
public:
    explicit ElementWalk(CheckedWriter& game)
        : m_game(game), m_batch(game), m_list(game, map::kFirstElement, map::kListEnd, &m_batch) {}

    // False (reported) when the list could not be read: nothing is written.
    bool Loaded() {
        if (!m_list.Loaded()) {
            m_game.Fail();
            return false;
        }
        return true;
    }

    // Visits the first element, then each next one while its first four bytes are not zero
    // and it starts below the walk limit; stops once the game has refused a write.
    template <typename Step>
    void ForEach(Step step) {
        for (std::uint32_t e = map::kFirstElement; e != 0 && m_game.ok();
             e = element_list::NextWhileFirstHalf(m_list, e)) {
            step(e);
        }
    }

    std::uint8_t Byte(std::uint32_t address) const { return m_list.Byte(address); }

    // A byte that already holds the value needs no write.
    void Set(std::uint32_t address, std::uint8_t value) {
        if (m_list.Byte(address) != value) {
            m_list.Write8(address, value);
        }
    }

    // Sends what is queued; false when the game refused a write (reported, the rest not sent).
    bool Send() { return m_batch.Send(); }

private:
    CheckedWriter& m_game;
    CWriteBatch m_batch;
    CRegionCopy m_list;
};

}  // namespace

void CParkOptionsDlg::ApplyParkOptions() {
    CheckedWriter game;
    if (!game.Connected()) {
        // A timed run with the game gone switches its own timer off.
        m_bSetOnTimer = 0;
        return;
    }
    ElementWalk walk(game);
    if (!walk.Loaded()) {
        return;
    }
    walk.ForEach([&](std::uint32_t e) {
        const std::uint8_t type = walk.Byte(e + map::kType);
        if (m_bEmptyTrashcans && IsPathElement(type) &&
            walk.Byte(e + map::kByte5) == layout::kLitterBin) {
            walk.Set(e + map::kByte7, layout::kBinEmptied);
        }
        if (m_bMowGrass && CLandscapeDlg::IsLandElement(type)) {
            walk.Set(e + map::kByte6, layout::kGrassMown);
        }
        if (m_bRepairVandalism && IsPathElement(type)) {
            const std::uint8_t addition = walk.Byte(e + map::kByte5);
            if (addition >= layout::kAdditionFirstBroken &&
                addition <= layout::kAdditionLastBroken) {
                walk.Set(e + map::kByte5,
                         static_cast<std::uint8_t>(addition - layout::kAdditionBrokenStep));
            }
        }
        if (m_bWaterGardens && CLandscapeDlg::IsSceneryElement(type) &&
            CLandscapeDlg::IsFlowerObject(walk.Byte(e + map::kObject))) {
            walk.Set(e + map::kByte5, layout::kFlowersWatered);
        }
    });
    if (!walk.Send()) {
        return;
    }
    const bool anySet =
        m_bClearPaths || m_bEmptyTrashcans || m_bMowGrass || m_bRepairVandalism || m_bWaterGardens;
    if (anySet && !m_bSetOnTimer) {
        ShowGameMessage("Park Modified");
    }
}

void CParkOptionsDlg::VandalizePaths() {
    CheckedWriter game;
    if (!game.Connected()) {
        return;
    }
    m_bRepairVandalism = 0;
    ElementWalk walk(game);
    if (!walk.Loaded()) {
        return;
    }
    walk.ForEach([&](std::uint32_t e) {
        if (!IsPathElement(walk.Byte(e + map::kType))) {
            return;
        }
        const std::uint8_t addition = walk.Byte(e + map::kByte5);
        if (addition >= layout::kAdditionFirstIntact && addition <= layout::kAdditionLastIntact) {
            walk.Set(e + map::kByte5,
                     static_cast<std::uint8_t>(addition + layout::kAdditionBrokenStep));
        }
    });
    walk.Send();
}

bool CParkOptionsDlg::ToggleParkTidy(std::int32_t isTidy) {
    CheckedWriter game;
    if (!game.Connected()) {
        return false;
    }
    const std::uint32_t site = game.Locate(ENTRY_LITTER_JUMP);
    game.Write8(site, isTidy ? layout::kLitterJumpGame : layout::kLitterJumpTidy);
    return game.ok();
}

}  // namespace vextor
