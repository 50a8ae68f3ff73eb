// Linked into every test program that runs the trainer against the in-memory game: each write
// the program asks of any MemoryProcessHost must land inside the write-region table, or the
// test that made it fails, naming the address.
#include <gtest/gtest.h>

#include <ios>

#include "gamelink/WriteRegions.h"
#include "platform/MemoryProcessHost.h"

namespace vextor::testing {
namespace {

void CheckWrite(std::uint32_t address, std::size_t size) {
    if (!WriteRegionOf(address, size)) {
        ADD_FAILURE() << "stray write of " << size << " byte(s) at game address 0x" << std::hex
                      << address << ", outside every region the trainer may write (park base 0x"
                      << g_addressTable[ENTRY_PARK_BASE].address << ")";
    }
}

const bool g_installed = [] {
    MemoryProcessHost::SetDefaultWriteCheck(CheckWrite);
    return true;
}();

}  // namespace
}  // namespace vextor::testing
