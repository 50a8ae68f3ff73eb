// Discovery over adversarial memory: signatures (whole or cut) placed at the edges of the
// scan's blocks, overlapping, with any occurrence counts and unreadable blocks. The program's
// scan must find exactly what the plain block-by-block scan finds, and the filling of missing
// entries must never crash.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "gamelink/AddressTable.h"
#include "gamelink/Discovery.h"

using namespace vextor;

namespace {

struct Patch {
    std::uint32_t at;
    std::vector<std::uint8_t> bytes;
};

// Readable memory: windows around the patches; the rest of the range cannot be read, which
// keeps each run fast and exercises the skip over unreadable blocks.
struct Image {
    std::vector<Patch> patches;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> readable;  // [start, end)
    std::set<std::uint32_t> unreadableBlocks;                       // block starts

    bool Read(std::uint32_t address, void* buffer, std::size_t size) const {
        const std::uint64_t end = std::uint64_t{address} + size;
        for (std::uint32_t block : unreadableBlocks) {
            if (address < block + kScanBlockSize && block < end) {
                return false;
            }
        }
        bool inside = false;
        for (const auto& [start, stop] : readable) {
            inside = inside || (address >= start && end <= stop);
        }
        if (!inside) {
            return false;
        }
        auto* out = static_cast<std::uint8_t*>(buffer);
        std::memset(out, 0, size);
        for (const Patch& p : patches) {
            for (std::size_t i = 0; i < p.bytes.size(); ++i) {
                const std::uint64_t a = std::uint64_t{p.at} + i;
                if (a >= address && a < end) {
                    out[a - address] = p.bytes[i];
                }
            }
        }
        return true;
    }
};

constexpr std::size_t kRecord = 4;
constexpr std::uint32_t kWindow = 2 * kScanBlockSize;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    AddressTableRows table = PristineAddressTable();
    // The first bytes set the occurrence counts (1 to 4) of the entries.
    std::size_t at = 0;
    for (int i = 0; i < kAddressEntryCount && at < size; ++i, ++at) {
        table[i].occurrences = static_cast<std::uint16_t>(1 + data[at] % 4);
    }
    Image image;
    // Then records: which signature, which block, and where it stands against the block's end.
    const std::uint32_t blocks = (kScanEnd - kScanStart) / kScanStep;
    for (; at + kRecord <= size && image.patches.size() < 64; at += kRecord) {
        const std::uint8_t kind = data[at];
        const std::uint32_t block = (data[at + 1] | data[at + 2] << 8) % blocks;
        const std::uint8_t place = data[at + 3];
        const std::uint32_t blockStart = kScanStart + block * kScanStep;
        // Near the start of a block or straddling the end of the part it searches.
        const std::uint32_t position = place & 0x80 ? blockStart + kScanStep - 8 + (place & 0x0F)
                                                    : blockStart + (place & 0x3F);
        const AddressEntry& entry = table[kind % kAddressEntryCount];
        const std::size_t length = kind & 0x40 ? 1 + kind % 7 : kSignatureSize;  // cut or whole
        image.patches.push_back(
            {position,
             std::vector<std::uint8_t>(entry.signature.begin(), entry.signature.begin() + length)});
        image.readable.emplace_back(position > kWindow ? position - kWindow : 0,
                                    position + kWindow);
        if ((kind & 0xA0) == 0xA0) {
            image.unreadableBlocks.insert(blockStart);
        }
    }
    const MemoryReader read = [&image](std::uint32_t address, void* buffer, std::size_t n) {
        return image.Read(address, buffer, n);
    };
    AddressTableRows reference = table;
    AddressTableRows program = table;
    const int nextReference = ScanAddressesReference(read, reference);
    const int nextProgram = ScanAddresses(read, program);
    if (nextReference != nextProgram) {
        std::abort();
    }
    for (int i = 0; i < kAddressEntryCount; ++i) {
        if (reference[i].address != program[i].address ||
            reference[i].occurrences != program[i].occurrences) {
            std::abort();
        }
    }
    const std::int16_t edition = static_cast<std::int16_t>(size % kGameVersionCount);
    FillMissingAddresses(program, [edition] { return edition; });
    return 0;
}
