#include "app/StaticLink.h"

#include "fw/UiHost.h"

namespace vextor {

void CStaticLink::SubclassDlgItem(int id, fw::Dialog& dialog) {
    m_dialog = &dialog;
    m_id = id;
}

void CStaticLink::OnCtlColor(fw::ControlPaint& paint) {
    if (!m_dialog) {
        return;
    }
    fw::ControlState& control = m_dialog->Control(m_id);
    // Clicks are reported only by a static that asks for them.
    control.style |= fw::kNotify;
    if (control.kind != fw::ControlKind::Label) {
        return;  // an icon or other picture keeps its default painting
    }
    if (!m_font) {
        const fw::DialogTemplate& t = m_dialog->Template();
        m_font = CLinkFont{t.fontName, t.fontPoints, true};
    }
    paint.underline = m_font->underline;
    paint.textColour = m_bVisited ? m_colorVisited : m_colorUnvisited;
    paint.transparent = true;
}

void CStaticLink::OnClicked() {
    if (!m_dialog) {
        return;
    }
    if (m_link.empty()) {
        m_link = m_dialog->GetText(m_id);
    }
    if (fw::Ui().OpenLink(m_link)) {
        m_bVisited = 1;
        m_dialog->Invalidate(m_id);
    } else {
        fw::Ui().Beep();
        // Where no desktop opener works the address is all the user can go on: show it so it
        // can be copied.
        fw::ShowMessageBox("The link could not be opened here. Its address is:\n" + m_link,
                           kLinkBoxCaption, fw::MsgIcon::Information);
    }
}

}  // namespace vextor
