// Every static text of every dialog template fits its rectangle in the font the dialogs are
// really drawn in: nothing is cut off at the right or the bottom.
#include <gtest/gtest.h>
#include <QFontInfo>
#include <QFontMetrics>

#include <string>

#include "app/VextorTrainerApp.h"
#include "fw/Dialog.h"
#include "fw/DialogTemplates.h"
#include "fw/qt/DialogUnits.h"
#include "fw/qt/DialogWindow.h"
#include "fw/qt/StaticControls.h"
#include "fwqt/QtTestSupport.h"
#include "gamelink/GameFixture.h"

namespace vextor::fw::qt {
namespace {

// The rectangle the text needs when it wraps as the control wraps it.
QRect NeededFor(const StaticText& label) {
    const QRect room = label.contentsRect();
    int flags = static_cast<int>(label.Alignment()) | Qt::TextWordWrap | Qt::TextShowMnemonic;
    return QFontMetrics(label.font())
        .boundingRect(QRect(room.x(), room.y(), room.width(), 100000), flags, label.Text());
}

// All the templates the program has: those registered with their definitions, and those of
// the dialogs the application object holds (it registers them).
std::vector<const DialogTemplate*> ProgramTemplates() {
    ::vextor::testing::GameFixture game;
    CVextorTrainerApp app;
    return RegisteredDialogTemplates();
}

TEST(DialogTextFit, EveryStaticTextOfEveryTemplateFitsItsRectangle) {
    fwqt_test::QtApp();
    const std::vector<const DialogTemplate*> templates = ProgramTemplates();
    // The About box, the edition dialog, the view form and the application's six members at
    // least.
    ASSERT_GE(templates.size(), 9u);
    int labels = 0;
    for (const DialogTemplate* t : templates) {
        Dialog dialog(*t);
        DialogWindow window(dialog);
        const std::string font = QFontInfo(window.font()).family().toStdString();
        for (std::size_t i = 0; i < t->controls.size(); ++i) {
            if (t->controls[i].kind != ControlKind::Label) {
                continue;
            }
            ++labels;
            const auto* label = qobject_cast<const StaticText*>(window.ControlWidgets()[i]);
            ASSERT_NE(label, nullptr);
            const QRect room = label->contentsRect();
            const QRect needed = NeededFor(*label);
            EXPECT_LE(needed.height(), room.height())
                << "template " << t->id << ", \"" << t->controls[i].text << "\" in " << font
                << ": its last line is cut off";
            EXPECT_LE(needed.right(), room.right())
                << "template " << t->id << ", \"" << t->controls[i].text << "\" in " << font
                << ": cut off at the right";
            EXPECT_GE(needed.left(), room.left()) << "template " << t->id;
        }
    }
    EXPECT_GE(labels, 7);  // the About box's five and the edition dialog's two
}

// Where the preferred font is missing, the dialogs are drawn in the desktop's sans font
// (DejaVu Sans on Debian), whose words run wider for their letters: they still fit.
TEST(DialogTextFit, TheTextsAlsoFitInTheFallbackFont) {
    fwqt_test::QtApp();
    QFont fallback(QStringLiteral("DejaVu Sans"));
    fallback.setPointSize(8);
    if (QFontInfo(fallback).family() != QStringLiteral("DejaVu Sans")) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    for (const DialogTemplate* t : ProgramTemplates()) {
        const DialogBaseUnits units = BaseUnitsFor(*t, fallback);
        for (const ControlTemplate& control : t->controls) {
            if (control.kind == ControlKind::Label) {
                EXPECT_TRUE(StaticTextFits(control, fallback, units))
                    << "template " << t->id << ", \"" << control.text << "\"";
            }
        }
    }
}

}  // namespace
}  // namespace vextor::fw::qt
