// Opening the ride options dialog: filling its 8,004 spinner rows, its two code lists and the
// ride list from a full parksim park (large size), without a display and through the Qt host
// (offscreen). The target is 100 ms per opening.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "fw/HeadlessUiHost.h"
#include "fw/UiHost.h"
#include "fw/qt/DialogWindow.h"
#include "gamelink/AddressTable.h"
#include "gamelink/GameProcess.h"
#include "platform/MemoryProcessHost.h"
#include "rides/RideOptionsDlg.h"
#include "sim/HostMemory.h"
#include "sim/ParkModel.h"

namespace {

using namespace vextor;

struct Game {
    Game() {
        sim::ImageOptions options;
        options.size = sim::ParkSize::Large;
        g_addressTable[ENTRY_PARK_BASE].address = sim::LoadGame(host, options);
        SetCurrentProcessHost(&host);
        fw::SetUi(&ui);
    }
    MemoryProcessHost host;
    fw::HeadlessUiHost ui{true};
};

Game& TheGame() {
    static Game* game = new Game;
    return *game;
}

void BM_OpenHeadless(benchmark::State& state) {
    TheGame();
    CRideOptionsDlg dialog;
    for (auto _ : state) {
        dialog.DoModal();  // initialised, then cancelled
        TheGame().host.ClearTransfers();
    }
    state.counters["rides"] = static_cast<double>(dialog.RowSlots().size());
}

void BM_OpenQt(benchmark::State& state) {
    TheGame();
    CRideOptionsDlg dialog;
    for (auto _ : state) {
        fw::qt::DialogWindow window(dialog);
        window.Start();  // initialises the dialog and shows every control's state
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.ControlWidgets().size());
        TheGame().host.ClearTransfers();
    }
    state.counters["rides"] = static_cast<double>(dialog.RowSlots().size());
}

BENCHMARK(BM_OpenHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenQt)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
