// The bulk ride commands on a full ride table (255 rides in use) of parksim's model, two ways:
//   Walk    - one cross-process call per field read and per field write, slot by slot;
//   Program - the commands as built: the table in one read, decisions from that copy, and only
//             the field writes that change something (code patches one write per site).
// Each call is charged what a cross-process call costs (about 2 us, plus 0.5 ns per byte).
// The status message both ways end with is neither charged nor counted. Every iteration starts
// from the same fresh park. At the end: calls and time per command, both ways, and the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fw/HeadlessUiHost.h"
#include "fw/UiHost.h"
#include "gamelink/AddressTable.h"
#include "gamelink/GameProcess.h"
#include "gamelink/MessageSlot.h"
#include "platform/MemoryProcessHost.h"
#include "rides/RideLayout.h"
#include "rides/RideOptionsDlg.h"
#include "rides/RideResearch.h"
#include "rides/RideTable.h"
#include "sim/HostMemory.h"
#include "sim/ParkModel.h"

namespace {

using namespace vextor;
namespace layout = ride_layout;

// Runs each ride command as a field-by-field walk and through the ride options dialog, against one
// in-memory park whose host delays and counts the calls. The main function registers four runs per
// command. Run puts the ride table back with the clock stopped, zeroes the counter, times the
// command and files its count for the closing table. The runs share one Bench, one dialog and the
// global address table, so the Bench must exist before a command does. Both command maps must hold
// the same names.
constexpr auto kCallCost = std::chrono::nanoseconds(2000);
constexpr double kByteCostNs = 0.5;

// Spins instead of sleeping, because a sleep of about 2 us would overrun by far more than the cost
// being modelled. The steady clock keeps the wait right when the system time is changed.
void SpinFor(std::chrono::nanoseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
    }
}

// The in-memory game with every call charged and counted, except the message slot's.
class ChargedHost : public ProcessHost {
public:
    ChargedHost(MemoryProcessHost& inner, const std::uint32_t& parkBase)
        : m_inner(inner), m_parkBase(parkBase) {}
    std::optional<std::uint32_t> FindWindowProcess(std::string_view title) override {
        return m_inner.FindWindowProcess(title);
    }
    ProcessHandle OpenProcess(std::uint32_t pid) override { return m_inner.OpenProcess(pid); }
    int LastOpenError() const override { return m_inner.LastOpenError(); }
    // The charge comes before the call is passed on, so a read that fails still costs time and is
    // counted; Write does the same.
    bool Read(ProcessHandle p, std::uint32_t a, void* b, std::size_t n) override {
        Charge(a, n);
        return m_inner.Read(p, a, b, n);
    }
    bool Write(ProcessHandle p, std::uint32_t a, const void* b, std::size_t n) override {
        Charge(a, n);
        return m_inner.Write(p, a, b, n);
    }
    void Close(ProcessHandle p) override { m_inner.Close(p); }
    long calls = 0;

private:
    // Only the start address decides, with both ends of the area included. A block read that
    // starts below the area is charged in full even if it runs into it.
    void Charge(std::uint32_t address, std::size_t size) {
        if (address >= m_parkBase + message_slot::kAreaStart &&
            address <= m_parkBase + message_slot::kAreaLast) {
            return;
        }
        ++calls;
        // The cast drops half nanoseconds: a 1-byte call waits 2000 ns, a 2-byte call 2001 ns and
        // a 680-byte call 2340 ns.
        SpinFor(kCallCost + std::chrono::nanoseconds(static_cast<long>(size * kByteCostNs)));
    }
    MemoryProcessHost& m_inner;
    // Kept as a reference because the host is built before the Bench constructor's body stores the
    // real base; a copy would stay at 0.
    const std::uint32_t& m_parkBase;  // the message area lies in the park block
};

