#pragma once

#include <cstddef>
#include <cstdint>

#include "gamelink/AddressTable.h"
#include "gamelink/GameProcess.h"

namespace vextor {

// One operation's access to the game: connects on construction, then writes in the order the
// operation calls them. The first failed write (or a failed Locate or Fail) shows ReportFailure
// once; from then on every write and read is skipped, so an operation can list its writes in
// order without testing each one and still stops exactly where the game refused. When the game
// could not be reached nothing is written and nothing more is shown (Connect has warned).
//
//   CheckedWriter game;                   // short-lived accessor, not-running warning
//   game.Write8(kA, 1);
//   game.Write32(kB, 2);                  // skipped if the write at kA failed
//   game.WriteBytes(game.Locate(ENTRY_CASH_UPDATE_CODE), patch, sizeof patch);
//                                         // an unlocated entry fails here, nothing written
//   if (game.ok()) ShowGameMessage("Done");
class CheckedWriter {
public:
    // A short-lived accessor of its own, connected with the not-running warning; it closes its
    // handle when the writer goes.
    CheckedWriter();
    // Works through `process`, which the caller keeps (g_game for the operations that use the
    // shared accessor), connecting it with or without the warning.
    CheckedWriter(CGameProcess& process, bool warn);
    CheckedWriter(const CheckedWriter&) = delete;
    CheckedWriter& operator=(const CheckedWriter&) = delete;

    // True when the game was reached.
    bool Connected() const { return m_connected; }
    // True while the game is reached and nothing has failed.
    bool ok() const { return m_connected && !m_failed; }

    // Writes through the accessor's park-relative rule; false when skipped or refused.
    bool Write8(std::uint32_t address, std::uint32_t value);
    bool Write16(std::uint32_t address, std::uint32_t value);
    bool Write32(std::uint32_t address, std::uint32_t value);
    // `width` 1, 2 or 4: for layouts kept as tables of (offset, width, value).
    bool Write(std::uint32_t address, int width, std::uint32_t value);
    bool WriteBytes(std::uint32_t address, const void* buffer, std::size_t size);
    // Several writes in their order, batched into as few cross-process calls as the platform
    // allows; the first refused one stops the operation there, reported once.
    bool WriteInOrder(const WriteRequest* writes, std::size_t count);

    // Reads as the accessor's: 0 (or a zero-filled buffer) on failure, and not reported. Once
    // the operation has stopped they are skipped and give 0 as well.
    std::uint8_t Read8(std::uint32_t address);
    std::uint16_t Read16(std::uint32_t address);
    std::uint32_t Read32(std::uint32_t address);
    bool ReadBytes(std::uint32_t address, void* buffer, std::size_t size);

    // The address of an address-table entry. An entry that discovery did not locate counts as
    // a failure: it is reported, 0 is returned, and the writes that would have used it (and
    // every later one) are skipped, so nothing is ever written at address 0.
    std::uint32_t Locate(AddressEntryIndex entry);

    // Stops the operation as a failed write does (reported once), for failures the operation
    // finds itself.
    void Fail();

private:
    bool Check(bool written);

    CGameProcess m_own;
    CGameProcess& m_process;
    bool m_connected = false;
    bool m_failed = false;
};

}  // namespace vextor
