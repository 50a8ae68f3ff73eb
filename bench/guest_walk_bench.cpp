// Walks over the person table on a park of 5,000 persons (parksim's large park: guests, staff,
// persons who are neither, other records): the program's walks (one read of the table, only
// the writes that change something, runs of ascending bytes as one write, the writes sent in
// batches) against the plain walk that makes one call per byte tested and per byte or field
// written. Two ways of reaching the game:
//   CallCost - an in-memory game, every call charged the cost of a cross-process call (about
//              2 us plus 0.5 ns per byte, and 0.1 us per write of a batch);
//   ProcMem  - the park mapped at its own addresses in this process and reached through the
//              real Linux host (/proc/PID/mem, process_vm_writev), when those addresses are free.
// Each iteration starts from the same park; "calls" counts the cross-process calls of one walk
// (CallCost only).
#include <benchmark/benchmark.h>

#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "gamelink/AddressTable.h"
#include "gamelink/GameProcess.h"
#include "guests/GuestLayout.h"
#include "guests/GuestOptionsDlg.h"
#include "platform/LinuxProcessHost.h"
#include "platform/MemoryProcessHost.h"
#include "sim/HostMemory.h"
#include "sim/ParkModel.h"

namespace {

using namespace vextor;
namespace layout = guest_layout;

constexpr auto kCallCost = std::chrono::nanoseconds(2000);
constexpr double kByteCostNs = 0.5;
constexpr auto kBatchedWriteCost = std::chrono::nanoseconds(100);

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
    std::size_t WriteInOrder(ProcessHandle process, const WriteRequest* writes,
                             std::size_t count) override {
        std::size_t bytes = 0;
        for (std::size_t i = 0; i < count; ++i) {
            bytes += writes[i].size;
        }
        ++calls;
        SpinFor(kCallCost + kBatchedWriteCost * static_cast<long>(count) +
                std::chrono::nanoseconds(static_cast<long>(bytes * kByteCostNs)));
        std::size_t done = 0;
        while (done < count && MemoryProcessHost::Write(process, writes[done].address,
                                                        writes[done].buffer, writes[done].size)) {
            ++done;
        }
        return done;
    }
    long calls = 0;

private:
    void Charge(std::size_t size) {
        ++calls;
        SpinFor(kCallCost + std::chrono::nanoseconds(static_cast<long>(size * kByteCostNs)));
    }
};

sim::ImageOptions LargePark() {
    sim::ImageOptions options;
    options.size = sim::ParkSize::Large;
    return options;
}

// The two starting states of the person table: as generated, and every guest in every
// disaster at once (so that Stop Disaster has work to do).
struct Starts {
    explicit Starts(const std::uint8_t* table) {
        pristine.assign(table, table + (layout::kPersonTableEnd - layout::kPersonTable));
        disasters = pristine;
        for (int k = 0; k < layout::kPersonCount; ++k) {
            std::uint8_t* p = disasters.data() + layout::kPersonStride * k;
            p[layout::kRiot1] = layout::kRiot1Value;
            p[layout::kRiot2] = layout::kRiot2Value;
            p[layout::kCombustion] = layout::kBurning;
            p[layout::kNausea] = p[layout::kNausea + 1] = layout::kSick;
            p[layout::kBathroom] = layout::kDesperate;
        }
    }
    std::vector<std::uint8_t> pristine, disasters;
};

