// The map walks on parksim's large park (tens of thousands of elements, 100 banners): the
// program's commands (the element list in one read, then only the writes) against the same
// commands made the one-call-per-read way (every byte examined is a cross-process read). Two
// ways of reaching the game:
//   InMemory  - an in-memory game: the walk itself, transfers are copies;
//   CallCost  - each transfer charged the cost of a cross-process call (about 2 us per call
//               plus 0.5 ns per byte);
//   ProcMem   - the park block mapped at its own address in this process and reached through
//               the real Linux host (/proc/PID/mem), when that address is free.
// Each run starts from the same park; the counter "calls" is the transfers one command made.
#include <benchmark/benchmark.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "fw/HeadlessUiHost.h"
#include "fw/UiHost.h"
#include "gamelink/AddressTable.h"
#include "gamelink/GameMessage.h"
#include "gamelink/GameProcess.h"
#include "landscape/LandscapeDlg.h"
#include "park/BannersDlg.h"
#include "platform/LinuxProcessHost.h"
#include "platform/ProcessHost.h"
#include "sim/ParkModel.h"

namespace {

using namespace vextor;

// A transfer's charge is the fixed part plus half a nanosecond a byte, cut to whole nanoseconds: a
// one-byte read costs 2000 ns, one of 100,000 bytes 52,000 ns.
constexpr auto kCallCost = std::chrono::nanoseconds(2000);
constexpr double kByteCostNs = 0.5;

// Busy-waits because a sleep can overrun a wait of a few microseconds by more than its own length.
void SpinFor(std::chrono::nanoseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
    }
}

