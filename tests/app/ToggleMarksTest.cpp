/*
 * Checks that each menu toggle shows its check mark exactly while its integer field in the app is
 * 1. A table pairs command ids with pointers to members, so both tests set a field directly and
 * never run the command itself. The mark is read back by asking the app to update a command's UI
 * state, the fields going through 0, 1, 2 and 0. The second test dirties the fields first and
 * expects InitInstance to zero them.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "app/VextorTrainerApp.h"
#include "gamelink/GameFixture.h"

namespace vextor {
namespace {

struct ToggleCase {
    int command;
    std::int32_t CVextorTrainerApp::*toggle;
    const char* name;
};

const ToggleCase kToggles[] = {
    {32798, &CVextorTrainerApp::m_bFreezeTime, "Freeze Time"},
    {32801, &CVextorTrainerApp::m_bFreezeWeather, "Freeze Weather"},
    {32852, &CVextorTrainerApp::m_bKeepParkTidy, "Keep Park Tidy"},
    {32857, &CVextorTrainerApp::m_bFreezeAdvertisements, "Freeze Advertisements"},
    {32868, &CVextorTrainerApp::m_bFreezeParkRating, "Freeze Park Rating"},
    {32869, &CVextorTrainerApp::m_bFreezeCash, "Freeze Cash"},
};

bool Checked(CVextorTrainerApp& app, int command) {
    fw::CommandUI ui(command);
    app.UpdateCommandUI(ui);
    // A command for which the app sets no check state counts as unchecked.
    return ui.Check().value_or(false);
}

TEST(ToggleMarksTest, EachToggleItemIsCheckedExactlyWhenItsToggleIsOne) {
    testing::GameFixture game;
    CVextorTrainerApp app;
    ASSERT_TRUE(app.InitInstance());
    for (const ToggleCase& c : kToggles) {
        EXPECT_EQ(app.*c.toggle, 0) << c.name;
        EXPECT_FALSE(Checked(app, c.command)) << c.name;
        app.*c.toggle = 1;
        EXPECT_TRUE(Checked(app, c.command)) << c.name;
        // Only this item follows this toggle.
        for (const ToggleCase& other : kToggles) {
            if (other.command != c.command) {
                EXPECT_FALSE(Checked(app, other.command)) << c.name << " marks " << other.name;
            }
        }
        app.*c.toggle = 2;  // not a value the program sets; no mark
        EXPECT_FALSE(Checked(app, c.command)) << c.name;
        app.*c.toggle = 0;
        EXPECT_FALSE(Checked(app, c.command)) << c.name;
    }
}

TEST(ToggleMarksTest, StartUpClearsEveryToggle) {
    testing::GameFixture game;
    CVextorTrainerApp app;
    // This field has no row in kToggles, so it is set and checked by hand.
    app.m_bHomeTime = 1;
    for (const ToggleCase& c : kToggles) {
        app.*c.toggle = 1;
    }
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.m_bHomeTime, 0);
    for (const ToggleCase& c : kToggles) {
        EXPECT_EQ(app.*c.toggle, 0) << c.name;
    }
}

}  // namespace
}  // namespace vextor