struct Bench {
    Bench() {
        sim::ImageOptions options;
        options.size = sim::ParkSize::Large;
        parkBase = sim::LoadGame(memory, options);
        // Every free slot gets a ride of the type two slots on, so all 255 are in use.
        std::uint8_t* table =
            memory.Bytes(parkBase + layout::kRideTable, layout::kRideStride * 255);
        for (int slot = 0; slot < 255; ++slot) {
            std::uint8_t* r = table + layout::kRideStride * slot;
            // A type byte of 0xFF marks a free slot. A copied record may itself be free, so the
            // copying goes on until the type is a real one: with slots 3 and 4 free and 5 in use,
            // slot 3 first takes 4, then 5. The loaded park must hold at least one ride for this
            // to end.
            for (int from = slot + 1; r[0] == 0xFF; from = (from + 1) % 255) {
                std::memcpy(r, table + layout::kRideStride * from, layout::kRideStride);
            }
        }
        // Taken after the filling, so that Reset brings back the full table and not the one the
        // park was loaded with.
        fresh.assign(table, table + layout::kRideStride * 255);
        for (AddressEntryIndex e : {ENTRY_BREAKDOWN_CODE, ENTRY_RELIABILITY_CODE,
                                    ENTRY_LIFT_SPEED_CODE, ENTRY_HEIGHT_LIMIT_TABLE}) {
            g_addressTable[e].address = g_addressTable[e].defaults[0];
        }
        g_addressTable[ENTRY_PARK_BASE].address = parkBase;
        SetCurrentProcessHost(&charged);
        fw::SetUi(&ui);
        heightLimits.assign(
            memory.Bytes(g_addressTable[ENTRY_HEIGHT_LIMIT_TABLE].address, 680),
            memory.Bytes(g_addressTable[ENTRY_HEIGHT_LIMIT_TABLE].address, 680) + 680);
    }
    // Writes straight into the memory and not through the charged host, so restoring adds no
    // calls. The lift speed byte goes back to 2 because that command adds to what it finds, and
    // would otherwise climb with every iteration.
    void Reset() {
        std::memcpy(memory.Bytes(parkBase + layout::kRideTable, fresh.size()), fresh.data(),
                    fresh.size());
        std::memcpy(memory.Bytes(g_addressTable[ENTRY_HEIGHT_LIMIT_TABLE].address, 680),
                    heightLimits.data(), 680);
        *memory.Bytes(g_addressTable[ENTRY_LIFT_SPEED_CODE].address + 2, 1) = 2;
        memory.ClearTransfers();
        ui.ClearBoxes();
    }
    MemoryProcessHost memory;
    std::uint32_t parkBase = 0;
    ChargedHost charged{memory, parkBase};
    fw::HeadlessUiHost ui{true};
    std::vector<std::uint8_t> fresh, heightLimits;
};

// Built on first use and never deleted, so the host and UI pointers registered globally stay valid
// until the process ends.
Bench& B() {
    static Bench* bench = new Bench;
    return *bench;
}

// The one-call-per-field walks, as the commands were first written.
std::uint32_t F(int slot, std::uint32_t field) {
    return layout::RideRecord(slot) + field;
}

// A step returns false only to stop the walk, which then reports the failure. A slot that needs no
// change must return true.
template <typename Step>
void FieldWalk(Step step) {
    CGameProcess game;
    if (!game.Connect(true)) {
        return;
    }
    for (int slot = 0; slot < 255; ++slot) {
        if (!step(game, slot)) {
            game.ReportFailure();
            return;
        }
    }
}

