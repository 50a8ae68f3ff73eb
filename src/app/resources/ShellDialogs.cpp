/*
 * Describes the two shell dialogs as constant data and registers them with the framework during
 * static initialisation. Each template is built when its function is first called and shared
 * afterwards, so callers get a reference to one lasting object.
 */
#include "app/resources/ShellDialogs.h"

#include "app/resources/CommandIds.h"
#include "fw/DialogTemplates.h"

#ifndef VEXTOR_COPYRIGHT
#error "The build sets VEXTOR_COPYRIGHT"
#endif
#ifndef VEXTOR_HOMEPAGE
#error "The build sets VEXTOR_HOMEPAGE"
#endif

namespace vextor {

const char* CopyrightLine() {
    return VEXTOR_COPYRIGHT;
}

const char* HomepageAddress() {
    return VEXTOR_HOMEPAGE;
}

// The homepage label has its own id and kNotify, unlike the labels with kIdStatic, so Dialog keeps
// state for it and can pass its clicks to a handler.
const fw::DialogTemplate& AboutTemplate() {
    using fw::ControlKind;
    // The copyright line and the link come from the build, so they take '&' as it is.
    static const fw::DialogTemplate t{
        IDD_ABOUTBOX,
        "About Vextor Trainer v2.2",
        {0, 0, 217, 93},
        true,
        true,
        "MS Sans Serif",
        8,
        {{ControlKind::Icon, fw::kIdStatic, "icon128", {7, 7, 20, 20}},
         {ControlKind::Label, fw::kIdStatic, kTrainerTitle, {40, 7, 119, 8}, fw::kNoPrefix},
         {ControlKind::Label, fw::kIdStatic, CopyrightLine(), {39, 16, 103, 8}, fw::kNoPrefix},
         {ControlKind::DefPushButton, fw::kIdOk, "OK", {178, 7, 32, 14}, fw::kGroup},
         {ControlKind::Label,
          fw::kIdStatic,
          "Tested on UK Versions 1.20.012 and 1.20.013 of Loopy Landscapes add-on pack for "
          "Rollercoaster Tycoon.",
          {7, 31, 203, 16},
          fw::kCentred},
         {ControlKind::Label,
          fw::kIdStatic,
          "For the latest updates and information visit the Vextor Trainer homepage at",
          {33, 54, 153, 19},
          fw::kCentred},
         {ControlKind::Label,
          IDC_HOMEPAGE_LINK,
          HomepageAddress(),
          {27, 74, 167, 10},
          fw::kCentred | fw::kNotify | fw::kNoPrefix}}};
    return t;
}

// With an empty control list, a Dialog built on this template starts with no control state.
const fw::DialogTemplate& ViewFormTemplate() {
    static const fw::DialogTemplate t{
        IDD_VIEW_FORM, "", {0, 0, 185, 6}, false, false, "MS Sans Serif", 8, {}};
    return t;
}

namespace {
// No code refers to these two objects by name; constructing them is what registers the templates.
// They receive the functions, not the finished templates.
const fw::DialogTemplateRegistration kAboutRegistration(&AboutTemplate);
const fw::DialogTemplateRegistration kViewFormRegistration(&ViewFormTemplate);
}  // namespace

}  // namespace vextor