// The large park's data block as the game process, counting (and optionally charging) calls.
class ParkHost : public ProcessHost {
public:
    ParkHost() {
        sim::ImageOptions options;
        options.size = sim::ParkSize::Large;
        const sim::GameImage image = sim::BuildGameImage(options);
        m_base = image.parkBase;
        for (const sim::ImageRegion& region : image.regions) {
            // The end is exclusive, and a region that starts exactly at the park base matches with
            // `from` 0.
            if (region.base <= m_base && m_base < region.base + region.bytes.size()) {
                const std::size_t from = m_base - region.base;
                // Bytes ahead of the park base are dropped, so index 0 of m_pristine is the byte
                // at m_base. At() and MapForProcMem() both depend on that.
                m_pristine.assign(region.bytes.begin() + static_cast<long>(from),
                                  region.bytes.end());
            }
        }
        Reset();
    }
    // Restores both copies, since a ProcMem run changes the mapped block and the other runs change
    // m_bytes. Zeroing the counter here makes it count one command.
    void Reset() {
        m_bytes = m_pristine;
        if (m_mapped != nullptr) {
            std::memcpy(m_mapped, m_pristine.data(), m_pristine.size());
        }
        calls = 0;
    }
    // Maps the block at its own address and opens this process through the real host; false
    // when the address is taken.
    bool MapForProcMem() {
        // The mapping is made once. A second attempt would find the address taken by the first, so
        // later calls only repeat whether the process could be opened.
        if (m_mapped != nullptr) {
            return m_process != kNoProcess;
        }
        // From the page the block starts in.
        const std::uintptr_t page = m_base & ~std::uintptr_t{0xFFF};
        // A fixed mapping needs a page-aligned address. A base of 0x12345678 would be mapped from
        // 0x12345000, with 0x678 added to the length so that the block's end still fits.
        void* at = reinterpret_cast<void*>(page);
        void* mapped = mmap(at, m_pristine.size() + (m_base - page), PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
        // Comparing with the wanted address catches MAP_FAILED and also a kernel that does not
        // know MAP_FIXED_NOREPLACE and takes the address as a mere hint.
        if (mapped != at) {
            return false;
        }
        // Points at the park base, not at the page start, so Reset() can copy m_pristine straight
        // to it.
        m_mapped = static_cast<std::uint8_t*>(mapped) + (m_base - page);
        std::memcpy(m_mapped, m_pristine.data(), m_pristine.size());
        m_process = m_linux.OpenProcess(static_cast<std::uint32_t>(getpid()));
        return m_process != kNoProcess;
    }
    std::uint32_t Base() const { return m_base; }

    // The process id and the handle below are made up. Read and Write ignore the handle they are
    // given and use m_process when procMem is set.
    std::optional<std::uint32_t> FindWindowProcess(std::string_view) override { return 4242; }
    ProcessHandle OpenProcess(std::uint32_t) override { return 1; }
    int LastOpenError() const override { return 0; }
    bool Read(ProcessHandle, std::uint32_t address, void* buffer, std::size_t size) override {
        // The real host's call takes its own time, so this path is counted but never charged.
        if (procMem) {
            ++calls;
            return m_linux.Read(m_process, address, buffer, size);
        }
        std::uint8_t* at = At(address, size);
        // Charged before the range test, so a transfer that fails still counts and costs as a
        // call.
        Charge(size);
        if (at == nullptr) {
            return false;
        }
        std::memcpy(buffer, at, size);
        return true;
    }
    bool Write(ProcessHandle, std::uint32_t address, const void* buffer,
               std::size_t size) override {
        if (procMem) {
            ++calls;
            return m_linux.Write(m_process, address, buffer, size);
        }
        std::uint8_t* at = At(address, size);
        Charge(size);
        if (at == nullptr) {
            return false;
        }
        std::memcpy(at, buffer, size);
        return true;
    }
    void Close(ProcessHandle) override {}

    bool chargeCalls = false;
    bool procMem = false;
    long calls = 0;

private:
    std::uint8_t* At(std::uint32_t address, std::size_t size) {
        // The lower bound is tested first because the unsigned subtraction would wrap for an
        // address under the base. A transfer that ends exactly at the block's end is accepted.
        if (address < m_base || address - m_base + size > m_bytes.size()) {
            return nullptr;
        }
        return m_bytes.data() + (address - m_base);
    }
    // Counts in the InMemory runs too, so "calls" can be compared between the ways of reaching the
    // game.
    void Charge(std::size_t size) {
        ++calls;
        if (chargeCalls) {
            SpinFor(kCallCost + std::chrono::nanoseconds(static_cast<long>(size * kByteCostNs)));
        }
    }

    std::uint32_t m_base = 0;
    // Never changed after construction; m_bytes is the working copy that commands write to.
    std::vector<std::uint8_t> m_pristine;
    std::vector<std::uint8_t> m_bytes;
    std::uint8_t* m_mapped = nullptr;
    LinuxProcessHost m_linux;
    ProcessHandle m_process = kNoProcess;
};

ParkHost& Host() {
    // Runs once, at the first call, so the benchmarks share one host. It is never deleted, which
    // keeps the pointer given to SetCurrentProcessHost valid until exit.
    static ParkHost* host = [] {
        auto* h = new ParkHost;
        SetCurrentProcessHost(h);
        static fw::HeadlessUiHost ui(true);
        fw::SetUi(&ui);
        g_addressTable[ENTRY_PARK_BASE].address = h->Base();
        g_game.Connect(false);
        return h;
    }();
    return *host;
}

// ---------------------------------------------------------------------------------------------
// The one-call-per-read way: each command as a walk that asks the game for every byte it looks
// at, in the order the commands are specified.

constexpr std::uint32_t kFirst = 0x10;
// With 8-byte elements from 0x10, the last address under this limit is 0x60000.
constexpr std::uint32_t kLimit = 0x60007;

// Moves `a` even when it returns false. The limit is tested before the game is asked, so no end
// test is made past it. Callers use do/while, so the first element is examined without an end
// test.
bool NextElement(std::uint32_t& a, std::uint32_t step = 8) {
    a += step;
    return a < kLimit && !g_game.IsElementListEnd(a - kFirst);
}

// Drops the element at e and closes the gap. If A, a second match, B and then land follow e, n is
// 3: A moves to e, B to e + 8, and the vacated places get type 0xFF.
std::uint32_t PlainRemoveRun(std::uint32_t e, int kind) {
    CGameProcess game;
    if (!game.Connect(true)) {
        return e;
    }
    std::int8_t n = 0;  // as the step counts
    for (std::uint32_t a = e + 8;; a += 8) {
        const std::uint8_t type = game.Read8(a);
        // 0xFF is also what this function writes into emptied places, so a run ends at places
        // cleared earlier.
        if (CLandscapeDlg::IsLandElement(type) || type == 0xFF) {
            break;
        }
        ++n;
    }
    // Stays at least one element behind the one being read, so a copy cannot overwrite an element
    // not yet examined.
    std::uint32_t destination = e;
    for (int k = 1; k <= n; ++k) {
        const std::uint32_t a = e + 8 * static_cast<std::uint32_t>(k);
        if (CLandscapeDlg::IsSceneryElement(game.Read8(a)) &&
            CLandscapeDlg::IsKindObject(kind, game.Read8(a + 4))) {
            game.Write8(a, 0xFF);
            continue;
        }
        // Eight reads and eight writes for each element kept, plus one write to clear its old
        // place.
        for (std::uint32_t b = 0; b < 8; ++b) {
            game.Write8(destination + b, game.Read8(a + b));
        }
        game.Write8(a, 0xFF);
        destination += 8;
    }
    // Nothing moved down over e, so e itself has to be cleared, and the element before it gets
    // 0x80 in byte 1.
    if (destination == e) {
        game.Write8(e - 8 + 1, 0x80);
        game.Write8(e, 0xFF);
    }
    // The last place of the run, so the caller's next step of 8 lands on the element that ended
    // it; with an empty run this is e.
    return e + 8 * static_cast<std::uint32_t>(n);
}

void PlainRemoveTrees() {
    CGameProcess game;
    if (!game.Connect(true)) {
        return;
    }
    std::uint32_t a = kFirst;
    do {
        // The object byte is read only for scenery, so other elements cost one call here.
        if (CLandscapeDlg::IsSceneryElement(game.Read8(a)) &&
            CLandscapeDlg::IsTreeObject(game.Read8(a + 4))) {
            a = PlainRemoveRun(a, SCENERY_TREE);
        }
    } while (NextElement(a));
    ShowGameMessage("Trees Removed");
}

void PlainFlattenLand() {
    CGameProcess game;
    if (!game.Connect(true)) {
        return;
    }
    std::uint32_t a = kFirst;
    do {
        // Land whose byte 3 is zero is left as it is.
        if (CLandscapeDlg::IsLandElement(game.Read8(a)) && game.Read8(a + 3) != 0) {
            game.Write8(a + 2, 0x18);
            game.Write8(a + 3, 0x18);
            game.Write8(a + 4, 0);
            const std::uint8_t b5 = game.Read8(a + 5);
            // Only the low five bits are cleared, and only when one is set: 0x6B becomes 0x60,
            // while 0x60 costs no write.
            if ((b5 & 0x1F) != 0) {
                game.Write8(a + 5, b5 & 0xE0);
            }
        }
    } while (NextElement(a));
    ShowGameMessage("All Land Flattened");
}

void PlainOwnAllLand() {
    CGameProcess game;
    if (!game.Connect(true)) {
        return;
    }
    std::uint32_t a = kFirst;
    std::uint32_t step = 8;
    do {
        // Reset for each element, or a longer step from the one before would carry over and skip
        // elements.
        step = 8;
        const std::uint8_t type = game.Read8(a);
        if (CLandscapeDlg::IsLandElement(type)) {
            // Land followed by type 4 is a special case. If that element has 0x80 in byte 1, the
            // land is not written and both are passed. Otherwise the third element is looked at
            // too, 0x14 there prevents the write, and all three are passed.
            if (game.Read8(a + 8) == 4) {
                if ((game.Read8(a + 9) & 0x80) != 0) {
                    step = 16;
                } else {
                    if (game.Read8(a + 16) != 0x14) {
                        game.Write8(a + 7, 0x20);
                    }
                    step = 24;
                }
            } else {
                game.Write8(a + 7, 0x20);
            }
        } else if (type == 4 && game.Read8(a + 1) != 0x80 &&
                   CLandscapeDlg::IsLandElement(game.Read8(a + 8))) {
            // Steps over the land that follows, so its byte 7 stays unchanged.
            step = 16;
        }
    } while (NextElement(a, step));
    ShowGameMessage("All Land Owned");
}

void PlainApplyBanners(const std::array<std::int32_t, 9>& choices) {
    CGameProcess game;
    if (!game.Connect(true)) {
        return;
    }
    bool changed = false;
    for (std::uint32_t i = 0; i < 100; ++i) {
        const std::uint32_t record = 0x19B57C + 8 * i;
        const std::uint8_t style = game.Read8(record);
        // The range test must come before the lookup, since choices has nine entries. A choice of
        // 2 leaves banners of that style alone, 0 means no entry, and other values allow entry.
        if (style == 0xFF || style > 8 || choices[style] == 2) {
            continue;
        }
        const bool noEntry = choices[style] == 0;
        game.Write8(record + 1, noEntry ? 1 : 0);
        // Set even when no map element is found below, because the record has already been
        // written.
        changed = true;
        // Zero can mean "not found" because elements start at 0x10.
        std::uint32_t found = 0;
        // The search restarts from the first element for each banner, which makes this the slowest
        // of the plain commands.
        for (std::uint32_t e = kFirst; e < kLimit; e += 8) {
            if (e != kFirst && game.Read32(e) == 0) {
                break;
            }
            if (game.Read8(e) == 0x1C && game.Read8(e + 4) == i) {
                found = e;
                break;
            }
        }
        if (found == 0) {
            continue;
        }
        std::uint8_t mask = 0xFF;
        if (noEntry) {
            static constexpr std::uint8_t kMasks[] = {0xFE, 0xFD, 0xFB, 0xF7};
            const std::uint8_t position = game.Read8(found + 5);
            // No entry clears one bit chosen by the position: 2 gives 0xFB. Positions of 4 and up
            // get 0xFD, the same as position 1.
            mask = position < 4 ? kMasks[position] : 0xFD;
        }
        game.Write8(found + 6, mask);
    }
    if (changed) {
        ShowGameMessage("Banners Have Been Changed");
    }
}

// No style has choice 2, so no banner with a valid style is skipped and both ways do the full
// work.
constexpr std::array<std::int32_t, 9> kAllNoEntry{0, 0, 0, 0, 0, 0, 0, 0, 0};

// ---------------------------------------------------------------------------------------------

enum class Reach { InMemory, CallCost, ProcMem };

void Run(benchmark::State& state, Reach reach, const std::function<void()>& command) {
    ParkHost& host = Host();
    if (reach == Reach::ProcMem && !host.MapForProcMem()) {
        state.SkipWithError("the park block could not be mapped or opened");
        return;
    }
    // The host is shared, so both flags are set on each run; otherwise those of the previous
    // benchmark would stay in force.
    host.chargeCalls = reach == Reach::CallCost;
    host.procMem = reach == Reach::ProcMem;
    long calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Restoring the park is kept out of the measured time, and it must precede the command,
        // which would otherwise find its work already done.
        host.Reset();
        state.ResumeTiming();
        command();
        calls = host.calls;
    }
    state.counters["calls"] = static_cast<double>(calls);
}

