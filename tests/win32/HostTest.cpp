// The Win32 host's own behaviour: the menu from the menu resource and its state handlers, the
// idle hook from the message loop, the shell's link targets, and the process host.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fw/App.h"
#include "fw/FrameWindow.h"
#include "fw/UiHost.h"
#include "fw/win32/MainFrameWindow.h"
#include "fw/win32/MessageLoop.h"
#include "fw/win32/WideText.h"
#include "fw/win32/Win32UiHost.h"
#include "platform/Win32ProcessHost.h"

namespace vextor::fw::win32 {
namespace {

// Runs the Win32 host's parts against real menus, windows, messages and processes and reads the
// outcome back through the Windows API. TestApp stands for the program: its handlers give menu
// items their state, and its fields record idle calls and let a test change the answers between
// steps. The menu test builds a bar and then refreshes one popup at a time, while the loop test
// drives the pump by single turns so that it can look between them. The process tests need no
// other program, since they use this process and a child they start themselves.
constexpr int kFreeze = 100;
constexpr int kOpenClose = 101;
// TestApp registers no handler for this id, which is what makes its menu item come out gray.
constexpr int kNotBuilt = 102;

class TestApp : public App {
public:
    TestApp() {
        OnCommand(kFreeze, [this] { ++commands; });
        OnCommand(kOpenClose, [] {});
        OnUpdateCommandUI(kFreeze, [this](CommandUI& ui) { ui.SetCheck(frozen); });
        OnUpdateCommandUI(kOpenClose, [](CommandUI& ui) { ui.SetText("Close Park"); });
    }
    bool InitInstance() override { return true; }
    // The answer is true each time, yet the loop test sees one call per quiet spell, so true alone
    // does not bring another call.
    bool OnIdle(long count) override {
        counts.push_back(count);
        return true;
    }
    // The pump passes this on as its own wait: 500 is a time in milliseconds, -1 means no timed
    // wait at all.
    int IdleWaitMilliseconds() override { return wait; }

