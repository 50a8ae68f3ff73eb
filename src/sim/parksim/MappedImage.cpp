/*
 * Places a game image at fixed addresses in this process and hands out pointers into it. Map works
 * in strict order: it joins the regions' pages into spans, maps them writable, copies the bytes,
 * and only then turns code pages to read and execute. The spans record what has to be unmapped,
 * the regions record what At may return, and Unmap clears both together.
 */
#include "sim/parksim/MappedImage.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vextor::parksim {

namespace {

std::string Hex(std::uintptr_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(value));
    return text;
}

struct PageRange {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;  // exclusive
};

// Rounds the start down and the end up to whole pages: base 0x401234 with size 0x100 and page
// 0x1000 gives 0x401000 to 0x402000.
PageRange PagesOf(std::uintptr_t base, std::size_t size, std::uintptr_t page) {
    return {base / page * page, (base + size + page - 1) / page * page};
}

}  // namespace

MappedImage::~MappedImage() {
    Unmap();
}

void MappedImage::Unmap() {
    for (const Span& span : m_spans) {
        ::munmap(reinterpret_cast<void*>(span.start), span.length);
    }
    // Clearing the lists makes a second call do nothing and stops At from returning pointers into
    // unmapped memory.
    m_spans.clear();
    m_regions.clear();
}

bool MappedImage::Map(const sim::GameImage& image, std::string& error) {
    Unmap();
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));

    // Regions that share a page are mapped as one span.
    std::vector<PageRange> ranges;
    for (const sim::ImageRegion& region : image.regions) {
        if (region.bytes.empty()) {
            continue;
        }
        ranges.push_back(PagesOf(region.base, region.bytes.size(), page));
    }
    // The merge below compares each range with the last merged one only, which works because the
    // starts ascend.
    std::sort(ranges.begin(), ranges.end(),
              [](const PageRange& a, const PageRange& b) { return a.start < b.start; });
    std::vector<PageRange> merged;
    for (const PageRange& range : ranges) {
        if (!merged.empty() && range.start < merged.back().end) {
            // A later range can end earlier than the one it overlaps, so the larger end is kept.
            merged.back().end = std::max(merged.back().end, range.end);
        } else {
            merged.push_back(range);
        }
    }

    for (const PageRange& range : merged) {
        void* wanted = reinterpret_cast<void*>(range.start);
        const std::size_t length = range.end - range.start;
        void* got = ::mmap(wanted, length, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
        // Saved at once, since the munmap below may overwrite errno.
        const int cause = errno;
        if (got == MAP_FAILED || got != wanted) {
            // Kernels without MAP_FIXED_NOREPLACE place the mapping elsewhere instead.
            if (got != MAP_FAILED) {
                ::munmap(got, length);
            }
            error = "cannot map the game's memory at " + Hex(range.start) + "-" + Hex(range.end) +
                    ": " +
                    (got != MAP_FAILED || cause == EEXIST
                         ? std::string("the address range is already in use in this process")
                         : std::string(std::strerror(cause)));
            Unmap();
            return false;
        }
        // Recorded only after success, so the Unmap on a failure leaves alone whatever occupied
        // the wanted range.
        m_spans.push_back({range.start, length});
    }

    for (const sim::ImageRegion& region : image.regions) {
        if (region.bytes.empty()) {
            continue;
        }
        // Has to come before the mprotect calls, as code pages can't be written afterwards.
        std::memcpy(reinterpret_cast<void*>(static_cast<std::uintptr_t>(region.base)),
                    region.bytes.data(), region.bytes.size());
        m_regions.push_back({region.base, region.bytes.size()});
    }

    // Code pages become read and execute, except pages that also hold data.
    for (const sim::ImageRegion& region : image.regions) {
        if (!region.executable || region.bytes.empty()) {
            continue;
        }
        PageRange code = PagesOf(region.base, region.bytes.size(), page);
        for (const sim::ImageRegion& other : image.regions) {
            if (other.executable || other.bytes.empty()) {
                continue;
            }
            const PageRange data = PagesOf(other.base, other.bytes.size(), page);
            // Trims the code range to the part before or after the data pages. Code at 0x401000 to
            // 0x404000 with data from 0x403000 shrinks to 0x401000 to 0x403000; code that lies
            // wholly on data pages ends up empty and stays writable.
            if (data.start < code.end && data.end > code.start) {
                if (data.start <= code.start) {
                    code.start = std::min(code.end, data.end);
                } else {
                    code.end = std::max(code.start, data.start);
                }
            }
        }
        if (code.end > code.start &&
            ::mprotect(reinterpret_cast<void*>(code.start), code.end - code.start,
                       PROT_READ | PROT_EXEC) != 0) {
            error = "cannot make the game's code at " + Hex(code.start) +
                    " read and execute only: " + std::strerror(errno);
            Unmap();
            return false;
        }
    }
    return true;
}

std::uint8_t* MappedImage::At(std::uint32_t address, std::size_t size) {
    for (const Region& region : m_regions) {
        // The size is compared first so that region.size - size can't wrap below zero. A request
        // must fit in one region: with 0x10 bytes, four can be had up to offset 0xC, and a request
        // that runs on into a neighbouring region gets null.
        if (address >= region.base && size <= region.size &&
            address - region.base <= region.size - size) {
            return reinterpret_cast<std::uint8_t*>(static_cast<std::uintptr_t>(address));
        }
    }
    return nullptr;
}

}  // namespace vextor::parksim
