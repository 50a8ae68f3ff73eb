/*
 * Converts between a park block in memory and the bytes of a saved file. Encoding scrambles a copy
 * where the kind and version call for it, run-length codes it, and appends a checksum of the coded
 * bytes shifted by the version. Decoding goes the other way, and the checksum must come first,
 * because the kind and version it yields decide whether the block is unscrambled at the end.
 * Failures in decoding come back as text in the result, while encoding answers bad input with an
 * empty vector.
 */
#include "sim/SavedPark.h"

#include <bit>

#include "sim/ParkFileRead.h"

namespace vextor::sim {

namespace {

constexpr std::uint8_t kRunFlag = 0x80;
constexpr std::size_t kMaxRun = 129;      // control byte 0x80
constexpr std::size_t kMinRun = 2;        // control byte 0xFF
constexpr std::size_t kMaxLiteral = 128;  // control byte 0x7F
constexpr int kChecksumRotation = 3;
constexpr std::size_t kScrambleGroupSize = 4;
// A coded block can grow by at most one control byte per 128 literals; anything far larger than
// that is not a park.
constexpr std::size_t kMaxFileSize = 4 * kSavedParkBlockSize;

// Built byte by byte, so neither the host's byte order nor the pointer's alignment matters.
std::uint32_t ReadLe32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void WriteLe32(std::uint8_t* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// DecodeSavedPark relies on this range being narrow: a 32-bit number and its negation can't both
// fall in it.
bool VersionKnown(std::uint32_t version) {
    return version >= kSavedParkMinVersion && version <= kSavedParkMaxVersion;
}

// The count must not pass 128: 128 is written as 0x7F, and one more would set the run flag. A
// count of 0 writes nothing, so callers may flush without checking.
void FlushLiteral(std::vector<std::uint8_t>& out, const std::uint8_t* start, std::size_t count) {
    if (count == 0) {
        return;
    }
    out.push_back(static_cast<std::uint8_t>(count - 1));
    out.insert(out.end(), start, start + count);
}

}  // namespace

std::uint32_t SavedParkChecksum(std::span<const std::uint8_t> bytes) {
    std::uint32_t sum = 0;
    for (std::uint8_t b : bytes) {
        // The carry out of the low byte is dropped. For bytes FF 10 the sum becomes 0xFF, rotated
        // to 0x7F8; adding 0x10 gives 0x708, not 0x808, and rotates to 0x3840.
        const std::uint32_t low = (sum + b) & 0xFFu;
        sum = (sum & ~0xFFu) | low;
        sum = std::rotl(sum, kChecksumRotation);
    }
    return sum;
}

// Bytes from literalStart up to i are waiting to be written as literals; a worthwhile run flushes
// them first to keep the order. For example, 05 05 05 07 becomes FE 05 00 07.
std::vector<std::uint8_t> RunLengthEncode(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> out;
    out.reserve(bytes.size() + bytes.size() / kMaxLiteral + 2);
    const std::uint8_t* data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t literalStart = 0;
    std::size_t i = 0;
    while (i < size) {
        std::size_t run = 1;
        // Capped at 129, the longest run a control byte can hold; 130 equal bytes give a run of
        // 129 and one byte handled afresh.
        while (i + run < size && run < kMaxRun && data[i + run] == data[i]) {
            ++run;
        }
        // A run of two inside literals costs as much as the literals themselves.
        const bool pending = i > literalStart;
        // A pair with no literals waiting costs two bytes as a run but three as a literal
        // sequence, so there the run wins.
        if (run > kMinRun || (run == kMinRun && !pending)) {
            FlushLiteral(out, data + literalStart, i - literalStart);
            out.push_back(static_cast<std::uint8_t>(257 - run));
            out.push_back(data[i]);
            i += run;
            literalStart = i;
            continue;
        }
        ++i;
        // Flushing at exactly 128 also guarantees that the flush before a run never exceeds the
        // limit.
        if (i - literalStart == kMaxLiteral) {
            FlushLiteral(out, data + literalStart, kMaxLiteral);
            literalStart = i;
        }
    }
    FlushLiteral(out, data + literalStart, size - literalStart);
    return out;
}

std::optional<std::vector<std::uint8_t>> RunLengthDecode(std::span<const std::uint8_t> bytes,
                                                         std::size_t limit, std::string& error) {
    std::vector<std::uint8_t> out;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t controlAt = pos;
        const std::uint8_t control = bytes[pos++];
        std::size_t count = 0;
        if (control & kRunFlag) {
            // A run needs its repeated byte after the control byte, so a control byte at the very
            // end is an error.
            if (pos >= bytes.size()) {
                error = "run at byte " + std::to_string(controlAt) + " has no byte to repeat";
                return std::nullopt;
            }
            // 0xFF gives 2 repeats and 0x80 gives 129.
            count = 257 - control;
        } else {
            count = static_cast<std::size_t>(control) + 1;
            if (bytes.size() - pos < count) {
                error = "literal run at byte " + std::to_string(controlAt) + " wants " +
                        std::to_string(count) + " bytes but only " +
                        std::to_string(bytes.size() - pos) + " remain";
                return std::nullopt;
            }
        }
        // Checked before anything is appended, so damaged input can't grow the output past the
        // limit.
        if (out.size() + count > limit) {
            error = "decodes to more than " + std::to_string(limit) + " bytes";
            return std::nullopt;
        }
        if (control & kRunFlag) {
            out.insert(out.end(), count, bytes[pos]);
            pos += 1;
        } else {
            out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                       bytes.begin() + static_cast<std::ptrdiff_t>(pos + count));
            pos += count;
        }
    }
    return out;
}

