// The park options' upkeep walk (Empty Trashcans, Mow Grass, Repair Vandalism, Water Gardens,
// with Clear Paths' disabled box and the timer box set, so the run is silent) on the simulated
// game's large park: the plain walk that makes one cross-process call for every read and every
// write, against the program's walk (one block read of the element list, its changes sent in
// runs). Every call is charged the cross-process cost (about 2 us plus 0.5 ns per byte); the
// counters give the calls per run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "fw/HeadlessUiHost.h"
#include "fw/UiHost.h"
#include "gamelink/AddressTable.h"
#include "gamelink/GameProcess.h"
#include "landscape/LandscapeDlg.h"
#include "park/ParkOptionsDlg.h"
#include "platform/MemoryProcessHost.h"
#include "sim/GameLayout.h"
#include "sim/HostMemory.h"
#include "sim/ParkModel.h"

namespace {

using namespace vextor;

constexpr auto kCallCost = std::chrono::nanoseconds(2000);
constexpr double kByteCostNs = 0.5;

void SpinFor(std::chrono::nanoseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
    }
}

// The in-memory game with every read and write charged and counted.
class ChargedHost : public ProcessHost {
public:
    std::optional<std::uint32_t> FindWindowProcess(std::string_view title) override {
        return game.FindWindowProcess(title);
    }
    ProcessHandle OpenProcess(std::uint32_t pid) override { return game.OpenProcess(pid); }
    int LastOpenError() const override { return game.LastOpenError(); }
    bool Read(ProcessHandle p, std::uint32_t address, void* buffer, std::size_t size) override {
        Charge(size);
        return game.Read(p, address, buffer, size);
    }
    bool Write(ProcessHandle p, std::uint32_t address, const void* buffer,
               std::size_t size) override {
        Charge(size);
        return game.Write(p, address, buffer, size);
    }
    void Close(ProcessHandle p) override { game.Close(p); }

    void Charge(std::size_t size) {
        ++calls;
        SpinFor(kCallCost + std::chrono::nanoseconds(static_cast<long>(size * kByteCostNs)));
    }

    MemoryProcessHost game;
    long calls = 0;
};

struct LargePark {
    LargePark() {
        sim::ImageOptions options;
        options.size = sim::ParkSize::Large;
        parkBase = sim::LoadGame(host.game, options);
        const std::uint8_t* list = host.game.Bytes(parkBase + kFirst, kSize);
        pristine.assign(list, list + kSize);
        SetCurrentProcessHost(&host);
        fw::SetUi(&ui);
        g_addressTable[ENTRY_PARK_BASE].address = parkBase;
    }
    // The element list back as the game had it, so every run has the same work to do.
    void Restore() {
        std::memcpy(host.game.Bytes(parkBase + kFirst, kSize), pristine.data(), kSize);
        host.game.ClearTransfers();
    }

    static constexpr std::uint32_t kFirst = sim::layout::kMapElements;
    static constexpr std::size_t kSize = 0x60008 - kFirst;
    ChargedHost host;
    fw::HeadlessUiHost ui{true};
    std::uint32_t parkBase = 0;
    std::vector<std::uint8_t> pristine;
};

LargePark& Park() {
    static LargePark* park = new LargePark;
    return *park;
}

// The walk as plainly written: each byte examined is one read, each change one write.
void PlainWalk() {
    CGameProcess game;
    if (!game.Connect(true)) {
        return;
    }
    auto path = [](std::uint8_t t) { return t >= 4 && t <= 7; };
    std::uint32_t e = 0x10;
    for (;;) {
        if (path(game.Read8(e)) && game.Read8(e + 5) == 3 && !game.Write8(e + 7, 0xFF)) {
            return;
        }
        if (CLandscapeDlg::IsLandElement(game.Read8(e)) && !game.Write8(e + 6, 0)) {
            return;
        }
        if (path(game.Read8(e))) {
            const std::uint8_t a = game.Read8(e + 5);
            if (a >= 8 && a <= 14 && !game.Write8(e + 5, a - 7)) {
                return;
            }
        }
        if (CLandscapeDlg::IsSceneryElement(game.Read8(e)) &&
            CLandscapeDlg::IsFlowerObject(game.Read8(e + 4)) && !game.Write8(e + 5, 0)) {
            return;
        }
        e += 8;
        if (game.Read32(e) == 0 || e >= 0x60007) {
            return;
        }
    }
}

void ProgramWalk() {
    CParkOptionsDlg park;
    park.m_bEmptyTrashcans = park.m_bMowGrass = park.m_bRepairVandalism = park.m_bWaterGardens =
        park.m_bSetOnTimer = 1;
    park.ApplyParkOptions();
}

template <void (*Walk)()>
void RunWalk(benchmark::State& state) {
    LargePark& park = Park();
    long calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        park.Restore();
        park.host.calls = 0;
        state.ResumeTiming();
        Walk();
        calls = park.host.calls;
    }
    state.counters["calls"] = static_cast<double>(calls);
    if (!park.ui.Boxes().empty()) {
        state.SkipWithError(park.ui.Boxes().front().text.c_str());
    }
}

void BM_PlainWalk(benchmark::State& s) {
    RunWalk<PlainWalk>(s);
}
void BM_ProgramWalk(benchmark::State& s) {
    RunWalk<ProgramWalk>(s);
}
BENCHMARK(BM_PlainWalk)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ProgramWalk)->Unit(benchmark::kMillisecond)->Iterations(50);

// Time and calls of each run, and the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (!run.error_occurred) {
                auto calls = run.counters.find("calls");
                m_runs[run.run_name.function_name] = {
                    run.GetAdjustedRealTime(),
                    calls == run.counters.end() ? 0.0 : calls->second.value};
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() const {
        auto plain = m_runs.find("BM_PlainWalk");
        auto program = m_runs.find("BM_ProgramWalk");
        if (plain == m_runs.end() || program == m_runs.end() || program->second.ms <= 0 ||
            program->second.calls <= 0) {
            return;
        }
        std::printf(
            "plain %9.3f ms %8.0f calls  program %7.3f ms %6.0f calls  "
            "time %5.1fx  calls %6.1fx\n",
            plain->second.ms, plain->second.calls, program->second.ms, program->second.calls,
            plain->second.ms / program->second.ms, plain->second.calls / program->second.calls);
    }

private:
    struct Figures {
        double ms;
        double calls;
    };
    std::map<std::string, Figures> m_runs;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
