#pragma once

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "gamelink/GameFixture.h"
#include "gamelink/MessageSlot.h"
#include "platform/MemoryProcessHost.h"

namespace vextor::testing {

// An in-memory game whose park base discovery has found, with helpers to tell the operation's
// own writes from the status message that follows it.
class ParkFixture : public GameFixture {
public:
    struct Write {
        std::uint32_t address;  // the game address written (see At)
        std::size_t size;
        bool ok;
        bool operator==(const Write&) const = default;
        friend std::ostream& operator<<(std::ostream& os, const Write& w) {
            return os << std::hex << "0x" << w.address << std::dec << "/" << w.size
                      << (w.ok ? "" : " refused");
        }
    };

    ParkFixture() { SetParkBase(); }

    std::uint8_t Byte(std::uint32_t offset) { return *Park(offset); }
    std::uint32_t Value(std::uint32_t offset, std::size_t width) {
        const std::uint8_t* p = Park(offset, width);
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < width; ++i) {
            v |= std::uint32_t{p[i]} << (8 * i);
        }
        return v;
    }
    void SetValue(std::uint32_t offset, std::size_t width, std::uint32_t value) {
        std::uint8_t* p = Park(offset, width);
        for (std::size_t i = 0; i < width; ++i) {
            p[i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
    }
    // A 4-byte value at an absolute game address.
    std::uint32_t Absolute32(std::uint32_t address) {
        const std::uint8_t* p = host.Bytes(address, 4);
        return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t{p[3]} << 24;
    }

    // The game address of a park-relative offset.
    std::uint32_t At(std::uint32_t offset) const { return ParkBase() + offset; }
    // Writes outside the message slot, in order.
    std::vector<Write> GameWrites() const {
        std::vector<Write> out;
        for (const auto& t : host.Transfers()) {
            if (t.kind != MemoryProcessHost::TransferKind::Write || InMessageSlot(t.address)) {
                continue;
            }
            out.push_back({t.address, t.size, t.ok});
        }
        return out;
    }
    // How many status messages were started (each writes the slot's first trailer once).
    int MessagesStarted() const {
        int n = 0;
        for (const auto& t : host.Transfers()) {
            if (t.kind == MemoryProcessHost::TransferKind::Write &&
                t.address == ParkBase() + message_slot::kTrailer1) {
                ++n;
            }
        }
        return n;
    }
    // The text now in the message slot.
    std::string MessageText() {
        const char* p = reinterpret_cast<const char*>(Park(message_slot::kText, 128));
        return std::string(p, strnlen(p, 128));
    }
    int BoxesCaptioned(const std::string& caption) const {
        int n = 0;
        for (const auto& box : ui.Boxes()) {
            n += box.caption == caption;
        }
        return n;
    }

private:
    bool InMessageSlot(std::uint32_t address) const {
        return address >= ParkBase() + message_slot::kStart &&
               address < ParkBase() + message_slot::kTrailer2 + 4;
    }
};

}  // namespace vextor::testing
