#pragma once

#include "app/StaticLink.h"
#include "fw/Dialog.h"

namespace vextor {

// The About box: the program's name and version, the tested game versions and a link to the
// homepage.
class CAboutDlg : public fw::Dialog {
public:
    CAboutDlg();

    bool OnInitDialog() override;
    void OnControlPaint(int id, fw::ControlPaint& paint) override;

    CStaticLink m_linkCtrl;
};

}  // namespace vextor