const std::map<std::string, std::function<void()>> kWalks = {
    {"MakeAllRidesFree",
     [] {
         FieldWalk([](CGameProcess& g, int s) {
             // For any class but 1 the left side is already true, so the write is skipped and the
             // walk goes on.
             return RideClassOf(g.Read8(F(s, 0))) != 1 || g.Write16(F(s, layout::kRidePrice), 0);
         });
     }},
    {"SetTenMinuteInspections",
     [] {
         FieldWalk(
             [](CGameProcess& g, int s) { return g.Write8(F(s, layout::kRideInspection), 0); });
     }},
    {"MakeAllRidesNew",
     [] {
         FieldWalk([](CGameProcess& g, int s) {
             // The date counter is read again for every slot, which makes two calls per slot, 510
             // for the table.
             return g.Write16(F(s, layout::kRideBuildDate), g.Read16(layout::kDateCounter));
         });
     }},
    {"CloseShops",
     [] {
         FieldWalk([](CGameProcess& g, int s) {
             return RideClassOf(g.Read8(F(s, 0))) != 2 || g.Write8(F(s, layout::kRideStatus), 0);
         });
     }},
    {"CloseRides",
     [] {
         FieldWalk([](CGameProcess& g, int s) {
             return RideClassOf(g.Read8(F(s, 0))) != 1 || g.Write8(F(s, layout::kRideStatus), 0);
         });
     }},
    {"CloseRidesForHomeTime",
     [] {
         CGameProcess game;
         game.Connect(true);
         const std::uint16_t counter = game.Read16(layout::kHomeTimeCounter);
         for (int s = 0; s < 255; ++s) {
             const int cls = RideClassOf(game.Read8(F(s, 0)));
             // The home time test is read only for class 1, so the other classes cost one read
             // each. Classes 2 and 3 depend on the counter read once above: 10 still closes them,
             // 11 does not.
             if ((cls == 1 && game.Read32(F(s, layout::kRideHomeTimeTest)) == 0) ||
                 ((cls == 2 || cls == 3) && counter <= 10)) {
                 game.Write8(F(s, layout::kRideStatus), 0);
             }
         }
     }},
    {"ReapplyRideFreezes",
     [] {
         FieldWalk([](CGameProcess& g, int s) {
             return RideClassOf(g.Read8(F(s, 0))) != 1 ||
                    g.Write16(F(s, layout::kRideExcitement), 500);
         });
     }},
    {"MakeRidesReliable",
     [] {
         CGameProcess game;
         game.Connect(true);
         // 0x90 is the one-byte x86 no-op. Written byte by byte, the command comes to 8 + 9 + 2 =
         // 19 writes.
         for (int i = 0; i < 8; ++i)
             game.Write8(g_addressTable[ENTRY_BREAKDOWN_CODE].address + i, 0x90);
         const std::uint32_t e5 = g_addressTable[ENTRY_RELIABILITY_CODE].address;
         for (int i = 0; i < 9; ++i)
             game.Write8(e5 + i, 0x90);
         game.Write8(e5 + 16, 0x00);
         game.Write8(e5 + 17, 0x64);
     }},
    {"RemoveHeightRestrictions",
     [] {
         CGameProcess game;
         game.Connect(true);
         // 85 entries of 8 bytes make the 680 bytes that Reset restores; only the first byte of
         // each entry is written, the last at offset 672.
         for (int k = 0; k < 85; ++k)
             game.Write8(g_addressTable[ENTRY_HEIGHT_LIMIT_TABLE].address + 8 * k, 0xFF);
     }},
    {"MakeAllRidesAvailable",
     [] {
         CGameProcess game;
         game.Connect(true);
         // The end address is included, so this is 130 one-byte writes.
         for (std::uint32_t a = 0x199028; a <= 0x1990A9; ++a)
             game.Write8(a, 0xFF);
         for (std::size_t i = 0; i < 12; ++i)
             game.Write8(0x19887C + i, layout::kAllVehicles[i]);
         for (std::size_t i = 0; i < 11; ++i)
             game.Write8(0x19885C + i, layout::kAllRideTypes[i]);
         game.WriteBytes(0x19889C, layout::kResearchBlockBytes.data(), 332);
         game.Write16(0x199C22, 0xFFAD);
         game.WriteBytes(0x199CA0, layout::kResearchTailBytes.data(), 15);
         game.Write8(0x198857, 0);
     }},
    {"ChangeLiftHillSpeed",
     [] {
         CGameProcess game;
         game.Connect(true);
         const std::uint32_t a = g_addressTable[ENTRY_LIFT_SPEED_CODE].address + 2;
         // On the fresh park 2 becomes 4; in an "again" run the timed call turns 4 into 6, so this
         // walk always has a real change to write.
         game.Write8(a, game.Read8(a) + 2);
     }},
};

// One dialog serves all the Program commands, so the freezes set by FreezeEveryRide are still held
// when ReapplyRideFreezes runs.
CRideOptionsDlg& Rides() {
    static CRideOptionsDlg* rides = new CRideOptionsDlg;
    return *rides;
}

// The script is queued before DoModal because it plays the user while the dialog is open. Its 500
// is the value the ReapplyRideFreezes walk writes, so both ways aim at the same excitement.
void FreezeEveryRide(CRideOptionsDlg& rides) {
    // As Modify with box 1060 leaves them: every record frozen at one excitement.
    B().ui.QueueDialogScript([](fw::Dialog& d) {
        d.UserSelected(IDC_RIDE_LIST, 0);
        d.UserClicked(IDC_FREEZE_EXCITEMENT);
        d.UserClicked(IDC_APPLY_TO_ALL);
        d.UserScrolled(IDC_EXCITEMENT, 500);
        d.UserClicked(fw::kIdOk);
        return fw::kIdOk;
    });
    rides.DoModal();
}