    bool frozen = false;
    int commands = 0;
    int wait = 500;
    std::vector<long> counts;
};

// Looks the item up by position because popups have no command id to find them by. The buffer
// holds 63 characters and the terminator, so longer texts would come back cut.
std::string ItemText(HMENU menu, int position) {
    wchar_t text[64] = {};
    GetMenuStringW(menu, static_cast<UINT>(position), text, 64, MF_BYPOSITION);
    return Narrow(text);
}

TEST(Win32Menu, BarFromTheResourceAndStateFromTheHandlers) {
    const MenuResource resource{
        128,
        {Submenu("&Park", {MenuCommand("Freeze Time", kFreeze), MenuSeparator(),
                           Submenu("Park Operations", {MenuCommand("Open/Close Park", kOpenClose),
                                                       MenuCommand("Keep Park Tidy", kNotBuilt)})}),
         Submenu("&Help", {MenuCommand("About...", kNotBuilt)})}};
    HMENU bar = BuildMenuBar(resource);
    ASSERT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_EQ(ItemText(bar, 0), "&Park");
    HMENU park = GetSubMenu(bar, 0);
    ASSERT_EQ(GetMenuItemCount(park), 3);
    // GetMenuItemID gives -1 for an item that opens a popup, so this also shows that the first
    // item is a plain command.
    EXPECT_EQ(GetMenuItemID(park, 0), static_cast<UINT>(kFreeze));
    EXPECT_NE(GetMenuState(park, 1, MF_BYPOSITION) & MF_SEPARATOR, 0u);
    HMENU operations = GetSubMenu(park, 2);
    ASSERT_NE(operations, nullptr);

    TestApp app;
    app.frozen = true;
    UpdateMenuState(park, &app);
    EXPECT_NE(GetMenuState(park, 0, MF_BYPOSITION) & MF_CHECKED, 0u);
    app.frozen = false;
    // The second refresh has to take the tick away again; an update that could merely add ticks
    // would pass the check above.
    UpdateMenuState(park, &app);
    EXPECT_EQ(GetMenuState(park, 0, MF_BYPOSITION) & MF_CHECKED, 0u);

    // The nested popup is refreshed through its own handle. Its handler replaces the resource's
    // "Open/Close Park" with the wording for the current state.
    UpdateMenuState(operations, &app);
    EXPECT_EQ(ItemText(operations, 0), "Close Park");
    EXPECT_EQ(GetMenuState(operations, 0, MF_BYPOSITION) & MF_GRAYED, 0u);
    // A command without a handler is grayed.
    EXPECT_NE(GetMenuState(operations, 1, MF_BYPOSITION) & MF_GRAYED, 0u);
    // Without an application everything is.
    UpdateMenuState(park, nullptr);
    EXPECT_NE(GetMenuState(park, 0, MF_BYPOSITION) & MF_GRAYED, 0u);
    // Destroying the bar destroys its popups with it, so park and operations need no call of their
    // own.
    DestroyMenu(bar);
}

TEST(Win32Frame, AWindowTooNarrowForItsMenuBarGrowsSoEveryMenuShows) {
    const MenuResource resource{128,
                                {Submenu("&Park", {MenuCommand("A", kFreeze)}),
                                 Submenu("&Peeps", {MenuCommand("B", kFreeze)}),
                                 Submenu("&Rides", {MenuCommand("C", kFreeze)}),
                                 Submenu("&Landscaping", {MenuCommand("D", kFreeze)}),
                                 Submenu("&Special", {MenuCommand("E", kFreeze)}),
                                 Submenu("&Help", {MenuCommand("F", kFreeze)})}};
    FrameWindow frame;
    frame.caption = "Narrow Frame Test";
    frame.geometry = {0, 0, 120, 45};
    frame.menu = &resource;
    TestApp app;
    MainFrameWindow window(frame, &app);
    HWND hwnd = window.Handle();
    ASSERT_NE(hwnd, nullptr);
    HMENU bar = GetMenu(hwnd);
    RECT first;
    RECT last;
    RECT whole;
    // Item rectangles come in screen coordinates, as GetWindowRect's do, so the two can be
    // compared directly.
    ASSERT_TRUE(GetMenuItemRect(hwnd, bar, 0, &first));
    ASSERT_TRUE(GetMenuItemRect(hwnd, bar, 5, &last));
    GetWindowRect(hwnd, &whole);
    // Checked first, because a bar on a single row would make the next check prove nothing about
    // growing.
    EXPECT_GT(last.bottom, first.bottom) << "the bar should wrap at this width";
    EXPECT_LE(last.bottom, whole.bottom) << "the last menu is cut off";
    // The window makes room by height alone: the 120 asked for in the geometry stays.
    EXPECT_EQ(whole.right - whole.left, 120);
}

TEST(Win32MessageLoop, IdleOncePerQuietSpellAndNeverDuringAModalLoop) {
    TestApp app;
    MessagePump pump(app);
    int exitCode = -1;
    MSG stale;
    // Empties the queue of whatever earlier tests left on this thread, since a leftover message
    // would start an idle period of its own and upset the counts.
    while (PeekMessageW(&stale, nullptr, 0, 0, PM_REMOVE)) {
    }

    ASSERT_TRUE(pump.Turn(exitCode));
    EXPECT_EQ(app.counts, (std::vector<long>{0}));
    // Quiet: no second call until a message or the hook's own wait ran out.
    EXPECT_EQ(pump.WaitMilliseconds(), 500);
    // Neither a message nor the end of the wait has come in between, so this turn must leave the
    // hook alone.
    ASSERT_TRUE(pump.Turn(exitCode));
    EXPECT_EQ(app.counts.size(), 1u);
    // The end of the wait carries the same quiet spell on, so the next count is 1 and not 0 again.
    pump.WaitOver();
    ASSERT_TRUE(pump.Turn(exitCode));
    EXPECT_EQ(app.counts, (std::vector<long>{0, 1}));

    // A message starts a new idle period with the count from 0.
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
    // One turn both takes the message and makes the idle call that follows it.
    ASSERT_TRUE(pump.Turn(exitCode));
    EXPECT_EQ(app.counts, (std::vector<long>{0, 1, 0}));

    // While a box or dialog is open the hook waits.
    {
        ModalLoopScope modal;
        PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
        ASSERT_TRUE(pump.Turn(exitCode));
        EXPECT_EQ(app.counts.size(), 3u);
        // The wait stays positive, so the loop comes round again by itself and the held-back call
        // is not lost.
        EXPECT_GT(pump.WaitMilliseconds(), 0);
    }
    pump.WaitOver();
    ASSERT_TRUE(pump.Turn(exitCode));
    EXPECT_EQ(app.counts.size(), 4u);

    // The hook may ask to wait for messages only.
    app.wait = -1;
    // The message opens a new idle period, after which the pump reports the hook's new answer.
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
    ASSERT_TRUE(pump.Turn(exitCode));
    EXPECT_EQ(pump.WaitMilliseconds(), -1);

    PostQuitMessage(3);
    EXPECT_FALSE(pump.Turn(exitCode));
    // exitCode began as -1, so the 3 can have come from the quit message alone.
    EXPECT_EQ(exitCode, 3);
}

TEST(Win32ShellTarget, FileAddressesBecomePathsOthersStand) {
    // For a file address the prefix goes, escapes are decoded and slashes turn round: "%20"
    // becomes a space and "%25" a percent sign. Without a drive letter the leading slash stays, as
    // in "\home". "%zz" is not hexadecimal and is kept as written, and outer spaces are trimmed.
    const struct {
        const char* link;
        const char* target;
    } cases[] = {
        {"https://vextor-trainer.example.org", "https://vextor-trainer.example.org"},
        {"file:///C:/Program%20Files/Vextor/guide.html", "C:\\Program Files\\Vextor\\guide.html"},
        {"file:///Z:/work/a%25b.html", "Z:\\work\\a%b.html"},
        {"file:///home/x/guide.html", "\\home\\x\\guide.html"},
        {"file:///C:/bad%zzescape", "C:\\bad%zzescape"},
        {"  spaced  ", "spaced"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShellTarget(c.link), c.target) << c.link;
    }
}

TEST(Win32ProcessHostTest, FindsAWindowByTitleIgnoringCaseAndMovesBytes) {
    Win32ProcessHost host;
    // The STATIC class needs no registration. The window is never shown, so the search must not
    // depend on visibility.
    HWND window = CreateWindowExW(0, L"STATIC", L"Vextor Host Test Window", WS_OVERLAPPED, 0, 0, 10,
                                  10, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    auto pid = host.FindWindowProcess("VEXTOR host test window");
    ASSERT_TRUE(pid.has_value());
    EXPECT_EQ(*pid, GetCurrentProcessId());
    EXPECT_FALSE(host.FindWindowProcess("Vextor Host Test").has_value()) << "exact titles only";
    DestroyWindow(window);

    ProcessHandle self = host.OpenProcess(GetCurrentProcessId());
    ASSERT_NE(self, kNoProcess);
    std::uint32_t value = 0x11223344;
    std::uint32_t read = 0;
    // Narrowing to 32 bits keeps the whole address in a 32-bit build, where pointers have that
    // size.
    const auto address = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&value));
    EXPECT_TRUE(host.Read(self, address, &read, sizeof read));
    EXPECT_EQ(read, 0x11223344u);
    const std::uint32_t written = 0xCAFEF00D;
    EXPECT_TRUE(host.Write(self, address, &written, sizeof written));
    // The variable is read directly here, so the check does not lean on the host's own Read.
    EXPECT_EQ(value, 0xCAFEF00Du);