CLandscapeDlg& Land() {
    static CLandscapeDlg land;
    return land;
}
CBannersDlg& Banners() {
    static CBannersDlg* banners = [] {
        auto* b = new CBannersDlg;
        // The same choices that the plain command is given, so the two are comparable.
        b->m_choices = kAllNoEntry;
        return b;
    }();
    return *banners;
}

// Each command both ways, on each way of reaching the game. The plain way's runs are slow
// (seconds for Modify Banners with call costs), so it runs a fixed few times.
const int kRegistered = [] {
    struct Command {
        const char* name;
        std::function<void()> program, plain;
    };
    // Static because the registered lambdas hold references to these entries and run after this
    // initializer has returned.
    static const Command commands[] = {
        {"RemoveTrees", [] { Land().RemoveTrees(); }, PlainRemoveTrees},
        {"FlattenLand", [] { Land().FlattenLand(); }, PlainFlattenLand},
        {"OwnAllLand", [] { Land().OwnAllLand(); }, PlainOwnAllLand},
        {"ModifyBanners", [] { Banners().ApplyBanners(); }, [] { PlainApplyBanners(kAllNoEntry); }},
    };
    const std::pair<Reach, const char*> reaches[] = {
        {Reach::InMemory, "InMemory"}, {Reach::CallCost, "CallCost"}, {Reach::ProcMem, "ProcMem"}};
    for (const Command& c : commands) {
        for (const auto& [reach, reachName] : reaches) {
            for (const bool plain : {false, true}) {
                // Gives names such as BM_RemoveTrees_Plain_CallCost, which a benchmark filter can
                // select by command, way or reach.
                const std::string name =
                    std::string("BM_") + c.name + (plain ? "_Plain_" : "_Program_") + reachName;
                auto* b = benchmark::RegisterBenchmark(
                    name.c_str(), [&c, reach = reach, plain](benchmark::State& s) {
                        Run(s, reach, plain ? c.plain : c.program);
                    });
                b->Unit(benchmark::kMillisecond);
                if (plain) {
                    // The program's runs have no fixed count, so the library picks theirs.
                    b->Iterations(reach == Reach::InMemory ? 3 : 1);
                }
            }
        }
    }
    // The value has no use. The initializer is there for its registrations, which are complete
    // before main starts running benchmarks.
    return 0;
}();

}  // namespace

BENCHMARK_MAIN();