const std::map<std::string, std::function<void()>> kProgram = {
    {"MakeAllRidesFree", [] { Rides().MakeAllRidesFree(); }},
    {"SetTenMinuteInspections", [] { Rides().SetTenMinuteInspections(); }},
    {"MakeAllRidesNew", [] { Rides().MakeAllRidesNew(); }},
    {"CloseShops",
     [] {
         // Set before every call, so that each iteration enters with the same flag whatever the
         // call before left in it.
         Rides().m_bShopsOpen = 1;
         Rides().SetClassOpenState(2);
     }},
    {"CloseRides",
     [] {
         Rides().m_bRidesOpen = 1;
         Rides().SetClassOpenState(1);
     }},
    {"CloseRidesForHomeTime", [] { Rides().CloseRidesForHomeTime(); }},
    {"ReapplyRideFreezes", [] { Rides().ReapplyRideFreezes(); }},
    {"MakeRidesReliable", [] { Rides().MakeRidesReliable(); }},
    {"RemoveHeightRestrictions", [] { Rides().RemoveHeightRestrictions(); }},
    {"MakeAllRidesAvailable", [] { Rides().MakeAllRidesAvailable(); }},
    {"ChangeLiftHillSpeed", [] { Rides().ChangeLiftHillSpeed(1); }},
};

// Calls per command: walk and program on the fresh park, then both once more on the park the
// command has already changed (the game holds every value: ours sends nothing but its read).
struct Calls {
    // Doubles, so the ratios are not cut to whole numbers. A run left out by a benchmark filter
    // keeps its 0.
    double walk = 0, program = 0, walkAgain = 0, programAgain = 0;
};
std::map<std::string, Calls> g_calls;

void Run(benchmark::State& state, const std::string& name, bool program, bool again) {
    Bench& b = B();
    // Done once, before the timed loop, on a restored table. The later Resets undo the ride
    // records but not the freezes, which live in the dialog.
    if (name == "ReapplyRideFreezes") {
        b.Reset();
        FreezeEveryRide(Rides());
    }
    const auto& command = (program ? kProgram : kWalks).at(name);
    long calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.Reset();
        // The untimed first pass leaves the park changed. The counter is zeroed after it, so only
        // the timed pass is counted.
        if (again) {
            command();
        }
        b.charged.calls = 0;
        state.ResumeTiming();
        command();
        // Overwritten, not summed: the figure is the calls of one command, taken from the last
        // iteration.
        calls = b.charged.calls;
    }
    state.counters["calls"] = static_cast<double>(calls);
    // The library may call Run several times while it settles the iteration count; each call
    // replaces the figure. The nested choice below picks the field to assign, so program without
    // again lands in c.program.
    Calls& c = g_calls[name];
    (again ? (program ? c.programAgain : c.walkAgain) : (program ? c.program : c.walk)) =
        static_cast<double>(calls);
}

}  // namespace

int main(int argc, char** argv) {
    B();
    for (const auto& [name, _] : kProgram) {
        for (bool again : {false, true}) {
            const std::string suffix = again ? "/again" : "";
            // The lambdas hold their own copies of the name and flag, since they run only in
            // RunSpecifiedBenchmarks, after these loops have ended.
            benchmark::RegisterBenchmark(
                ("Walk/" + name + suffix).c_str(),
                [name = name, again](benchmark::State& s) { Run(s, name, false, again); })
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(
                ("Program/" + name + suffix).c_str(),
                [name = name, again](benchmark::State& s) { Run(s, name, true, again); })
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n%-26s %8s %8s %7s   %8s %8s %7s\n", "command", "walk", "ours", "ratio", "again",
                "ours", "ratio");
    // Lists call counts, not times, in name order. A walk of 510 calls against 2 would show as
    // 255.0x.
    for (const auto& [name, c] : g_calls) {
        std::printf("%-26s %8.0f %8.0f %6.1fx   %8.0f %8.0f %6.1fx\n", name.c_str(), c.walk,
                    c.program, c.walk / c.program, c.walkAgain, c.programAgain,
                    c.walkAgain / c.programAgain);
    }
    benchmark::Shutdown();
    return 0;
}
