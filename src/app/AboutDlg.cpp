/*
 * Runs a dialog built from a ready template and lets one control act as a link, by handing that
 * control's clicks and paint requests to the link member.
 */
#include "app/AboutDlg.h"

#include "app/resources/CommandIds.h"
#include "app/resources/ShellDialogs.h"

namespace vextor {

CAboutDlg::CAboutDlg() : fw::Dialog(AboutTemplate()) {
    OnClicked(IDC_HOMEPAGE_LINK, [this] { m_linkCtrl.OnClicked(); });
}

bool CAboutDlg::OnInitDialog() {
    m_linkCtrl.SubclassDlgItem(IDC_HOMEPAGE_LINK, *this);
    m_linkCtrl.m_link = HomepageAddress();
    return fw::Dialog::OnInitDialog();
}

void CAboutDlg::OnControlPaint(int id, fw::ControlPaint& paint) {
    if (id == IDC_HOMEPAGE_LINK) {
        m_linkCtrl.OnCtlColor(paint);
    }
}

}  // namespace vextor
