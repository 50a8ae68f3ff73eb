// Special build mode: the build mark, Begin and End, and the three Execute commands.
#include <array>
#include <functional>

#include "fw/UiHost.h"
#include "gamelink/GameMessage.h"
#include "gamelink/GameWrites.h"
#include "landscape/BuildMark.h"
#include "landscape/ElementList.h"
#include "landscape/LandscapeDlg.h"

namespace vextor {

namespace map = map_layout;

std::uint32_t g_buildMark = 0;

void ClearBuildMark() {
    g_buildMark = 0;
}

namespace {

// The Execute walk: from the mark to the first element whose first half reads 0, each element
// by `rule`; confirms with `message` when every write went through.
void ExecuteWalk(const char* message,
                 const std::function<void(CRegionCopy&, std::uint32_t)>& rule) {
    CheckedWriter game;
    if (!game.Connected()) {
        return;
    }
    if (g_buildMark == 0) {
        fw::ShowMessageBox(kNoBuildMarkText, kNoBuildMarkCaption, fw::MsgIcon::Stop);
        return;
    }
    if (g_buildMark < map::kWalkLimit) {
        // From the mark to the list's last element, in one read.
        CRegionCopy list(game, g_buildMark, map::kListEnd);
        if (!list.Loaded()) {
            game.Fail();
            return;
        }
        for (std::uint32_t e = g_buildMark; e != 0 && game.ok();
             e = element_list::NextWhileFirstHalf(list, e)) {
            rule(list, e);
        }
    }
    if (game.ok()) {
        ShowGameMessage(message);
    }
}

// Land elements and vacated slots are not reshaped.
bool Reshapes(std::uint8_t type) {
    return !CLandscapeDlg::IsLandElement(type) && type != map::kVacated;
}

}  // namespace

void CLandscapeDlg::BeginSpecialBuild() {
    CheckedWriter game;
    if (!game.Connected()) {
        return;
    }
    // The searched elements in one read that tells failure apart: an unreadable game must not
    // look like an empty list whose end is its first element.
    CRegionCopy list(game, map::kFirstElement, map::kBeginLast + map::kElementSize);
    if (!list.Loaded()) {
        game.Fail();
        return;
    }
    for (std::uint32_t e = map::kFirstElement; e <= map::kBeginLast; e += map::kElementSize) {
        if (element_list::IsEnd(list, e)) {
            g_buildMark = e;
            break;
        }
    }
    ShowGameMessage("Begin Building");
}

void CLandscapeDlg::EndSpecialBuild() {
    ClearBuildMark();
    ShowGameMessage("End of Special Build Mode");
}

void CLandscapeDlg::BuildThru() {
    ExecuteWalk("You Can Now Build Thru The Last Items", [](CRegionCopy& list, std::uint32_t e) {
        if (Reshapes(list.Byte(e + map::kType))) {
            list.Write8(e + map::kTopHeight, list.Byte(e + map::kBaseHeight));
        }
    });
}

void CLandscapeDlg::StackScenery() {
    ExecuteWalk("Scenery Stacked", [](CRegionCopy& list, std::uint32_t e) {
        if (!Reshapes(list.Byte(e + map::kType))) {
            return;
        }
        const int base = list.Byte(e + map::kBaseHeight);
        const int top = list.Byte(e + map::kTopHeight);
        const int height = top - base;
        // A top below the base is broken already, and a top past 255 would wrap below the
        // base: such elements are left as they are.
        if (height < 0 || top + height > 0xFF) {
            return;
        }
        const std::array<std::uint8_t, 2> lifted{static_cast<std::uint8_t>(top),
                                                 static_cast<std::uint8_t>(top + height)};
        list.WriteBytes(e + map::kBaseHeight, lifted.data(), lifted.size());
    });
}

void CLandscapeDlg::BuildRoads() {
    ExecuteWalk("Double Paths Converted To Roads", [](CRegionCopy& list, std::uint32_t e) {
        if (list.Byte(e + map::kType) == map::kPlainPath) {
            list.Write8(e + map::kObject, map::kRoadSurface);
        }
    });
}

}  // namespace vextor
