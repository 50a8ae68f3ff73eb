#pragma once

#include <cstdint>
#include <vector>

#include "guests/GuestLayout.h"
#include "park/ParkFixture.h"

namespace vextor::testing {

// An in-memory game whose person table holds only free records until the test places persons.
// A placed person's bytes from +0x30 on hold kFill, a value no operation writes, so every
// write an operation makes shows as a transfer.
class GuestFixture : public ParkFixture {
public:
    static constexpr std::uint8_t kFill = 0x55;
    static constexpr std::uint8_t kFree = 0xFF;

    GuestFixture() {
        for (int k = 0; k < guest_layout::kPersonCount; ++k) {
            *Park(Record(k)) = kFree;
        }
    }

    static std::uint32_t Record(int k) { return guest_layout::PersonRecord(k); }

    void PutPerson(int k, std::uint8_t role, std::uint8_t type = guest_layout::kPersonType,
                   std::uint8_t state = 0) {
        std::uint8_t* p = Park(Record(k), guest_layout::kPersonStride);
        for (std::uint32_t i = 0x30; i < guest_layout::kPersonStride; ++i) {
            p[i] = kFill;
        }
        p[guest_layout::kRecordType] = type;
        p[guest_layout::kRole] = role;
        p[guest_layout::kState] = state;
    }
    void PutGuest(int k, std::uint8_t state = 0) { PutPerson(k, 0, 1, state); }

    std::uint8_t At8(int k, std::uint32_t field) { return Byte(Record(k) + field); }
    void Set8(int k, std::uint32_t field, std::uint8_t value) { *Park(Record(k) + field) = value; }
    std::uint32_t At32(int k, std::uint32_t field) { return Value(Record(k) + field, 4); }

    // The write of `size` bytes at `field` of record k, as the game saw it.
    Write W(int k, std::uint32_t field, std::size_t size, bool ok = true) const {
        return {At(Record(k) + field), size, ok};
    }
};

}  // namespace vextor::testing
