// Address discovery: the plain block-by-block scan against the program's scan, on the simulated
// game's memory image (UK edition). Three ways of reaching the memory:
//   InMemory  - an in-memory game: the search itself, reads are copies;
//   CallCost  - the same with each read charged the cost of a cross-process call (about 2 us
//               per call plus 0.5 ns per byte, as a 5 MiB read takes about 2.5 ms);
//   ProcMem   - the image mapped at its own addresses in this process and read through the
//               real Linux host (/proc/PID/mem), when those addresses are free.
// At the end the ratio plain / program is printed for each pair.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "BenchSupport.h"
#include "gamelink/AddressTable.h"
#include "gamelink/Discovery.h"
#include "platform/LinuxProcessHost.h"
#include "platform/MemoryProcessHost.h"
#include "sim/HostMemory.h"
#include "sim/ParkModel.h"

namespace {

using namespace vextor;

MemoryProcessHost& ImageHost() {
    static MemoryProcessHost* host = [] {
        auto* h = new MemoryProcessHost;
        sim::LoadGame(*h, sim::ImageOptions{});
        return h;
    }();
    return *host;
}

// A reader over the in-memory game; reads are not recorded, so iterations stay alike.
MemoryReader InMemoryReader(bool chargeCalls) {
    return [chargeCalls](std::uint32_t address, void* buffer, std::size_t size) {
        if (chargeCalls) {
            bench::SpendCall(size);
        }
        const std::uint8_t* bytes = ImageHost().Bytes(address, size);
        if (bytes == nullptr) {
            return false;
        }
        std::memcpy(buffer, bytes, size);
        return true;
    };
}

// The image mapped into this process at the game's addresses, read through /proc/self/mem.
struct ProcMemGame {
    ProcMemGame() {
        const sim::GameImage image = sim::BuildGameImage(sim::ImageOptions{});
        if (!bench::MapImageHere(image)) {
            return;
        }
        process = host.OpenProcess(static_cast<std::uint32_t>(getpid()));
    }
    LinuxProcessHost host;
    ProcessHandle process = kNoProcess;
};

ProcMemGame& ProcMem() {
    static ProcMemGame* game = new ProcMemGame;
    return *game;
}

MemoryReader ProcMemReader() {
    return [](std::uint32_t address, void* buffer, std::size_t size) {
        return ProcMem().host.Read(ProcMem().process, address, buffer, size);
    };
}

template <bool kReference>
void RunScan(benchmark::State& state, const MemoryReader& read) {
    int next = 0;
    for (auto _ : state) {
        AddressTableRows table = PristineAddressTable();
        next = kReference ? ScanAddressesReference(read, table) : ScanAddresses(read, table);
        benchmark::DoNotOptimize(table);
    }
    if (next != kAddressEntryCount) {
        state.SkipWithError("the scan did not find every entry");
    }
}

void BM_Plain_InMemory(benchmark::State& s) {
    RunScan<true>(s, InMemoryReader(false));
}
void BM_Program_InMemory(benchmark::State& s) {
    RunScan<false>(s, InMemoryReader(false));
}
void BM_Plain_CallCost(benchmark::State& s) {
    RunScan<true>(s, InMemoryReader(true));
}
void BM_Program_CallCost(benchmark::State& s) {
    RunScan<false>(s, InMemoryReader(true));
}
void BM_Plain_ProcMem(benchmark::State& s) {
    if (ProcMem().process == kNoProcess) {
        s.SkipWithError("the image could not be mapped or opened");
        return;
    }
    RunScan<true>(s, ProcMemReader());
}
void BM_Program_ProcMem(benchmark::State& s) {
    if (ProcMem().process == kNoProcess) {
        s.SkipWithError("the image could not be mapped or opened");
        return;
    }
    RunScan<false>(s, ProcMemReader());
}

BENCHMARK(BM_Plain_InMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Program_InMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain_CallCost)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Program_CallCost)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain_ProcMem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Program_ProcMem)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Single runs, or the mean when the runs are repeated.
            const bool usable = run.run_type == Run::RT_Iteration ? run.repetitions <= 1
                                                                  : run.aggregate_name == "mean";
            if (!run.error_occurred && usable) {
                m_ms[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() const {
        for (const char* way : {"InMemory", "CallCost", "ProcMem"}) {
            auto plain = m_ms.find(std::string("BM_Plain_") + way);
            auto program = m_ms.find(std::string("BM_Program_") + way);
            if (plain != m_ms.end() && program != m_ms.end() && program->second > 0) {
                std::printf("%-9s plain %9.3f ms  program %8.3f ms  ratio %7.1fx\n", way,
                            plain->second, program->second, plain->second / program->second);
            }
        }
    }

private:
    std::map<std::string, double> m_ms;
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
