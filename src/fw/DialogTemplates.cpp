#include "fw/DialogTemplates.h"

#include <algorithm>

namespace vextor::fw {

namespace {

// Function-local, so registrations made during static start-up find them constructed.
std::vector<DialogTemplateRegistration::Getter>& Getters() {
    static std::vector<DialogTemplateRegistration::Getter> getters;
    return getters;
}
std::vector<const DialogTemplate*>& Templates() {
    static std::vector<const DialogTemplate*> templates;
    return templates;
}

}  // namespace

DialogTemplateRegistration::DialogTemplateRegistration(Getter getter) {
    // The template itself is built later, when asked for: it may use values of the build that
    // other start-up code sets up.
    Getters().push_back(getter);
}

void RegisterDialogTemplate(const DialogTemplate& dialogTemplate) {
    auto& templates = Templates();
    if (std::find(templates.begin(), templates.end(), &dialogTemplate) == templates.end()) {
        templates.push_back(&dialogTemplate);
    }
}

std::vector<const DialogTemplate*> RegisteredDialogTemplates() {
    for (DialogTemplateRegistration::Getter getter : Getters()) {
        RegisterDialogTemplate(getter());
    }
    return Templates();
}

}  // namespace vextor::fw