struct Park {
    Park() {
        base = sim::LoadGame(host, LargePark());
        std::uint8_t* table = Table();
        starts = std::make_unique<Starts>(table);
    }
    void Use() {
        SetCurrentProcessHost(&host);
        g_addressTable[ENTRY_PARK_BASE].address = base;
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
    std::unique_ptr<Starts> starts;
};

Park& ThePark() {
    static Park* park = new Park;
    return *park;
}

// The real host, with this process standing in for the game's window.
class SelfHost : public LinuxProcessHost {
public:
    std::optional<std::uint32_t> FindWindowProcess(std::string_view) override {
        return static_cast<std::uint32_t>(getpid());
    }
};

// The image mapped into this process at the game's addresses.
struct ProcMemPark {
    ProcMemPark() {
        const sim::GameImage image = sim::BuildGameImage(LargePark());
        for (const sim::ImageRegion& region : image.regions) {
            void* at = reinterpret_cast<void*>(static_cast<std::uintptr_t>(region.base));
            void* mapped = mmap(at, region.bytes.size(), PROT_READ | PROT_WRITE,
                                MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
            if (mapped != at) {
                std::fprintf(stderr, "ProcMem: 0x%x is taken in this process; skipped\n",
                             region.base);
                return;
            }
            std::memcpy(mapped, region.bytes.data(), region.bytes.size());
        }
        base = image.parkBase;
        starts = std::make_unique<Starts>(Table());
        ok = true;
    }
    std::uint8_t* Table() {
        return reinterpret_cast<std::uint8_t*>(
            static_cast<std::uintptr_t>(base + layout::kPersonTable));
    }
    void Use() {
        SetCurrentProcessHost(&host);
        g_addressTable[ENTRY_PARK_BASE].address = base;
    }
    void Restore(const std::vector<std::uint8_t>& bytes) {
        std::memcpy(Table(), bytes.data(), bytes.size());
    }
    SelfHost host;
    std::uint32_t base = 0;
    std::unique_ptr<Starts> starts;
    bool ok = false;
};

ProcMemPark& TheProcMemPark() {
    static ProcMemPark* park = new ProcMemPark;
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

enum class Start { Pristine, Disasters };

template <typename P>
const std::vector<std::uint8_t>& StartOf(P& park, Start start) {
    return start == Start::Pristine ? park.starts->pristine : park.starts->disasters;
}

void Run(benchmark::State& state, Start start, const std::function<void()>& walk) {
    Park& park = ThePark();
    park.Use();
    long calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        park.Restore(StartOf(park, start));
        state.ResumeTiming();
        walk();
        calls = park.host.calls;
    }
    state.counters["calls"] = static_cast<double>(calls);
}

void RunProcMem(benchmark::State& state, Start start, const std::function<void()>& walk) {
    ProcMemPark& park = TheProcMemPark();
    if (!park.ok) {
        state.SkipWithError("the park could not be mapped at its own addresses");
        return;
    }
    park.Use();
    for (auto _ : state) {
        state.PauseTiming();
        park.Restore(StartOf(park, start));
        state.ResumeTiming();
        walk();
    }
}

void PlainModify() {
    PlainWalk(false, PlainModifyGuests);
}
void ProgramModify() {
    CGuestOptionsDlg guests;
    AllOptions(guests);
    guests.ModifyGuests();
}
void PlainHome() {
    PlainWalk(false, PlainHomeTime);
}
void ProgramHome() {
    CGuestOptionsDlg guests;
    guests.SendGuestsHome();
}
void PlainStop() {
    PlainWalk(false, PlainStopDisaster);
}
void ProgramStop() {
    CGuestOptionsDlg guests;
    guests.StopGuestDisasters();
}

#define GUEST_WALK(name, start, plain, program)                             \
    void BM_##name##_Plain_CallCost(benchmark::State& s) {                  \
        Run(s, start, plain);                                               \
    }                                                                       \
    void BM_##name##_Program_CallCost(benchmark::State& s) {                \
        Run(s, start, program);                                             \
    }                                                                       \
    void BM_##name##_Plain_ProcMem(benchmark::State& s) {                   \
        RunProcMem(s, start, plain);                                        \
    }                                                                       \
    void BM_##name##_Program_ProcMem(benchmark::State& s) {                 \
        RunProcMem(s, start, program);                                      \
    }                                                                       \
    BENCHMARK(BM_##name##_Plain_CallCost)->Unit(benchmark::kMillisecond);   \
    BENCHMARK(BM_##name##_Program_CallCost)->Unit(benchmark::kMillisecond); \
    BENCHMARK(BM_##name##_Plain_ProcMem)->Unit(benchmark::kMillisecond);    \
    BENCHMARK(BM_##name##_Program_ProcMem)->Unit(benchmark::kMillisecond);

GUEST_WALK(ModifyGuests, Start::Pristine, PlainModify, ProgramModify)
GUEST_WALK(HomeTime, Start::Pristine, PlainHome, ProgramHome)
GUEST_WALK(StopDisaster, Start::Disasters, PlainStop, ProgramStop)

}  // namespace

BENCHMARK_MAIN();
