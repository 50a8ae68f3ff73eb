// The soak: a real trainer (with --audit) beside a ticking parksim that is killed and started
// again every few seconds, with random editions and seeds, while the trainer has its freezes
// on and menu commands are chosen at random. Boxes are answered as a user would. Afterwards the
// trainer must still work a command in the game, no box may be left open beyond one warning,
// every game must have ended by our hand (never by a crash), and every write the trainer made
// must have gone into one of our games, inside a named region.
//
// VEXTOR_SOAK_SECONDS sets the length (scripts/test runs a short one, scripts/soak the full
// one); the figures (RSS, processor use while idle, counts) go to VEXTOR_SOAK_REPORT if set.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/VextorTrainerApp.h"
#include "app/resources/CommandIds.h"
#include "app/resources/Menu.h"
#include "e2e/support/E2ESupport.h"
#include "e2e/support/LiveGame.h"
#include "gamelink/GameProcess.h"
#include "platform/LinuxProcessHost.h"
#include "sim/ParkModel.h"

namespace vextor {
namespace {

using namespace e2e;

constexpr int kDefaultSeconds = 30;

// A command a user may choose at random: its menu on the bar and its path below it.
struct MenuChoice {
    std::size_t bar;
    std::vector<std::string> path;
};

// Every command a user may choose at random: enabled, and neither ending the trainer nor
// opening a dialog or the guide (those wait for the user, which the soak does not play).
std::vector<MenuChoice> RandomChoices() {
    CVextorTrainerApp app;
    std::vector<MenuChoice> out;
    const auto& bar = MainMenu().bar;
    std::function<void(const fw::MenuItem&, MenuChoice)> walk = [&](const fw::MenuItem& menu,
                                                                    MenuChoice at) {
        for (const fw::MenuItem& item : menu.children) {
            MenuChoice next = at;
            next.path.push_back(item.caption);
            if (item.kind == fw::MenuItem::Kind::Submenu) {
                walk(item, next);
            } else if (item.kind == fw::MenuItem::Kind::Command && app.HasCommandHandler(item.id) &&
                       item.id != ID_APP_EXIT && item.id != ID_APP_ABOUT &&
                       item.id != ID_HELP_INDEX && item.caption.find("...") == std::string::npos) {
                out.push_back(next);
            }
        }
    };
    for (std::size_t m = 0; m < bar.size(); ++m) {
        walk(bar[m], MenuChoice{m, {}});
    }
    return out;
}

class Soak {
public:
    explicit Soak(std::string logPath) : m_logPath(std::move(logPath)) {}

    void Choose(const std::string& window, const MenuChoice& choice) {
        ChooseFromMenu(window, choice.bar, choice.path);
    }

    // The trainer's boxes now open, by caption.
    static std::vector<std::pair<std::string, std::string>> OpenBoxes(pid_t trainer) {
        std::vector<std::pair<std::string, std::string>> boxes;
        const CommandResult found = XdoTool(
            {"search", "--all", "--onlyvisible", "--pid", std::to_string(trainer), "--name", "."},
            10s);
        std::istringstream ids(found.output);
        std::string id;
        while (std::getline(ids, id)) {
            const std::string name = XdoTool({"getwindowname", id}, 5s).output;
            const std::string caption = name.substr(0, name.find('\n'));
            // The main window and the toolkit's menus (named after the program) are no boxes.
            if (caption != kTrainerTitle && caption != "vextor-trainer" && !caption.empty()) {
                boxes.emplace_back(id, caption);
            }
        }
        return boxes;
    }

    // Answers every open box with Return, as a user does; gives how many there were.
    static int Dismiss(pid_t trainer) {
        int n = 0;
        for (const auto& [id, caption] : OpenBoxes(trainer)) {
            XdoTool({"windowfocus", "--sync", id}, 5s);
            XdoTool({"key", "Return"}, 5s);
            ++n;
        }
        return n;
    }

