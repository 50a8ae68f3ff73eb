// The fault matrix: every command of the menu, with its dialogs filled by each field set, from a
// fresh trainer and after the command has run once, against the in-memory game under each
// fault. Commands come from the menu resource and the command map, so a new command joins the
// matrix without a new test.
//
// The rules every case must keep, whatever the command:
// - at most one failure box ("Warning" or "Error"); any other box is one the command shows in a
//   healthy game;
// - after a failure box nothing more is written (no later write, no confirmation) and no box
//   follows;
// - a refused (or cut short) N-th write is the last write, and exactly one "Error" box follows;
// - with the game gone, nothing is written successfully;
// - a check mark never turns on in a case that failed before anything reached the game, and
//   the code freezes' toggles always say what the game's code holds while it can be read;
// - every write lies inside the write-region table (the audit every test program carries).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <new>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "MatrixWorld.h"
#include "app/VextorTrainerApp.h"
#include "app/resources/Menu.h"
#include "fw/App.h"
#include "gamelink/GameProcess.h"
#include "park/CodePatches.h"
#include "sim/HostMemory.h"

namespace vextor {
namespace {

using testing::FieldSet;
using testing::MatrixHost;
using testing::MatrixUi;
using testing::SeenBox;
using Transfer = MemoryProcessHost::Transfer;
using Kind = MemoryProcessHost::TransferKind;

struct MenuCommandRef {
    int id;
    std::string path;
    friend void PrintTo(const MenuCommandRef& c, std::ostream* os) { *os << c.path; }
};

void CollectCommands(const std::vector<fw::MenuItem>& items, const std::string& prefix,
                     std::vector<MenuCommandRef>& out) {
    for (const fw::MenuItem& item : items) {
        std::string caption;
        for (char ch : item.caption) {
            if (ch != '&') {
                caption += ch;
            }
        }
        const std::string path = prefix.empty() ? caption : prefix + " > " + caption;
        if (item.kind == fw::MenuItem::Kind::Submenu) {
            CollectCommands(item.children, path, out);
        } else if (item.kind == fw::MenuItem::Kind::Command) {
            out.push_back({item.id, path});
        }
    }
}

// Every menu item that has a handler now (grayed items have none).
std::vector<MenuCommandRef> MatrixCommands() {
    std::vector<MenuCommandRef> all;
    CollectCommands(MainMenu().bar, "", all);
    CVextorTrainerApp app;
    std::vector<MenuCommandRef> out;
    for (const MenuCommandRef& c : all) {
        if (app.HasCommandHandler(c.id)) {
            out.push_back(c);
        }
    }
    return out;
}

std::vector<int> MenuIds() {
    std::vector<MenuCommandRef> all;
    CollectCommands(MainMenu().bar, "", all);
    std::vector<int> ids;
    for (const MenuCommandRef& c : all) {
        ids.push_back(c.id);
    }
    return ids;
}

// What a case did.
struct Outcome {
    bool gameGone = false;  // the fault ended the game (it came into force)
    std::vector<Transfer> writes;
    std::vector<SeenBox> boxes;
    std::vector<std::size_t> actionStarts;  // writes made before each dialog action began
    std::map<int, bool> marksBefore, marksAfter;
    std::size_t dialogs = 0;
    std::vector<std::string> stateProblems;
};

enum class Start { Fresh, Again };

struct Fault {
    std::string name;
    // Applied to the game just before the command runs.
    std::function<void(MatrixHost&)> apply;
    bool disconnectShared = false;  // g_game never connected: the trainer has not found a game
    bool unreachable = false;       // the game cannot be written from the start
    // A write cut short leaves a code site torn (neither the game's bytes nor the patch); the
    // toggle then keeps its state and the next choice rewrites the whole site.
    bool tornWrite = false;
};

std::map<int, bool> CheckMarks(CVextorTrainerApp& app) {
    std::map<int, bool> marks;
    for (int id : MenuIds()) {
        fw::CommandUI ui(id);
        app.UpdateCommandUI(ui);
        if (ui.Check()) {
            marks[id] = *ui.Check();
        }
    }
    return marks;
}

void ResetSharedAccessor() {
    g_game.~CGameProcess();
    new (&g_game) CGameProcess();
}

// The name of the case being run, for the watchdog.
std::atomic<const std::string*> g_currentCase{nullptr};
std::atomic<long> g_caseStarted{0};
constexpr long kCaseLimitSeconds = 60;

long NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Ends the test program, naming the case, when one case runs longer than any command may.
void StartWatchdog() {
    static std::once_flag once;
    std::call_once(once, [] {
        std::thread([] {
            for (;;) {
                std::this_thread::sleep_for(std::chrono::seconds(1));
                const std::string* name = g_currentCase.load();
                if (name && NowSeconds() - g_caseStarted.load() > kCaseLimitSeconds) {
                    std::fprintf(stderr, "fault matrix: case hangs: %s\n", name->c_str());
                    std::_Exit(3);
                }
            }
        }).detach();
    });
}

Outcome RunCase(const MenuCommandRef& command, FieldSet set, Start start, const Fault& fault,
                const std::string& name) {
    StartWatchdog();
    g_caseStarted = NowSeconds();
    g_currentCase = &name;
    const testing::MatrixGame& game = testing::TheMatrixGame();
    Outcome outcome;
    {
        MatrixHost host;
        sim::LoadGameImage(host, game.image);
        MatrixUi ui(host, set);
        ProcessHost* previousHost = SetCurrentProcessHost(&host);
        fw::UiHost* previousUi = fw::SetUi(&ui);
        ResetAddressTable();
        g_addressTable = game.table;
        ResetPermissionHintForTests();
        ResetSharedAccessor();
        g_game.Connect(false);
        g_game.SetInitialised(1);
        {
            CVextorTrainerApp app;
            if (start == Start::Again) {
                app.DispatchCommand(command.id);
            }
            outcome.marksBefore = CheckMarks(app);
            if (fault.disconnectShared) {
                ResetSharedAccessor();
            }
            fault.apply(host);
            host.ClearTransfers();
            ui.Forget();
            app.DispatchCommand(command.id);
            for (const Transfer& t : host.Transfers()) {
                if (t.kind == Kind::Write) {
                    outcome.writes.push_back(t);
                }
            }
            outcome.boxes = ui.Seen();
            outcome.actionStarts = ui.ActionStarts();
            outcome.gameGone = fault.unreachable || host.EndedAfterOpen();
            outcome.dialogs = ui.DialogsShown();
            outcome.marksAfter = CheckMarks(app);
            if (!outcome.gameGone && !fault.tornWrite) {
                // The code freezes' toggles must say what the game's code holds now.
                host.FailReadNumber(0);
                host.ShortReadNumber(0);
                const CodePatchStates code = ReadCodePatchStates();
                const std::pair<const char*, bool> disagree[] = {
                    {"Freeze Cash", (app.m_bFreezeCash == 1) != code.cashFrozen},
                    {"Freeze Park Rating", (app.m_bFreezeParkRating == 1) != code.ratingFrozen},
                    {"Keep Park Tidy", (app.m_bKeepParkTidy == 1) != code.parkTidy},
                };
                for (const auto& [what, wrong] : disagree) {
                    if (wrong) {
                        outcome.stateProblems.push_back(std::string(what) +
                                                        "'s toggle disagrees with the game's code");
                    }
                }
            }
        }
        ResetSharedAccessor();
        fw::SetUi(previousUi);
        SetCurrentProcessHost(previousHost);
        ResetAddressTable();
    }
    g_currentCase = nullptr;
    return outcome;
}

constexpr char kPermissionHintStart[] = "The game's window was found, but Linux refused access";

bool IsFailureBox(const SeenBox& box) {
    return (box.caption == kFailureCaption && box.text == kFailureText) ||
           (box.caption == kNotRunningCaption && box.text == kNotRunningText);
}

// Checks the rules every case keeps; adds a line to `problems` for each one broken.
void CheckCommon(const Outcome& o, const Outcome& healthy, std::vector<std::string>& problems) {
    problems.insert(problems.end(), o.stateProblems.begin(), o.stateProblems.end());
    // Each user act (the command, then each act in its dialogs) may meet one failure; after it,
    // nothing more is written and no other box follows until the user acts again.
    std::map<std::size_t, std::size_t> failureBoxes;  // per act
    for (std::size_t i = 0; i < o.boxes.size(); ++i) {
        const SeenBox& box = o.boxes[i];
        if (IsFailureBox(box)) {
            const std::size_t actEnd =
                box.action < o.actionStarts.size() ? o.actionStarts[box.action] : o.writes.size();
            if (++failureBoxes[box.action] == 1) {
                if (actEnd > box.writesBefore) {
                    problems.push_back("wrote " + std::to_string(actEnd - box.writesBefore) +
                                       " time(s) after the \"" + box.caption + "\" box");
                }
                const bool hintFollows = i + 1 < o.boxes.size() &&
                                         o.boxes[i + 1].text.rfind(kPermissionHintStart, 0) == 0;
                const std::size_t next = i + 1 + hintFollows;
                if (next < o.boxes.size() && o.boxes[next].action == box.action) {
                    problems.push_back("showed \"" + o.boxes[next].caption + "\" (" +
                                       o.boxes[next].text + ") after the \"" + box.caption +
                                       "\" box");
                }
            }
            continue;
        }
        // The once-per-run hint that follows the "Warning" box when the kernel refused access.
        if (box.text.rfind(kPermissionHintStart, 0) == 0) {
            continue;
        }
        const bool known = std::any_of(healthy.boxes.begin(), healthy.boxes.end(), [&](auto& h) {
            return h.caption == box.caption && h.text == box.text;
        });
        if (!known) {
            problems.push_back("showed a box the healthy game never shows: \"" + box.caption +
                               "\" " + box.text);
        }
    }
    std::size_t totalFailures = 0;
    for (const auto& [act, count] : failureBoxes) {
        totalFailures += count;
        if (count > 1) {
            problems.push_back(std::to_string(count) + " failure boxes for one act");
        }
    }
    // A failure after part of the command reached the game (a confirmation refused after the
    // freeze took hold) may leave the mark on; with nothing written it may not.
    const bool anyWritten =
        std::any_of(o.writes.begin(), o.writes.end(), [](const Transfer& t) { return t.ok; });
    if (totalFailures > 0 && !anyWritten) {
        for (const auto& [id, after] : o.marksAfter) {
            auto before = o.marksBefore.find(id);
            if (after && (before == o.marksBefore.end() || !before->second)) {
                problems.push_back("check mark of command " + std::to_string(id) +
                                   " turned on although the game took nothing");
            }
        }
    }
}

void CheckRefusedWrite(const Outcome& o, std::size_t n, std::vector<std::string>& problems) {
    if (o.writes.size() != n || o.writes.back().ok) {
        problems.push_back(
            "the refused write was not the last: " + std::to_string(o.writes.size()) + " writes");
    }
    const auto errors = std::count_if(o.boxes.begin(), o.boxes.end(), [](const SeenBox& b) {
        return b.caption == kFailureCaption && b.text == kFailureText;
    });
    if (errors != 1) {
        problems.push_back("the refusal was reported by " + std::to_string(errors) +
                           " \"Error\" boxes");
    }
}

void CheckNothingWritten(const Outcome& o, std::vector<std::string>& problems) {
    if (!o.gameGone) {
        return;  // the command opened nothing, so the game never ended under it
    }
    for (const Transfer& t : o.writes) {
        if (t.ok) {
            problems.push_back("a write succeeded with the game gone");
            return;
        }
    }
}

// Which refused writes to try: all of them for a short command; for a long walk the first
// ones, the last ones and an even spread between (the same writer serves them all).
std::vector<std::size_t> RefusalPoints(std::size_t writes) {
    constexpr std::size_t kAll = 48, kHead = 24, kTail = 8, kSpread = 16;
    std::vector<std::size_t> points;
    if (writes <= kAll) {
        for (std::size_t n = 1; n <= writes; ++n) {
            points.push_back(n);
        }
        return points;
    }
    for (std::size_t n = 1; n <= kHead; ++n) {
        points.push_back(n);
    }
    for (std::size_t k = 1; k <= kSpread; ++k) {
        points.push_back(kHead + (writes - kHead - kTail) * k / (kSpread + 1));
    }
    for (std::size_t n = writes - kTail + 1; n <= writes; ++n) {
        points.push_back(n);
    }
    return points;
}

// The largest read and the first read of a healthy run, for the read faults.
struct ReadPoints {
    std::size_t first = 0, largest = 0;  // 1-based read numbers; 0 = the command reads nothing
    std::uint32_t largestAddress = 0;
    std::size_t largestSize = 0;
};

struct MatrixTally {
    std::size_t cases = 0;
    std::size_t failures = 0;
};
MatrixTally g_tally;

class FaultMatrix : public ::testing::TestWithParam<MenuCommandRef> {};

TEST_P(FaultMatrix, EveryFaultStopsCleanlyAndIsReportedOnce) {
    const MenuCommandRef& command = GetParam();
    std::vector<std::string> allProblems;
    std::size_t cases = 0;

    auto run = [&](FieldSet set, Start start, const Fault& fault, const Outcome* healthy,
                   const std::function<void(const Outcome&, std::vector<std::string>&)>& check) {
        std::ostringstream name;
        name << command.path << " [" << testing::FieldSetName(set) << ", "
             << (start == Start::Fresh ? "fresh" : "again") << ", " << fault.name << "]";
        const std::string caseName = name.str();
        Outcome o = RunCase(command, set, start, fault, caseName);
        ++cases;
        std::vector<std::string> problems;
        CheckCommon(o, healthy ? *healthy : o, problems);
        if (check) {
            check(o, problems);
        }
        for (const std::string& p : problems) {
            allProblems.push_back(caseName + ": " + p);
        }
        return o;
    };

    const Fault none{"no fault", [](MatrixHost&) {}};
    // The field sets only differ for a command that opens a dialog or asks a question.
    bool asks = false;
    std::vector<std::pair<FieldSet, Start>> plan{{FieldSet::Defaults, Start::Fresh}};
    for (std::size_t step = 0; step < plan.size(); ++step) {
        const auto [set, start] = plan[step];
        {
            const Outcome healthy = run(
                set, start, none, nullptr,
                [](const Outcome& o, std::vector<std::string>& problems) {
                    for (const SeenBox& b : o.boxes) {
                        if (IsFailureBox(b)) {
                            problems.push_back("a healthy game got the \"" + b.caption + "\" box");
                        }
                    }
                });
            if (step == 0) {
                asks =
                    healthy.dialogs > 0 || std::any_of(healthy.boxes.begin(), healthy.boxes.end(),
                                                       [](const SeenBox& b) { return b.question; });
                const std::vector<FieldSet> sets =
                    asks ? std::vector<FieldSet>{FieldSet::Defaults, FieldSet::LowEdges,
                                                 FieldSet::HighEdges, FieldSet::Junk,
                                                 FieldSet::Cancel}
                         : std::vector<FieldSet>{FieldSet::Defaults};
                for (Start s : {Start::Fresh, Start::Again}) {
                    for (FieldSet f : sets) {
                        if (f != FieldSet::Defaults || s != Start::Fresh) {
                            plan.emplace_back(f, s);
                        }
                    }
                }
            }
            const std::size_t n = healthy.writes.size();

            const Fault gone[] = {
                {"game not running", [](MatrixHost& h) { h.EndProcess(); }, true, true},
                {"game ended before the command", [](MatrixHost& h) { h.EndProcess(); }, false,
                 true},
                {"window found, access refused", [](MatrixHost& h) { h.RefuseOpen(EACCES); }, true,
                 true},
                {"game ended between finding and writing",
                 [](MatrixHost& h) { h.EndAfterNextOpen(); }},
            };
            for (const Fault& fault : gone) {
                run(set, start, fault, &healthy, CheckNothingWritten);
            }
            for (std::size_t k : RefusalPoints(n)) {
                run(set, start,
                    {"write " + std::to_string(k) + " of " + std::to_string(n) + " refused",
                     [k](MatrixHost& h) { h.FailWriteNumber(k); }},
                    &healthy, [k](const Outcome& o, std::vector<std::string>& p) {
                        CheckRefusedWrite(o, k, p);
                    });
            }
            // A write cut short: the first, and the first of more than one byte.
            std::vector<std::size_t> cuts;
            if (n > 0) {
                cuts.push_back(1);
            }
            for (std::size_t i = 0; i < n; ++i) {
                if (healthy.writes[i].size > 1) {
                    if (i + 1 != 1) {
                        cuts.push_back(i + 1);
                    }
                    break;
                }
            }
            for (std::size_t k : cuts) {
                run(set, start,
                    {"write " + std::to_string(k) + " cut short",
                     [k](MatrixHost& h) { h.ShortWriteNumber(k); }, false, false, true},
                    &healthy, [k](const Outcome& o, std::vector<std::string>& p) {
                        CheckRefusedWrite(o, k, p);
                    });
            }
            // Read faults: the first read cut short, the first read refused, and the largest
            // region the command reads made unreadable.
            run(set, start, {"first read cut short", [](MatrixHost& h) { h.ShortReadNumber(1); }},
                &healthy, nullptr);
            run(set, start, {"first read refused", [](MatrixHost& h) { h.FailReadNumber(1); }},
                &healthy, nullptr);
            run(set, start,
                {"park block unreadable",
                 [](MatrixHost& h) {
                     const std::uint32_t base =
                         testing::TheMatrixGame().table[ENTRY_PARK_BASE].address;
                     h.MakeUnreadable(base, PARK_RELATIVE_LIMIT);
                 }},
                &healthy, nullptr);
        }
    }

    g_tally.cases += cases;
    g_tally.failures += allProblems.size();
    std::printf("fault matrix: %s: %zu cases, %zu failures\n", command.path.c_str(), cases,
                allProblems.size());
    for (std::size_t i = 0; i < allProblems.size() && i < 25; ++i) {
        ADD_FAILURE() << allProblems[i];
    }
    EXPECT_TRUE(allProblems.empty()) << allProblems.size() << " problems in " << cases << " cases";
}

std::string ParamName(const ::testing::TestParamInfo<MenuCommandRef>& info) {
    std::string name;
    for (char ch : info.param.path) {
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return name + "_" + std::to_string(info.param.id);
}

INSTANTIATE_TEST_SUITE_P(Commands, FaultMatrix, ::testing::ValuesIn(MatrixCommands()), ParamName);

// Totals when the whole matrix runs in one program (the README's figures).
class TallyPrinter : public ::testing::Environment {
public:
    void TearDown() override {
        if (g_tally.cases > 0) {
            std::printf("fault matrix total: %zu commands, %zu cases, %zu failures\n",
                        MatrixCommands().size(), g_tally.cases, g_tally.failures);
        }
    }
};
const auto* g_tallyPrinter = ::testing::AddGlobalTestEnvironment(new TallyPrinter);

}  // namespace
}  // namespace vextor
