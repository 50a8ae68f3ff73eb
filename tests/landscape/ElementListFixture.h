#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

#include "park/ParkFixture.h"

namespace vextor::testing {

using Element = std::array<std::uint8_t, 8>;

// Elements as the tests lay them out. Heights and the other bytes are set apart so a moved
// element can be told from a written one.
inline Element Land(std::uint8_t flags = 0, std::uint8_t type = 0x00) {
    return {type, flags, 0x0E, 0x0E, 0x00, 0x00, 0x03, 0x00};
}
inline Element Scenery(std::uint8_t object, std::uint8_t flags = 0, std::uint8_t type = 0x0C) {
    return {type, flags, 0x0E, 0x16, object, 0x11, 0x22, 0x33};
}
inline Element Path(std::uint8_t flags = 0, std::uint8_t type = 0x04) {
    return {type, flags, 0x0E, 0x10, 0x00, 0x02, 0x0F, 0xFF};
}
inline Element Vacated(Element e) {
    e[0] = 0xFF;
    return e;
}
inline Element WithFlags(Element e, std::uint8_t flags) {
    e[1] = flags;
    return e;
}

constexpr std::uint8_t kTree = 0x00;
constexpr std::uint8_t kBench = 0x2B;  // neither tree, shrub nor flower
constexpr std::uint8_t kShrub = 0x40;
constexpr std::uint8_t kFlower = 0x41;
constexpr std::uint8_t kEnd = 0x80;

constexpr std::uint32_t kFirstElement = 0x10;
constexpr std::uint32_t kListEnd = 0x60008;

// An in-memory game with a map element list laid from 0x10, ended by the zeros after it.
class ElementListFixture : public ParkFixture {
public:
    void Lay(const std::vector<Element>& elements, std::uint32_t at = kFirstElement) {
        for (std::size_t i = 0; i < elements.size(); ++i) {
            std::memcpy(Park(at + 8 * static_cast<std::uint32_t>(i), 8), elements[i].data(), 8);
        }
    }
    Element ElementAt(std::uint32_t address) {
        Element e{};
        std::memcpy(e.data(), Park(address, 8), 8);
        return e;
    }
    std::vector<Element> Elements(std::size_t count, std::uint32_t at = kFirstElement) {
        std::vector<Element> out;
        for (std::size_t i = 0; i < count; ++i) {
            out.push_back(ElementAt(at + 8 * static_cast<std::uint32_t>(i)));
        }
        return out;
    }
    // Writes that landed outside the element list (the message slot aside).
    std::vector<Write> WritesOutsideList() const {
        std::vector<Write> out;
        for (const Write& w : GameWrites()) {
            if (w.address < At(kFirstElement) || w.address + w.size > At(kListEnd)) {
                out.push_back(w);
            }
        }
        return out;
    }
};

}  // namespace vextor::testing
