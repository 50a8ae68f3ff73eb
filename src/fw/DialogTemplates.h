#pragma once

#include <vector>

#include "fw/Resources.h"

namespace vextor::fw {

// Every dialog template of the program, for checks that must hold for all of them (that each
// static text fits its rectangle, for one). A template's definition registers it at start-up;
// the application registers the templates of the dialogs it holds. Only templates that live for
// the whole run belong here.
//
//   const fw::DialogTemplate& AboutTemplate() { static const fw::DialogTemplate t{...}; ... }
//   static const fw::DialogTemplateRegistration kAbout(&AboutTemplate);
class DialogTemplateRegistration {
public:
    using Getter = const DialogTemplate& (*)();
    explicit DialogTemplateRegistration(Getter getter);
};

// Lists `dialogTemplate` (once, however often it is given).
void RegisterDialogTemplate(const DialogTemplate& dialogTemplate);

// The templates listed so far, in the order they were first met.
std::vector<const DialogTemplate*> RegisteredDialogTemplates();

}  // namespace vextor::fw
