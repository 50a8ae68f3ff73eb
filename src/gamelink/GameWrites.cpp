/*
 * Puts one stop switch in front of a CGameProcess: reads and writes ask ok() first, and a write
 * passes its result through Check, which turns the first refusal into Fail. Reads do not go
 * through Check, so a failed read leaves the operation running. Writes made before a failure are
 * not undone.
 */
#include "gamelink/GameWrites.h"

#include <cstring>

namespace vextor {

CheckedWriter::CheckedWriter() : m_process(m_own) {
    m_connected = m_process.Connect(true);
}

CheckedWriter::CheckedWriter(CGameProcess& process, bool warn) : m_process(process) {
    m_connected = m_process.Connect(warn);
}

bool CheckedWriter::Check(bool written) {
    if (!written) {
        Fail();
    }
    return written;
}

void CheckedWriter::Fail() {
    if (!ok()) {
        return;
    }
    // Set before the report, so ok() is already false while ReportFailure runs.
    m_failed = true;
    m_process.ReportFailure();
}

bool CheckedWriter::Write8(std::uint32_t address, std::uint32_t value) {
    return ok() && Check(m_process.Write8(address, value));
}

bool CheckedWriter::Write16(std::uint32_t address, std::uint32_t value) {
    return ok() && Check(m_process.Write16(address, value));
}

bool CheckedWriter::Write32(std::uint32_t address, std::uint32_t value) {
    return ok() && Check(m_process.Write32(address, value));
}

bool CheckedWriter::Write(std::uint32_t address, int width, std::uint32_t value) {
    switch (width) {
        case 1:
            return Write8(address, value);
        case 2:
            return Write16(address, value);
        case 4:
            return Write32(address, value);
        default:
            // A layout table with a bad width is a programming error; refuse rather than
            // write a guess.
            Fail();
            return false;
    }
}

bool CheckedWriter::WriteBytes(std::uint32_t address, const void* buffer, std::size_t size) {
    return ok() && Check(m_process.WriteBytes(address, buffer, size));
}

bool CheckedWriter::WriteInOrder(const WriteRequest* writes, std::size_t count) {
    if (!ok()) {
        return false;
    }
    // A short count is a failure: 3 of 5 gives false and stops the operation.
    return Check(m_process.WriteInOrder(writes, count) == count);
}

std::uint8_t CheckedWriter::Read8(std::uint32_t address) {
    // A 0 may be a real value or a failed read; ReadBytes tells the two apart by its result.
    return ok() ? m_process.Read8(address) : 0;
}

std::uint16_t CheckedWriter::Read16(std::uint32_t address) {
    return ok() ? m_process.Read16(address) : 0;
}

std::uint32_t CheckedWriter::Read32(std::uint32_t address) {
    return ok() ? m_process.Read32(address) : 0;
}

bool CheckedWriter::ReadBytes(std::uint32_t address, void* buffer, std::size_t size) {
    if (!ok()) {
        // Zeroed so that a caller who ignores the result does not use uninitialised bytes.
        std::memset(buffer, 0, size);
        return false;
    }
    return m_process.ReadBytes(address, buffer, size);
}

// Called as an argument of a write, this runs before that write's own ok() test, so a Fail here
// already blocks it.
std::uint32_t CheckedWriter::Locate(AddressEntryIndex entry) {
    if (!ok()) {
        return 0;
    }
    if (auto address = LocatedAddress(entry)) {
        return *address;
    }
    Fail();
    return 0;
}

}  // namespace vextor
