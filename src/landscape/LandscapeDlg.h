#pragma once

#include <cstdint>

#include "fw/Dialog.h"
#include "fw/Resources.h"

namespace vextor {

inline constexpr int IDD_LANDSCAPE = 141;

// The dialog's template; its controls arrive with the dialog's own commands.
inline const fw::DialogTemplate& LandscapeTemplate() {
    static const fw::DialogTemplate t = fw::PlaceholderTemplate(IDD_LANDSCAPE, "");
    return t;
}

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
};

}  // namespace vextor
