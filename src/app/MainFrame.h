#pragma once

#include "fw/FrameWindow.h"

namespace vextor {

inline constexpr int kMainFrameWidth = 300;
inline constexpr int kMainFrameHeight = 45;

// The main window: a small fixed-caption window in the top-right corner of the primary screen,
// holding the menu bar and the picture view.
class CMainFrame : public fw::FrameWindow {
public:
    // `screenWidth`: the primary screen's width in pixels.
    explicit CMainFrame(int screenWidth);
};

}  // namespace vextor
