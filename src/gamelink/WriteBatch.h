#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gamelink/GameWrites.h"

namespace vextor {

// Writes of one operation queued in their order and sent in batches, one cross-process call
// per batch where the platform allows. The first refused write stops the operation there,
// reported once, as CheckedWriter's single writes do; nothing queued after it reaches the game.
//
//   CWriteBatch batch(game);
//   for (...) batch.Add(address, bytes, size);
//   batch.Send();                        // also done by the destructor
//   if (game.ok()) ShowGameMessage("Done");
class CWriteBatch {
public:
    static constexpr std::size_t kWritesPerBatch = 1024;

    explicit CWriteBatch(CheckedWriter& game) : m_game(game) {}
    ~CWriteBatch() { Send(); }
    CWriteBatch(const CWriteBatch&) = delete;
    CWriteBatch& operator=(const CWriteBatch&) = delete;

    // Queues a copy of the bytes; sends the batch once it is full.
    void Add(std::uint32_t address, const std::uint8_t* bytes, std::size_t size);
    // Sends what is queued; true while nothing has failed.
    bool Send();

private:
    struct Pending {
        std::uint32_t address;
        std::size_t offset;  // into m_bytes
        std::size_t size;
    };

    CheckedWriter& m_game;
    std::vector<std::uint8_t> m_bytes;
    std::vector<Pending> m_pending;
};

}  // namespace vextor
