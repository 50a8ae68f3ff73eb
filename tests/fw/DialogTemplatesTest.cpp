#include "fw/DialogTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vextor::fw {
namespace {

int g_built = 0;

const DialogTemplate& LaterTemplate() {
    static const DialogTemplate t = [] {
        ++g_built;
        return PlaceholderTemplate(951, "Later");
    }();
    return t;
}
// Registered at start-up; the template itself is built only when the list is asked for.
const DialogTemplateRegistration kLater(&LaterTemplate);

TEST(DialogTemplates, EachTemplateIsListedOnceAndBuiltOnlyWhenAskedFor) {
    EXPECT_EQ(g_built, 0);
    static const DialogTemplate direct = PlaceholderTemplate(952, "Direct");
    RegisterDialogTemplate(direct);
    RegisterDialogTemplate(direct);
    const auto listed = RegisteredDialogTemplates();
    EXPECT_EQ(g_built, 1);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), &direct), 1);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), &LaterTemplate()), 1);
    // Asking again lists the same templates again, nothing twice.
    EXPECT_EQ(RegisteredDialogTemplates(), listed);
}

}  // namespace
}  // namespace vextor::fw
