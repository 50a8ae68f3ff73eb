#pragma once

#include <cstdint>

#include "fw/Dialog.h"
#include "fw/Resources.h"

namespace vextor {

class CRegionCopy;

inline constexpr int IDD_LANDSCAPE = 141;

// The dialog's template. The object is never shown: it hosts the landscape operations.
inline const fw::DialogTemplate& LandscapeTemplate() {
    static const fw::DialogTemplate t{
        IDD_LANDSCAPE,
        "",
        {0, 0, 186, 94},
        false,
        false,
        "MS Sans Serif",
        8,
        {{fw::ControlKind::DefPushButton, fw::kIdOk, "OK", {34, 73, 50, 14}},
         {fw::ControlKind::PushButton, fw::kIdCancel, "Cancel", {104, 73, 50, 14}}}};
    return t;
}

// What a removal takes away.
enum SceneryKind : int { SCENERY_TREE = 1, SCENERY_SHRUB = 2, SCENERY_FLOWER = 3 };

// The text of the box an Execute command shows before Begin Special Build Mode.
inline constexpr char kNoBuildMarkText[] =
    "You Did Not Select The\n\"Begin Special Build Mode\" Command.";
inline constexpr char kNoBuildMarkCaption[] = "Error";

class CLandscapeDlg : public fw::Dialog {
public:
    CLandscapeDlg() : fw::Dialog(LandscapeTemplate()) {}

    // Element predicates (ElementPredicates.cpp). They use no state of the object, so any
    // instance can answer them; each gives 1 or 0.
    // Type byte: a land element (0x00, 0x01, 0x80, 0x81 only).
    static int IsLandElement(std::uint8_t type);
    // Type byte: a scenery element ((type & 0x3C) == 0x0C).
    static int IsSceneryElement(std::uint8_t type);
    // Object byte of a scenery element: a tree, a shrub or a flower.
    static int IsTreeObject(std::uint8_t object);
    static int IsShrubObject(std::uint8_t object);
    static int IsFlowerObject(std::uint8_t object);
    // The object test of `kind`; 0 for any other kind.
    static int IsKindObject(int kind, std::uint8_t object);

    // Scenery removal (SceneryRemoval.cpp): each walks the whole element list and confirms in
    // the game.
    void RemoveTrees();
    void RemoveShrubs();
    void RemoveFlowers();
    // The removal step on the element at `elementOffset` (address - 0x10), which matches
    // `kind`: drops it and every later element of its tile that matches, shifting the others
    // down. Gives the offset of the last element of the run it dealt with. Reads the list
    // itself; the walk uses the overload on its own copy.
    std::uint32_t RemoveSceneryRun(std::uint32_t elementOffset, int kind);
    static std::uint32_t RemoveSceneryRun(CRegionCopy& list, std::uint32_t elementOffset, int kind);

    // Land (LandOperations.cpp).
    void FlattenLand();
    void OwnAllLand();
    void ToggleWaterColor();

    // Special build mode (SpecialBuild.cpp); the build mark is g_buildMark.
    void BeginSpecialBuild();
    void EndSpecialBuild();
    void BuildThru();
    void StackScenery();
    void BuildRoads();

private:
    void RemoveScenery(int kind, const char* message);
};

}  // namespace vextor
