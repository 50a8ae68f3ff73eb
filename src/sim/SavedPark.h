#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vextor::sim {

// The game's saved parks (.SV4) and scenarios (.SC4): a run-length coded park data block with a
// trailing 32-bit checksum that also carries the game version. Scenarios of the add-on editions
// are scrambled before coding.

inline constexpr std::size_t kSavedParkBlockSize = 0x1F850C;
inline constexpr std::size_t kSavedParkChecksumSize = 4;

// Versions the game writes into the checksum; anything else is a damaged or foreign file.
inline constexpr std::uint32_t kSavedParkMinVersion = 100000;
inline constexpr std::uint32_t kSavedParkMaxVersion = 199999;
// Scenarios written by this version and later are scrambled.
inline constexpr std::uint32_t kScrambledScenarioVersion = 110000;

// The scrambled range: whole 4-byte groups from kScrambleStart up to kScrambleEnd (exclusive).
inline constexpr std::size_t kScrambleStart = 0x60018;
inline constexpr std::size_t kScrambleEnd = 0x1F8354;
inline constexpr std::uint8_t kScrambleXor = 0x9C;
inline constexpr int kScrambleByteRotation = 3;   // of each group's second byte
inline constexpr int kScrambleGroupRotation = 9;  // of each little-endian group

enum class SavedParkKind { SavedGame, Scenario };

struct SavedPark {
    SavedParkKind kind = SavedParkKind::SavedGame;
    std::uint32_t version = 0;
    std::vector<std::uint8_t> block;  // kSavedParkBlockSize bytes, unscrambled
};

// A decoded park, or why the bytes are not one.
struct SavedParkResult {
    std::optional<SavedPark> park;
    std::string error;
};

// The game's checksum: each byte is added to the low byte of the sum (no carry), then the whole
// sum rotates left by 3.
std::uint32_t SavedParkChecksum(std::span<const std::uint8_t> bytes);

// Control byte c with bit 7 set: the next byte 257 - c times; otherwise c + 1 literal bytes.
std::vector<std::uint8_t> RunLengthEncode(std::span<const std::uint8_t> bytes);
// Nothing (and `error` set) when a run or literal sequence is cut short or the output would pass
// `limit` bytes.
std::optional<std::vector<std::uint8_t>> RunLengthDecode(std::span<const std::uint8_t> bytes,
                                                         std::size_t limit, std::string& error);

// In place on a kSavedParkBlockSize block; each is the exact inverse of the other.
void ScrambleScenarioBlock(std::span<std::uint8_t> block);
void UnscrambleScenarioBlock(std::span<std::uint8_t> block);

bool IsScrambled(SavedParkKind kind, std::uint32_t version);

// The file bytes the game writes for `park`; empty when the block is not kSavedParkBlockSize bytes
// or the version is outside the known range.
std::vector<std::uint8_t> EncodeSavedPark(const SavedPark& park);
SavedParkResult DecodeSavedPark(std::span<const std::uint8_t> file);
// Reads and decodes a file; unreadable files are refused like damaged ones.
SavedParkResult LoadSavedParkFile(const std::string& path);

}  // namespace vextor::sim
