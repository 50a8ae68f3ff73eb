/*
 * Copies the game's image to the addresses this program was linked to occupy, then serves pointers
 * into it. Place checks the load address, fits each region into the code or data section by its
 * executable flag, and records what it copied. At answers only for those recorded ranges, so Place
 * must come first. A failure part way leaves the earlier regions copied and recorded.
 */
#include "sim/parksim/win32/SectionImage.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace vextor::parksim {

namespace {

std::string Hex(std::uintptr_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(value));
    return text;
}

std::uint8_t* Pointer(std::uint32_t address) {
    return reinterpret_cast<std::uint8_t*>(static_cast<std::uintptr_t>(address));
}

// Copies into a section, making a code section writable for the copy only.
bool CopyInto(std::uint32_t address, const std::uint8_t* bytes, std::size_t size, bool code) {
    DWORD previous = 0;
    // The code section is mapped execute-read, so a plain copy into it would fault.
    if (code && !VirtualProtect(Pointer(address), size, PAGE_READWRITE, &previous)) {
        return false;
    }
    std::memcpy(Pointer(address), bytes, size);
    if (code) {
        DWORD ignored = 0;
        return VirtualProtect(Pointer(address), size, PAGE_EXECUTE_READ, &ignored) != FALSE;
    }
    return true;
}

}  // namespace

bool SectionImage::Place(const sim::GameImage& image, std::string& error) {
    m_regions.clear();
    const auto loadedAt = reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr));
    // Every address below is used directly as a pointer, which holds only if the sections lie
    // where they were linked.
    if (loadedAt != kImageBase) {
        error = "the program was loaded at " + Hex(loadedAt) + ", not at the game's base " +
                Hex(kImageBase);
        return false;
    }
    for (const sim::ImageRegion& region : image.regions) {
        if (region.bytes.empty()) {
            continue;
        }
        std::uint32_t base = region.base;
        const std::uint8_t* bytes = region.bytes.data();
        std::size_t size = region.bytes.size();
        // The header page belongs to this program and is left alone. A code region of 0x3000 bytes
        // at 0x400000 loses its first 0x1000, and 0x2000 bytes go to 0x401000.
        if (base < kCodeStart) {
            const std::size_t header = std::min<std::size_t>(kCodeStart - base, size);
            base += static_cast<std::uint32_t>(header);
            bytes += header;
            size -= header;
        }
        const std::uint32_t sectionEnd = region.executable ? kDataStart : kSectionsEnd;
        const std::uint32_t sectionStart = region.executable ? kCodeStart : kDataStart;
        // The base is checked against the end first, so the subtraction cannot wrap; comparing
        // sizes also avoids an overflowing sum.
        if (base < sectionStart || base > sectionEnd || size > sectionEnd - base) {
            error = "the game's memory at " + Hex(region.base) + "-" +
                    Hex(region.base + region.bytes.size()) + " does not fit its section";
            return false;
        }
        if (!CopyInto(base, bytes, size, region.executable)) {
            error = "cannot write the game's code at " + Hex(base);
            return false;
        }
        m_regions.push_back({base, size});
    }
    return true;
}

std::uint8_t* SectionImage::At(std::uint32_t address, std::size_t size) {
    for (const Region& region : m_regions) {
        // The size test guards the subtraction after it. In a region of 0x100 bytes at 0x600000,
        // four bytes at 0x6000FC fit and four at 0x6000FD do not. A range across two regions gives
        // null, even if they touch.
        if (address >= region.base && size <= region.size &&
            address - region.base <= region.size - size) {
            return Pointer(address);
        }
    }
    return nullptr;
}

}  // namespace vextor::parksim
