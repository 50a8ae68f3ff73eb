// Upkeep of the map elements: the options walk, vandalism and Keep Park Tidy's code byte.
#include <algorithm>
#include <vector>

#include "gamelink/GameMessage.h"
#include "gamelink/GameWrites.h"
#include "gamelink/RegionCopy.h"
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
// it; they go to the game afterwards in address order (the order the walk made them), a run of
// changes lying close together as one write.
class ElementWalk {
public:
    explicit ElementWalk(CheckedWriter& game)
        : m_game(game), m_list(game, map::kFirstElement, map::kListEnd) {}

    // False (reported) when the list could not be read: nothing is written.
    bool Loaded() {
        if (!m_list.Loaded()) {
            m_game.Fail();
            return false;
        }
        return true;
    }

    // Visits the first element, then each next one while its first four bytes are not zero
    // and it starts below the walk limit.
    template <typename Step>
    void ForEach(Step step) {
        std::uint32_t element = map::kFirstElement;
        for (;;) {
            step(element);
            element += map::kElementSize;
            if (m_list.U32(element) == 0 || element >= map::kWalkLimit) {
                return;
            }
        }
    }

    std::uint8_t Byte(std::uint32_t address) const { return m_list.Byte(address); }

    // A byte that already holds the value needs no write.
    void Set(std::uint32_t address, std::uint8_t value) {
        if (m_list.Byte(address) == value) {
            return;
        }
        m_list.Set8(address, value);
        m_changed.push_back(address);
    }

    // Sends the changes; false when the game refused one (reported, the rest not sent).
    bool Send() {
        std::sort(m_changed.begin(), m_changed.end());
        m_changed.erase(std::unique(m_changed.begin(), m_changed.end()), m_changed.end());
        std::size_t i = 0;
        while (i < m_changed.size() && m_game.ok()) {
            std::size_t last = i;
            while (last + 1 < m_changed.size() &&
                   m_changed[last + 1] - m_changed[last] <= kJoinDistance) {
                ++last;
            }
            const std::uint32_t start = m_changed[i];
            const std::size_t size = m_changed[last] - start + 1;
            m_game.WriteBytes(start, m_list.Data(start), size);
            i = last + 1;
        }
        return m_game.ok();
    }

private:
    // Changes at most this far apart travel in one write; the bytes between go back as they
    // were read a moment before.
    static constexpr std::uint32_t kJoinDistance = 4 * map::kElementSize;

    CheckedWriter& m_game;
    CRegionCopy m_list;
    std::vector<std::uint32_t> m_changed;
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