// A block too short to hold the whole range is left unchanged, with no sign to the caller.
void ScrambleScenarioBlock(std::span<std::uint8_t> block) {
    if (block.size() < kScrambleEnd) {
        return;
    }
    for (std::size_t at = kScrambleStart; at < kScrambleEnd; at += kScrambleGroupSize) {
        std::uint8_t* group = block.data() + at;
        // The group rotates first, then its second byte, and the XOR comes last. Bytes 00 00 02 00
        // become 00 01 00 00, then 00 08 00 00, and finally 9C 94 9C 9C.
        WriteLe32(group, std::rotr(ReadLe32(group), kScrambleGroupRotation));
        group[1] = std::rotl(group[1], kScrambleByteRotation);
    }
    for (std::size_t at = kScrambleStart; at < kScrambleEnd; ++at) {
        block[at] ^= kScrambleXor;
    }
}

void UnscrambleScenarioBlock(std::span<std::uint8_t> block) {
    if (block.size() < kScrambleEnd) {
        return;
    }
    // The steps are undone in reverse order, so the XOR goes first and the second byte is turned
    // back before its group.
    for (std::size_t at = kScrambleStart; at < kScrambleEnd; ++at) {
        block[at] ^= kScrambleXor;
    }
    for (std::size_t at = kScrambleStart; at < kScrambleEnd; at += kScrambleGroupSize) {
        std::uint8_t* group = block.data() + at;
        group[1] = std::rotr(group[1], kScrambleByteRotation);
        WriteLe32(group, std::rotl(ReadLe32(group), kScrambleGroupRotation));
    }
}

bool IsScrambled(SavedParkKind kind, std::uint32_t version) {
    return kind == SavedParkKind::Scenario && version >= kScrambledScenarioVersion;
}

std::vector<std::uint8_t> EncodeSavedPark(const SavedPark& park) {
    if (park.block.size() != kSavedParkBlockSize || !VersionKnown(park.version)) {
        return {};
    }
    std::vector<std::uint8_t> out;
    if (IsScrambled(park.kind, park.version)) {
        // Scrambled in a copy, since the caller's block has to stay unscrambled.
        std::vector<std::uint8_t> scrambled = park.block;
        ScrambleScenarioBlock(scrambled);
        out = RunLengthEncode(scrambled);
    } else {
        out = RunLengthEncode(park.block);
    }
    const std::uint32_t computed = SavedParkChecksum(out);
    // The direction of the shift records the kind: version 110000 is added for a saved game and
    // subtracted for a scenario, wrapping at 32 bits.
    const std::uint32_t stored =
        park.kind == SavedParkKind::SavedGame ? computed + park.version : computed - park.version;
    out.resize(out.size() + kSavedParkChecksumSize);
    WriteLe32(out.data() + out.size() - kSavedParkChecksumSize, stored);
    return out;
}

SavedParkResult DecodeSavedPark(std::span<const std::uint8_t> file) {
    SavedParkResult result;
    // Besides the checksum there must be at least one coded byte.
    if (file.size() <= kSavedParkChecksumSize) {
        result.error = "only " + std::to_string(file.size()) +
                       " bytes long, too short for a saved park or scenario";
        return result;
    }
    const auto data = file.first(file.size() - kSavedParkChecksumSize);
    const std::uint32_t stored = ReadLe32(file.data() + data.size());
    // What is left after removing the checksum is the version for a saved game and its negation
    // for a scenario. Damaged bytes will most likely give a number outside both ranges.
    const std::uint32_t difference = stored - SavedParkChecksum(data);
    const std::uint32_t negated = 0u - difference;
    SavedPark park;
    if (VersionKnown(difference)) {
        park.kind = SavedParkKind::SavedGame;
        park.version = difference;
    } else if (VersionKnown(negated)) {
        park.kind = SavedParkKind::Scenario;
        park.version = negated;
    } else {
        result.error = "checksum does not match (the file is damaged or not a park)";
        return result;
    }
    std::string error;
    // The limit is the exact block size, so output that is too long fails here and the size check
    // below catches output that is too short.
    auto block = RunLengthDecode(data, kSavedParkBlockSize, error);
    if (!block) {
        result.error = "damaged coding: " + error;
        return result;
    }
    if (block->size() != kSavedParkBlockSize) {
        result.error = "decodes to " + std::to_string(block->size()) + " bytes instead of " +
                       std::to_string(kSavedParkBlockSize);
        return result;
    }
    park.block = std::move(*block);
    if (IsScrambled(park.kind, park.version)) {
        UnscrambleScenarioBlock(park.block);
    }
    result.park = std::move(park);
    return result;
}

SavedParkResult LoadSavedParkFile(const std::string& path) {
    SavedParkResult result;
    std::vector<std::uint8_t> bytes;
    std::string reason;
    if (!ReadParkFileBytes(path, kMaxFileSize, bytes, reason)) {
        result.error = reason;
        return result;
    }
    result = DecodeSavedPark(bytes);
    // Decoding errors don't say which file they concern, so the path is put in front.
    if (!result.park) {
        result.error = path + ": " + result.error;
    }
    return result;
}

}  // namespace vextor::sim