    const std::string& LogPath() const { return m_logPath; }

private:
    std::string m_logPath;
};

long RssKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return -1;
}

TEST(SoakE2E, TheGameComesAndGoesWhileTheTrainerWorks) {
    ASSERT_TRUE(HasDisplay()) << "the soak needs an X display (scripts/test starts one)";
    const char* secondsText = std::getenv("VEXTOR_SOAK_SECONDS");
    const int seconds = secondsText ? std::max(10, std::atoi(secondsText)) : kDefaultSeconds;
    const std::string auditLog =
        (std::filesystem::temp_directory_path() / ("soak-audit-" + std::to_string(::getpid())))
            .string();
    std::mt19937 random(static_cast<std::uint32_t>(::getpid()));
    const char* editions[] = {"uk", "us", "de", "nl"};

    std::set<std::uint32_t> gamePids;
    std::map<std::uint32_t, int> endings;  // pid -> exit status
    auto startGame = [&](int& editionIndex) {
        editionIndex = static_cast<int>(random() % 4);
        auto game = std::make_unique<ChildProcess>(
            BinPath("parksim"),
            std::vector<std::string>{"--edition", editions[editionIndex], "--seed",
                                     std::to_string(random() % 1000)});
        EXPECT_TRUE(WaitForWindowPid(kGameWindowTitle, 20s).has_value());
        gamePids.insert(static_cast<std::uint32_t>(game->Pid()));
        return game;
    };

    int edition = 0;
    std::unique_ptr<ChildProcess> game = startGame(edition);
    ChildProcess trainer(
        "/bin/sh", {"-c", "exec \"$0\" --audit 2>\"$1\"", BinPath("vextor-trainer"), auditLog});
    ASSERT_TRUE(WaitForWindowPid(kTrainerTitle, 20s).has_value());
    const std::string window = WindowId(kTrainerTitle);
    ASSERT_FALSE(window.empty());
    std::this_thread::sleep_for(3s);  // first contact and discovery
    const long rssStart = RssKiB(trainer.Pid());

    Soak soak(auditLog);
    const std::vector<MenuChoice> choices = RandomChoices();
    ASSERT_FALSE(choices.empty());
    // Every freeze on, from the menu.
    for (const MenuChoice& c : choices) {
        if (c.path.back().rfind("Freeze", 0) == 0) {
            Soak::Dismiss(trainer.Pid());
            soak.Choose(window, c);
        }
    }

    int restarts = 0, commands = 0, boxesAnswered = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        const auto life = std::chrono::milliseconds(2000 + random() % 4000);
        const auto until = std::chrono::steady_clock::now() + life;
        while (std::chrono::steady_clock::now() < until) {
            boxesAnswered += Soak::Dismiss(trainer.Pid());
            soak.Choose(window, choices[random() % choices.size()]);
            ++commands;
        }
        // The game goes: killed, or closed as its window closes; sometimes absent a while.
        const std::uint32_t pid = static_cast<std::uint32_t>(game->Pid());
        if (random() % 2) {
            game->Kill();
        } else {
            game->Terminate();
        }
        endings[pid] = game->Wait(10s).value_or(-1);
        game.reset();
        if (random() % 3 == 0) {
            std::this_thread::sleep_for(1500ms);
            boxesAnswered += Soak::Dismiss(trainer.Pid());
        }
        game = startGame(edition);
        ++restarts;
    }
    ASSERT_TRUE(trainer.Running()) << "the trainer ended during the soak";

    // Settle: answer what is open, then the trainer idles beside the last game.
    std::this_thread::sleep_for(3s);
    boxesAnswered += Soak::Dismiss(trainer.Pid());
    std::this_thread::sleep_for(3s);
    const auto boxesLeft = Soak::OpenBoxes(trainer.Pid());
    EXPECT_LE(boxesLeft.size(), 1u);
    for (const auto& [id, caption] : boxesLeft) {
        EXPECT_EQ(caption, "Warning") << "a box left open";
    }
    Soak::Dismiss(trainer.Pid());
    const long long idleStart = CpuTicks(trainer.Pid());
    std::this_thread::sleep_for(5s);
    const long long idleTicks = CpuTicks(trainer.Pid()) - idleStart;
    const long rssEnd = RssKiB(trainer.Pid());

    // The trainer still works: Set Weather > Sunny is written, and taken, in the game now
    // running (its audit line names that game).
    Soak::Dismiss(trainer.Pid());
    const auto sunny = std::find_if(choices.begin(), choices.end(),
                                    [](const MenuChoice& c) { return c.path.back() == "Sunny"; });
    ASSERT_NE(sunny, choices.end());
    soak.Choose(window, *sunny);
    const std::string taken = "audit: pid " + std::to_string(game->Pid()) + " write 0x00AAA88C";
    EXPECT_TRUE(WaitFor(
        [&] {
            std::ifstream log(auditLog);
            std::string line;
            while (std::getline(log, line)) {
                if (line.rfind(taken, 0) == 0 &&
                    line.find("by \"Park > Set Weather > Sunny\"") != std::string::npos &&
                    line.find(" refused") == std::string::npos) {
                    return true;
                }
            }
            return false;
        },
        10s))
        << "Set Weather > Sunny did not reach the game after the soak";
    TakeScreenshot("soak-end");

    // Every game ended by our hand: SIGKILL (128 + 9) or a clean exit on SIGTERM.
    for (const auto& [pid, status] : endings) {
        EXPECT_TRUE(status == 0 || status == 128 + SIGKILL)
            << "parksim " << pid << " ended with " << status;
    }

    // Every write went into one of our games, inside a named region.
    trainer.Terminate();
    trainer.Wait(10s);
    std::ifstream log(auditLog);
    std::string line;
    std::size_t writes = 0, refused = 0;
    while (std::getline(log, line)) {
        if (line.rfind("audit: pid ", 0) != 0) {
            continue;
        }
        ++writes;
        refused += line.find(" refused") != std::string::npos;
        const std::uint32_t pid = static_cast<std::uint32_t>(std::atol(line.c_str() + 11));
        EXPECT_TRUE(gamePids.count(pid)) << line;
        EXPECT_EQ(line.find("OUTSIDE"), std::string::npos) << line;
    }
    EXPECT_GT(writes, 0u);

    std::ostringstream report;
    report << "soak seconds " << seconds << "\nrestarts " << restarts << "\ncommands " << commands
           << "\nboxes answered " << boxesAnswered << "\nwrites " << writes << "\nrefused "
           << refused << "\nrss start KiB " << rssStart << "\nrss end KiB " << rssEnd
           << "\nidle ticks in 5 s " << idleTicks << "\n";
    std::printf("%s", report.str().c_str());
    if (const char* out = std::getenv("VEXTOR_SOAK_REPORT")) {
        std::ofstream(out) << report.str();
    }
    std::filesystem::remove(auditLog);
}

}  // namespace
}  // namespace vextor
