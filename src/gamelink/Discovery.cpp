#include "gamelink/Discovery.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <memory>
#include <vector>

#include "fw/UiHost.h"
#include "gamelink/GameMessage.h"
#include "gamelink/GameProcess.h"
#include "gamelink/GameVersionDlg.h"
#include "platform/ProcessHost.h"

namespace vextor {

namespace {

bool BytesAt(const std::uint8_t* bytes, const std::array<std::uint8_t, 8>& signature) {
    return bytes[0] == signature[0] && std::memcmp(bytes, signature.data(), kSignatureSize) == 0;
}

// The entry's own signature, or its second one (which counts the same occurrences).
bool SignatureAt(const std::uint8_t* bytes, int entry, const AddressEntry& row) {
    if (BytesAt(bytes, row.signature)) {
        return true;
    }
    const auto* alternate = AlternateSignature(entry);
    return alternate != nullptr && BytesAt(bytes, *alternate);
}

// Counts one occurrence; true when it was the wanted one.
bool CountOccurrence(AddressEntry& entry) {
    if (entry.occurrences == 0) {
        // Already consumed by an earlier scan: this scan cannot locate it again.
        return false;
    }
    return --entry.occurrences == 0;
}

void RecordFind(AddressTableRows& table, std::uint32_t blockPosition, const SignatureFind& find) {
    table[find.entry].address =
        FoundAddress(find.entry, blockPosition + static_cast<std::uint32_t>(find.offset));
}

// Serves the scan's blocks out of large reads. A block is available exactly when a read of that
// block alone would succeed: where a large piece cannot be read, its blocks are read one by one.
class BlockSource {
public:
    explicit BlockSource(const MemoryReader& read) : m_read(read), m_block(kScanBlockSize) {}

    // The kScanBlockSize bytes at `position`, or nullptr when they cannot be read.
    const std::uint8_t* Block(std::uint32_t position) {
        if (position >= m_pieceStart && position - m_pieceStart + kScanBlockSize <= m_pieceSize) {
            return m_piece.data() + (position - m_pieceStart);
        }
        if (position >= m_singleBlocksUntil && LoadPiece(position)) {
            return m_piece.data();
        }
        return m_read(position, m_block.data(), kScanBlockSize) ? m_block.data() : nullptr;
    }

private:
    // Piece sizes tried in turn; a range where even the smallest fails is read block by block.
    static constexpr std::size_t kPieceSizes[] = {1 << 20, 1 << 17, 1 << 14};

    bool LoadPiece(std::uint32_t position) {
        const std::size_t room = kScanReadLimit - position;
        std::size_t tried = kScanBlockSize;
        for (std::size_t size : kPieceSizes) {
            size = std::min(size, room);
            if (size <= kScanBlockSize) {
                break;
            }
            tried = size;
            if (m_piece.size() < size) {
                m_piece.resize(size);
            }
            if (m_read(position, m_piece.data(), size)) {
                m_pieceStart = position;
                m_pieceSize = size;
                return true;
            }
        }
        m_pieceSize = 0;
        m_singleBlocksUntil = position + static_cast<std::uint32_t>(tried);
        return false;
    }

