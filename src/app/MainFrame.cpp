#include "app/MainFrame.h"

#include <algorithm>
#include <memory>

#include "app/VextorTrainerView.h"
#include "app/resources/Menu.h"
#include "app/resources/ShellDialogs.h"

namespace vextor {

CMainFrame::CMainFrame(int screenWidth) {
    caption = kTrainerTitle;
    // A screen narrower than the window still shows its left edge.
    geometry = {std::max(screenWidth - kMainFrameWidth, 0), 0, kMainFrameWidth, kMainFrameHeight};
    style.caption = true;
    style.systemMenu = true;
    style.sizingBorder = true;
    style.minimizeBox = true;
    style.maximizeBox = false;
    menu = &MainMenu();
    iconResource = "icon128";
    view = std::make_unique<CVextorTrainerView>();
}

}  // namespace vextor
