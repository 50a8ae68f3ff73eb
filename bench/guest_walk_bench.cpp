// Walks over the person table on a park of 5,000 persons (parksim's large park: guests, staff,
// persons who are neither, other records): the program's walks (one read of the table, only
// the writes, runs of ascending bytes as one write) against the plain walk that makes one call
// per byte tested and per byte or field written. Every call is charged the cost of a
// cross-process call (about 2 us plus 0.5 ns per byte). Each iteration starts from the same
// park; the "calls" counter is the number of reads and writes one walk made.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

#include "gamelink/AddressTable.h"
#include "gamelink/GameProcess.h"
#include "guests/GuestLayout.h"
#include "guests/GuestOptionsDlg.h"
#include "platform/MemoryProcessHost.h"
#include "sim/HostMemory.h"
#include "sim/ParkModel.h"

namespace {

using namespace vextor;
namespace layout = guest_layout;

constexpr auto kCallCost = std::chrono::nanoseconds(2000);
constexpr double kByteCostNs = 0.5;

void SpinFor(std::chrono::nanoseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
    }
}

// The in-memory game, each call charged and counted.
class ChargedHost : public MemoryProcessHost {
public:
    bool Read(ProcessHandle process, std::uint32_t address, void* buffer,
              std::size_t size) override {
        Charge(size);
        return MemoryProcessHost::Read(process, address, buffer, size);
    }
    bool Write(ProcessHandle process, std::uint32_t address, const void* buffer,
               std::size_t size) override {
        Charge(size);
        return MemoryProcessHost::Write(process, address, buffer, size);
    }
    long calls = 0;

private:
    void Charge(std::size_t size) {
        ++calls;
        SpinFor(kCallCost + std::chrono::nanoseconds(static_cast<long>(size * kByteCostNs)));
    }
};

struct Park {
    Park() {
        sim::ImageOptions options;
        options.size = sim::ParkSize::Large;
        base = sim::LoadGame(host, options);
        SetCurrentProcessHost(&host);
        g_addressTable[ENTRY_PARK_BASE].address = base;
        std::uint8_t* table = Table();
        // Every guest in every disaster at once, so that Stop Disaster has work to do.
        disasters.assign(table, table + (layout::kPersonTableEnd - layout::kPersonTable));
        for (int k = 0; k < layout::kPersonCount; ++k) {
            std::uint8_t* p = disasters.data() + layout::kPersonStride * k;
            p[layout::kRiot1] = layout::kRiot1Value;
            p[layout::kRiot2] = layout::kRiot2Value;
            p[layout::kCombustion] = layout::kBurning;
            p[layout::kNausea] = p[layout::kNausea + 1] = layout::kSick;
            p[layout::kBathroom] = layout::kDesperate;
        }
        pristine.assign(table, table + disasters.size());
    }
    std::uint8_t* Table() {
        return host.Bytes(base + layout::kPersonTable,
                          layout::kPersonTableEnd - layout::kPersonTable);
    }
    void Restore(const std::vector<std::uint8_t>& bytes) {
        std::memcpy(Table(), bytes.data(), bytes.size());
        host.ClearTransfers();
        host.calls = 0;
    }
    ChargedHost host;
    std::uint32_t base = 0;
    std::vector<std::uint8_t> pristine, disasters;
};

Park& ThePark() {
    static Park* park = new Park;
    return *park;
}

// The plain walk: the record tests with a read per byte, each byte and field its own write.
using PlainVisit = std::function<bool(CGameProcess&, std::uint32_t record)>;
void PlainWalk(bool staff, const PlainVisit& visit) {
    CGameProcess game;
    game.Connect(true);
    for (int k = 0; k < layout::kPersonCount; ++k) {
        const std::uint32_t record = layout::PersonRecord(k);
        if (game.Read8(record + layout::kRecordType) != layout::kPersonType) {
            continue;
        }
        const std::uint8_t role = game.Read8(record + layout::kRole);
        const bool guest = role == 0 || (role >= 16 && role != 20);
        const bool isStaff = role >= 1 && role <= 11;
        if ((staff ? isStaff : guest) && !visit(game, record)) {
            return;
        }
    }
}

bool W8(CGameProcess& g, std::uint32_t a, std::uint32_t v) {
    return g.Write8(a, v);
}