    const MemoryReader& m_read;
    std::vector<std::uint8_t> m_piece;
    std::uint32_t m_pieceStart = 0;
    std::size_t m_pieceSize = 0;
    std::uint32_t m_singleBlocksUntil = 0;
    std::vector<std::uint8_t> m_block;
};

std::uint16_t Load16(const std::uint8_t* bytes) {
    std::uint16_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

std::uint64_t Load64(const std::uint8_t* bytes) {
    std::uint64_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

std::uint32_t Load32(const std::uint8_t* bytes) {
    std::uint32_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// FindNextSignature's search, with filters that pass over the windows where no signature can
// start. Any window of 8 bytes holds a whole 4-byte word at a multiple of 4 in the block, at
// offset 0 to 3 of the window; only where that word is a piece of some signature at such an
// offset are the (up to four) windows around it looked at, and those only when their first two
// bytes start some signature. The windows that remain are compared in full, in increasing
// offset and entry order, so the finds and counts are those of the plain search.
class SignatureMatcher {
public:
    explicit SignatureMatcher(const AddressTableRows& table) {
        for (int i = 0; i < kAddressEntryCount; ++i) {
            m_words[i] = Admit(table[i].signature.data());
            if (const auto* alternate = AlternateSignature(i)) {
                m_alternates[i] = Admit(alternate->data());
                m_hasAlternate[i] = true;
            }
        }
    }

    std::optional<SignatureFind> Find(const std::uint8_t* block, int next,
                                      AddressTableRows& table) const {
        // The word at `at` is the aligned word of the windows at - 3 to at; the last searched
        // window (kScanStep - 1, itself a multiple of 4) is its own.
        static_assert((kScanStep - 1) % kWordsPerWindowStart == 0);
        for (std::size_t at = 0; at < kScanStep; at += kWordsPerWindowStart) {
            if (!m_wordFilter[WordHash(Load32(block + at))]) {
                continue;
            }
            for (std::size_t k = at >= 3 ? at - 3 : 0; k <= at; ++k) {
                if (auto find = Window(block, k, next, table)) {
                    return find;
                }
            }
        }
        return std::nullopt;
    }

private:
    static constexpr std::size_t kWordsPerWindowStart = 4;

    static std::uint32_t WordHash(std::uint32_t word) { return (word * 0x9E3779B1u) >> 16; }

    // Lets the windows that start with `signature` through the filters; gives it as one word.
    std::uint64_t Admit(const std::uint8_t* signature) {
        m_prefixFilter[Load16(signature)] = true;
        for (std::size_t d = 0; d < kWordsPerWindowStart; ++d) {
            m_wordFilter[WordHash(Load32(signature + d))] = true;
        }
        return Load64(signature);
    }

    std::optional<SignatureFind> Window(const std::uint8_t* block, std::size_t k, int next,
                                        AddressTableRows& table) const {
        const std::uint16_t prefix = Load16(block + k);
        if (!m_prefixFilter[prefix]) {
            return std::nullopt;
        }
        const std::uint64_t word = Load64(block + k);
        for (int i = next; i < kAddressEntryCount; ++i) {
            const bool match = m_words[i] == word || (m_hasAlternate[i] && m_alternates[i] == word);
            if (match && CountOccurrence(table[i])) {
                return SignatureFind{k, i};
            }
        }
        return std::nullopt;
    }

    std::bitset<1 << 16> m_wordFilter;
    std::bitset<1 << 16> m_prefixFilter;
    std::uint64_t m_words[kAddressEntryCount] = {};
    std::uint64_t m_alternates[kAddressEntryCount] = {};
    bool m_hasAlternate[kAddressEntryCount] = {};
};

}  // namespace

std::optional<SignatureFind> FindNextSignature(const std::uint8_t* block, int next,
                                               AddressTableRows& table) {
    for (std::size_t k = 0; k < kScanStep; ++k) {
        for (int i = next; i < kAddressEntryCount; ++i) {
            if (SignatureAt(block + k, i, table[i]) && CountOccurrence(table[i])) {
                return SignatureFind{k, i};
            }
        }
    }
    return std::nullopt;
}

std::optional<SignatureFind> FindNextSignature(const std::uint8_t* block, int next) {
    return FindNextSignature(block, next, g_addressTable);
}

std::uint32_t FoundAddress(int entry, std::uint32_t position) {
    switch (entry) {
        case ENTRY_CASH_UPDATE_CODE:
            // The patch site is the signature itself.
            return position;
        case ENTRY_PARK_BASE_ALT:
            return position - kParkBaseAltBeforeSignature;
        default:
            return position + kFoundAfterSignature;
    }
}

int ScanAddressesReference(const MemoryReader& read, AddressTableRows& table) {
    std::uint8_t block[kScanBlockSize];
    int next = 0;
    std::uint32_t position = kScanStart;
    while (next < kAddressEntryCount && position < kScanEnd) {
        if (!read(position, block, sizeof block)) {
            position += kScanStep;
            continue;
        }
        if (auto find = FindNextSignature(block, next, table)) {
            RecordFind(table, position, *find);
            next = find->entry + 1;
            position += static_cast<std::uint32_t>(find->offset);
        } else {
            position += kScanStep;
        }
    }
    return next;
}

int ScanAddresses(const MemoryReader& read, AddressTableRows& table) {
    BlockSource blocks(read);
    const auto matcher = std::make_unique<SignatureMatcher>(table);
    int next = 0;
    std::uint32_t position = kScanStart;
    while (next < kAddressEntryCount && position < kScanEnd) {
        const std::uint8_t* block = blocks.Block(position);
        if (block == nullptr) {
            position += kScanStep;
            continue;
        }
        if (auto find = matcher->Find(block, next, table)) {
            RecordFind(table, position, *find);
            next = find->entry + 1;
            position += static_cast<std::uint32_t>(find->offset);
        } else {
            position += kScanStep;
        }
    }
    return next;
}

void FillMissingAddresses(AddressTableRows& table,
                          const std::function<std::int16_t()>& askEdition) {
    AddressEntry& parkBase = table[ENTRY_PARK_BASE];
    const AddressEntry& parkBaseAlt = table[ENTRY_PARK_BASE_ALT];
    const bool parkBaseScanned = parkBase.address != 0;
    if (!parkBaseScanned && parkBaseAlt.address != 0) {
        parkBase.address = parkBaseAlt.address;
    } else if (!parkBaseScanned) {
        std::int16_t edition = askEdition();
        if (edition < 0 || edition >= kGameVersionCount) {
            edition = GAME_UK;
        }
        for (AddressEntry& entry : table) {
            if (entry.address == 0) {
                entry.address = entry.defaults[edition];
            }
        }
    }
    AddressEntry& litterJump = table[ENTRY_LITTER_JUMP];
    if (parkBaseScanned && litterJump.address == 0) {
        litterJump.address = litterJump.defaults[GAME_US];
    }
}

void DiscoverAddresses() {
    // A handle of its own, so the scan does not depend on g_game's state.
    const ProcessHandle process = CGameProcess::OpenGameProcess();
    ProcessHost& host = CurrentProcessHost();
    const MemoryReader read = [&](std::uint32_t address, void* buffer, std::size_t size) {
        return process != kNoProcess && host.Read(process, address, buffer, size);
    };
    const int next = ScanAddresses(read, g_addressTable);
    CGameProcess::CloseGameProcess(process);

    // A program whose window is titled like the game's but whose memory holds none of the
    // game's signatures may be anything; the edition's defaults would aim writes into it blind.
    const bool nothingFound =
        std::all_of(g_addressTable.begin(), g_addressTable.end(),
                    [](const AddressEntry& entry) { return entry.address == 0; });
    if (process != kNoProcess && nothingFound &&
        fw::ShowMessageBox(kNotTheGameText, kNotTheGameCaption, fw::MsgIcon::Exclamation,
                           fw::MsgButtons::OkCancel) != fw::MsgResult::Ok) {
        return;  // nothing located: nothing will be written into that program
    }
    FillMissingAddresses(g_addressTable, [] {
        CGameVersionDlg dialog;
        dialog.DoModal();  // however it closes, the last choice (or none) stands
        return g_gameVersion;
    });
    if (next == kAddressEntryCount) {
        ShowGameMessage(kDiscoveryDoneMessage);
    }
}

}  // namespace vextor
