/*
 * Sends a batch one Write at a time, stopping at the first failure; the in-memory host also counts
 * batches.
 */
#include "platform/MemoryProcessHost.h"
#include "platform/ProcessHost.h"

namespace vextor {

std::size_t ProcessHost::WriteInOrder(ProcessHandle process, const WriteRequest* writes,
                                      std::size_t count) {
    std::size_t done = 0;
    while (done < count &&
           Write(process, writes[done].address, writes[done].buffer, writes[done].size)) {
        ++done;
    }
    return done;
}

std::size_t MemoryProcessHost::WriteInOrder(ProcessHandle process, const WriteRequest* writes,
                                            std::size_t count) {
    ++m_writeBatches;
    // The base loop calls the virtual Write, so injected faults and logging apply to each request
    // it reaches.
    return ProcessHost::WriteInOrder(process, writes, count);
}

}  // namespace vextor
