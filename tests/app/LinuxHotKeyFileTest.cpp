// The hotkey file: key names are the X display's.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HotKeyFile.h"

namespace vextor {
namespace {

TEST(HotKeyFileTest, LinesBindKeysAndProblemsNameTheirLine) {
    const std::string text =
        "# my keys\n"
        "\n"
        "Ctrl+Alt+C = Park > Freeze Cash\n"
        "  shift+F5=Sunny  \n"
        "Super+KP_1 = park/set weather/night time\n"
        "Ctrl+Alt+W\n"
        "Ctrl+Hyper+X = Sunny\n"
        "Ctrl+NoSuchKey = Sunny\n"
        "Ctrl+Alt+N = Nowhere\n"
        "Ctrl++ = Rainy\n";
    HotKeyFile file = ParseHotKeyFile("keys.conf", text);
    ASSERT_EQ(file.bindings.size(), 4u);
    EXPECT_EQ(file.bindings[0].line, 3);
    EXPECT_EQ(file.bindings[0].command.id, 32869);
    EXPECT_EQ(file.bindings[0].key.text, "Ctrl+Alt+C");
    EXPECT_EQ(file.bindings[1].line, 4);
    // A caption alone is enough to find the command, and the spaces around the line and the
    // lower-case modifier do not matter.
    EXPECT_EQ(file.bindings[1].command.id, 32802);
    EXPECT_NE(file.bindings[1].key.modifiers, 0u);
    // Menu paths also match in lower case and with slashes between the levels.
    EXPECT_EQ(file.bindings[2].command.id, 32805);
    EXPECT_EQ(file.bindings[3].command.id, 32803);  // the plus key itself
    const std::vector<std::string> problems = {
        "keys.conf:6: not KEY = MENU PATH: \"Ctrl+Alt+W\"",
        "keys.conf:7: \"Hyper\" is not a modifier: \"Ctrl+Hyper+X = Sunny\"",
        "keys.conf:8: \"NoSuchKey\" is not a key: \"Ctrl+NoSuchKey = Sunny\"",
        "keys.conf:9: \"Nowhere\" matches no menu command: \"Ctrl+Alt+N = Nowhere\"",
    };
    EXPECT_EQ(file.problems, problems);
}

}  // namespace
}  // namespace vextor