    host.Close(self);
    EXPECT_FALSE(host.Read(kNoProcess, address, &read, sizeof read));
}

TEST(Win32ProcessHostTest, AProcessThatEndedFailsEveryTransfer) {
    // CreateProcessW may write into the command line, so it has to be a writable array and not a
    // literal.
    wchar_t command[] = L"cmd.exe /c exit";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    // Started suspended, the child cannot run to its exit before the first read.
    ASSERT_TRUE(CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                               nullptr, &startup, &child))
        << GetLastError();
    Win32ProcessHost host;
    ProcessHandle game = host.OpenProcess(child.dwProcessId);
    ASSERT_NE(game, kNoProcess);
    // The system library sits at the same address in every process, a new one included.
    const auto header = static_cast<std::uint32_t>(
        reinterpret_cast<std::uintptr_t>(GetModuleHandleW(L"ntdll.dll")));
    char magic[2] = {};
    ASSERT_TRUE(host.Read(game, header, magic, sizeof magic));
    // Windows executable images begin with these two letters, so the read is known to have reached
    // the real header.
    EXPECT_EQ(std::string(magic, 2), "MZ");
    EXPECT_FALSE(host.HasEnded(game));
    TerminateProcess(child.hProcess, 0);
    // TerminateProcess returns before the process is gone; without the wait HasEnded could be
    // asked too early.
    WaitForSingleObject(child.hProcess, 5000);
    EXPECT_TRUE(host.HasEnded(game));
    EXPECT_FALSE(host.Read(game, header, magic, sizeof magic));
    EXPECT_FALSE(host.Write(game, header, magic, sizeof magic));
    host.Close(game);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
}

}  // namespace
}  // namespace vextor::fw::win32