bool PlainModifyGuests(CGameProcess& g, std::uint32_t r) {
    bool ok = W8(g, r + 0x3A, 0xFF) && W8(g, r + 0x3B, 0xFF) && W8(g, r + 0x38, 0xFE) &&
              W8(g, r + 0x39, 0xFE) && W8(g, r + 0x3C, 0) && W8(g, r + 0x3D, 0) &&
              W8(g, r + 0x3E, 0xFF) && W8(g, r + 0x3F, 0xFF) && W8(g, r + 0x40, 0) &&
              W8(g, r + 0x43, 0xF0) && W8(g, r + 0x44, 3) && g.Write32(r + 0xA0, 10000);
    if (!ok) {
        return false;
    }
    const std::uint8_t state = g.Read8(r + 0x2B);
    return state != 6 || g.Write32(r + 0x7A, 0);  // Make Happy is on: no raise
}

bool PlainHomeTime(CGameProcess& g, std::uint32_t r) {
    return W8(g, r + 0xC8, 1);
}

bool PlainStopDisaster(CGameProcess& g, std::uint32_t r) {
    return W8(g, r + 0xCA, 0) && W8(g, r + 0x3C, 0) && W8(g, r + 0x3D, 0) && W8(g, r + 0x40, 0) &&
           W8(g, r + 0xF3, 0) && W8(g, r + 0xC9, 0);
}

void AllOptions(CGuestOptionsDlg& guests) {
    for (auto option : {&CGuestOptionsDlg::m_bMakeHappy, &CGuestOptionsDlg::m_bMakeEnergetic,
                        &CGuestOptionsDlg::m_bReduceNausea, &CGuestOptionsDlg::m_bReduceHunger,
                        &CGuestOptionsDlg::m_bReduceThirst, &CGuestOptionsDlg::m_bReduceBathroom,
                        &CGuestOptionsDlg::m_bMakeMacho, &CGuestOptionsDlg::m_bMakeRich,
                        &CGuestOptionsDlg::m_bMakePatient}) {
        guests.*option = 1;
    }
    guests.m_bSetOnTimer = 1;  // the walk alone, without its in-game message
}

void Run(benchmark::State& state, const std::vector<std::uint8_t>& start,
         const std::function<void()>& walk) {
    Park& park = ThePark();
    long calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        park.Restore(start);
        state.ResumeTiming();
        walk();
        calls = park.host.calls;
    }
    state.counters["calls"] = static_cast<double>(calls);
}

void BM_ModifyGuests_Plain(benchmark::State& s) {
    Run(s, ThePark().pristine, [] { PlainWalk(false, PlainModifyGuests); });
}
void BM_ModifyGuests_Program(benchmark::State& s) {
    CGuestOptionsDlg guests;
    AllOptions(guests);
    Run(s, ThePark().pristine, [&guests] { guests.ModifyGuests(); });
}
void BM_HomeTime_Plain(benchmark::State& s) {
    Run(s, ThePark().pristine, [] { PlainWalk(false, PlainHomeTime); });
}
void BM_HomeTime_Program(benchmark::State& s) {
    CGuestOptionsDlg guests;
    Run(s, ThePark().pristine, [&guests] { guests.SendGuestsHome(); });
}
void BM_StopDisaster_Plain(benchmark::State& s) {
    Run(s, ThePark().disasters, [] { PlainWalk(false, PlainStopDisaster); });
}
void BM_StopDisaster_Program(benchmark::State& s) {
    CGuestOptionsDlg guests;
    Run(s, ThePark().disasters, [&guests] { guests.StopGuestDisasters(); });
}
// Stop Disaster with no disaster running: every byte already holds its value.
void BM_StopDisasterCalm_Plain(benchmark::State& s) {
    Run(s, ThePark().pristine, [] { PlainWalk(false, PlainStopDisaster); });
}
void BM_StopDisasterCalm_Program(benchmark::State& s) {
    CGuestOptionsDlg guests;
    Run(s, ThePark().pristine, [&guests] { guests.StopGuestDisasters(); });
}

BENCHMARK(BM_ModifyGuests_Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModifyGuests_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeTime_Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeTime_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StopDisaster_Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StopDisaster_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StopDisasterCalm_Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StopDisasterCalm_Program)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
