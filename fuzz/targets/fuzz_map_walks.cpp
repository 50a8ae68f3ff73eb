// The map walks on any element list: scenery removal (and its removal step), flattening, land
// ownership, the water colour and the special build mode, over a park whose element list
// holds the input. No walk may crash, hang or write outside the regions the trainer may write.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "fw/HeadlessUiHost.h"
#include "fw/UiHost.h"
#include "gamelink/AddressTable.h"
#include "gamelink/GameProcess.h"
#include "gamelink/WriteRegions.h"
#include "landscape/BuildMark.h"
#include "landscape/LandscapeDlg.h"
#include "platform/MemoryProcessHost.h"

using namespace vextor;

namespace {

constexpr std::uint32_t kParkBase = 0x906FF0;
constexpr std::size_t kParkSize = 0x1F8510;
constexpr std::uint32_t kElementList = 0x10;
constexpr std::size_t kElementListSize = 0x60000;

struct World {
    World() {
        host.AddRegion(kParkBase, kParkSize);
        MemoryProcessHost::SetDefaultWriteCheck(nullptr);
        host.SetWriteCheck([](std::uint32_t address, std::size_t size) {
            if (!WriteRegionOf(address, size)) {
                std::abort();  // a stray write
            }
        });
        SetCurrentProcessHost(&host);
        fw::SetUi(&ui);
    }
    MemoryProcessHost host;
    fw::HeadlessUiHost ui{true};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World* world = new World;
    if (size == 0) {
        return 0;
    }
    std::uint8_t* list = world->host.Bytes(kParkBase + kElementList, kElementListSize);
    std::memset(list, 0, kElementListSize);
    std::memcpy(list, data + 1, std::min(size - 1, kElementListSize));
    world->host.ClearTransfers();
    world->ui.ClearBoxes();
    ResetAddressTable();
    g_addressTable[ENTRY_PARK_BASE].address = kParkBase;
    g_game.~CGameProcess();
    new (&g_game) CGameProcess();
    g_game.Connect(false);
    ClearBuildMark();

    CLandscapeDlg landscape;
    switch (data[0] % 11) {
        case 0:
            landscape.RemoveTrees();
            break;
        case 1:
            landscape.RemoveShrubs();
            break;
        case 2:
            landscape.RemoveFlowers();
            break;
        case 3:
            landscape.FlattenLand();
            break;
        case 4:
            landscape.OwnAllLand();
            break;
        case 5:
            landscape.ToggleWaterColor();
            break;
        case 6:
            landscape.BeginSpecialBuild();
            landscape.BuildThru();
            break;
        case 7:
            landscape.BeginSpecialBuild();
            landscape.StackScenery();
            break;
        case 8:
            landscape.BeginSpecialBuild();
            landscape.BuildRoads();
            landscape.EndSpecialBuild();
            break;
        case 9:
            landscape.RemoveSceneryRun(static_cast<std::uint32_t>(size % 64) * 8,
                                       1 + data[0] / 11 % 3);
            break;
        default:
            landscape.BuildThru();  // without a mark: the box, nothing written
            break;
    }
    return 0;
}
