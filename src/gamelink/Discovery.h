#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "gamelink/AddressTable.h"

namespace vextor {

// The scan covers the game's memory from kScanStart while the block position is below kScanEnd.
inline constexpr std::uint32_t kScanStart = 0x400000;
inline constexpr std::uint32_t kScanEnd = 0x90B000;
inline constexpr std::size_t kSignatureSize = 8;
// One block of the scan: a search covers its offsets 0 to kScanStep - 1, the last offsets at
// which a whole signature fits, so consecutive blocks overlap by kSignatureSize - 1 bytes.
inline constexpr std::size_t kScanBlockSize = 496;
inline constexpr std::uint32_t kScanStep = kScanBlockSize - kSignatureSize + 1;  // 489
// The highest game address any block of the scan reads, plus one.
inline constexpr std::uint32_t kScanReadLimit = kScanEnd - 1 + kScanBlockSize;

// Where the address of an entry lies relative to its located signature.
inline constexpr std::uint32_t kFoundAfterSignature = 8;  // most entries: just past it
inline constexpr std::uint32_t kParkBaseAltBeforeSignature = 16;

inline constexpr char kDiscoveryDoneMessage[] = "Vextor Trainer Initialized";
// Asked when the scan found none of the game's addresses in the program behind the window:
// OK goes on to the edition question, Cancel leaves every entry unlocated.
inline constexpr char kNotTheGameText[] =
    "The window titled \"Rollercoaster Tycoon\" belongs to a program in which none of the "
    "game's addresses were found, so it may not be the game.\n\nWrite into it anyway, at the "
    "addresses of the edition you choose next?";
inline constexpr char kNotTheGameCaption[] = "Vextor Trainer";

using AddressTableRows = std::array<AddressEntry, kAddressEntryCount>;

struct SignatureFind {
    std::size_t offset;  // in the block
    int entry;
};

// Searches one block of kScanBlockSize bytes: at each offset in increasing order, the entries
// from `next` to the last in increasing order. Every signature met (an entry's own or its
// AlternateSignature) counts that entry's occurrences down; the entry whose count reaches 0 is
// found there, and the search stops.
std::optional<SignatureFind> FindNextSignature(const std::uint8_t* block, int next,
                                               AddressTableRows& table);
// The same on g_addressTable.
std::optional<SignatureFind> FindNextSignature(const std::uint8_t* block, int next);

// The address an entry has when its signature was located at game address `position`.
std::uint32_t FoundAddress(int entry, std::uint32_t position);

// Reads `size` bytes at the absolute game address; false unless every byte arrived.
using MemoryReader = std::function<bool(std::uint32_t address, void* buffer, std::size_t size)>;

// The forward pass over the game's memory. Fills the addresses of the entries it finds and
// counts their occurrences down; gives the index after the last entry found (17 when the last
// entry of the table was found). A block that cannot be read is skipped by the usual step.
//
// The reference pass reads each block on its own and searches it with FindNextSignature.
int ScanAddressesReference(const MemoryReader& read, AddressTableRows& table);
// The pass the program uses: the same blocks, finds and counts, but the memory is read in large
// pieces (falling back to single blocks where a large piece cannot be read) and each block is
// searched through a two-byte prefix filter.
int ScanAddresses(const MemoryReader& read, AddressTableRows& table);

// Fills what the scan left at 0: the park base from its second entry; failing both, every
// missing entry from the defaults of the edition that `askEdition` gives (asked only then);
// and the litter jump from the US default when the scan found the park base.
void FillMissingAddresses(AddressTableRows& table, const std::function<std::int16_t()>& askEdition);

// Once per run, after g_game first connects: scans the game through a separate handle, fills
// the gaps (asking the user for the edition when the park base was not found) and announces
// success in the game when the last entry was found.
void DiscoverAddresses();

}  // namespace vextor
