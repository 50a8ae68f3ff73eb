/*
 * Checks that a game image can be placed in this process at the exact addresses its regions name.
 * The tests build small images from patterned bytes, map them, then compare real memory and the
 * permissions listed in /proc/self/maps. They cover page protection, range lookup, a page shared
 * by code and data, and a refused mapping that must be undone. The addresses are fixed, so the
 * range from 0x400000 has to be free when each test starts and is released again at its end.
 */
#include "sim/parksim/MappedImage.h"
#include "support/ProcMaps.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace vextor::parksim {
namespace {

constexpr std::uint32_t kPage = 0x1000;
constexpr std::uint32_t kCodeBase = 0x400000;

// The permissions ("r-xp", "rw-p") of this process's mapping that holds `address`.
std::string PermissionsAt(std::uintptr_t address) {
    return testing::MappingPermissions("/proc/self/maps", address);
}

sim::ImageRegion Region(std::uint32_t base, std::size_t size, bool executable, std::uint8_t seed) {
    sim::ImageRegion region;
    region.base = base;
    region.executable = executable;
    region.bytes.resize(size);
    for (std::size_t i = 0; i < size; ++i) {
        // The cast keeps the low eight bits. As 7 is odd, the pattern runs through all 256 values
        // before repeating, and different seeds keep the regions distinguishable.
        region.bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
    }
    return region;
}

bool SameBytes(const sim::ImageRegion& region) {
    // This dereferences the region's own address in the running process, so call it only after Map
    // has succeeded.
    return std::memcmp(reinterpret_cast<const void*>(std::uintptr_t{region.base}),
                       region.bytes.data(), region.bytes.size()) == 0;
}

TEST(MappedImage, PutsEachRegionAtItsAddressWithCodeReadAndExecuteOnly) {
    sim::GameImage image;
    image.regions = {Region(kCodeBase, 2 * kPage, true, 1),
                     Region(kCodeBase + 2 * kPage, 3 * kPage + 0x123, false, 2)};
    {
        // The inner scope ends the mapping's life before the last check, which looks for the
        // address being unmapped.
        MappedImage mapped;
        std::string error;
        ASSERT_TRUE(mapped.Map(image, error)) << error;
        EXPECT_TRUE(SameBytes(image.regions[0]));
        EXPECT_TRUE(SameBytes(image.regions[1]));
        EXPECT_EQ(PermissionsAt(kCodeBase), "r-xp");
        EXPECT_EQ(PermissionsAt(kCodeBase + 2 * kPage - 1), "r-xp");
        EXPECT_EQ(PermissionsAt(kCodeBase + 2 * kPage), "rw-p");

        // At() answers only for ranges wholly inside one region.
        const std::uint32_t dataEnd = kCodeBase + 5 * kPage + 0x123;
        EXPECT_EQ(mapped.At(kCodeBase + 10, 4), reinterpret_cast<std::uint8_t*>(kCodeBase + 10));
        // The data ends at 0x405123, part way through a page. Four bytes from 0x40511F just fit;
        // from 0x405120 the last one would lie past the region, although the page itself is
        // mapped.
        EXPECT_NE(mapped.At(dataEnd - 4, 4), nullptr);
        EXPECT_EQ(mapped.At(dataEnd - 3, 4), nullptr);
        EXPECT_EQ(mapped.At(dataEnd, 1), nullptr);
        EXPECT_EQ(mapped.At(kCodeBase - 1, 1), nullptr);
        EXPECT_EQ(mapped.At(kCodeBase, 0x10000000), nullptr);
    }
    EXPECT_EQ(PermissionsAt(kCodeBase), "unmapped") << "the destructor unmaps";
}

TEST(MappedImage, RegionsSharingAPageKeepThatPageWritable) {
    sim::GameImage image;
    // The code ends half way through its second page, where the data begins.
    image.regions = {Region(kCodeBase, kPage + 0x800, true, 3),
                     Region(kCodeBase + kPage + 0x800, kPage, false, 4)};
    MappedImage mapped;
    std::string error;
    ASSERT_TRUE(mapped.Map(image, error)) << error;
    EXPECT_TRUE(SameBytes(image.regions[0]));
    EXPECT_TRUE(SameBytes(image.regions[1]));
    EXPECT_EQ(PermissionsAt(kCodeBase), "r-xp");
    // The code runs to 0x401800, so the page at 0x401000 holds the end of the code and the start
    // of the data. It has to stay writable for the data's sake, and only the page before it
    // becomes read and execute.
    EXPECT_EQ(PermissionsAt(kCodeBase + kPage), "rw-p");
    mapped.At(kCodeBase + kPage + 0x800, 1)[0] = 0xAB;  // must not fault
}

TEST(MappedImage, RefusesAnAddressAlreadyInUseAndLeavesNothingMapped) {
    const std::uintptr_t squatted = kCodeBase + 8 * kPage;
    // MAP_FIXED_NOREPLACE fails rather than replacing an existing mapping, so the setup cannot
    // destroy anything in this process.
    void* squat = ::mmap(reinterpret_cast<void*>(squatted), kPage, PROT_READ,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    ASSERT_EQ(squat, reinterpret_cast<void*>(squatted));

    sim::GameImage image;
    image.regions = {Region(kCodeBase, 2 * kPage, true, 5),
                     Region(kCodeBase + 4 * kPage, 8 * kPage, false, 6)};
    MappedImage mapped;
    std::string error;
    EXPECT_FALSE(mapped.Map(image, error));
    // The message names the start of the region that failed, 0x404000, not the occupied page at
    // 0x408000 inside it.
    EXPECT_NE(error.find("0x00404000"), std::string::npos) << error;
    EXPECT_NE(error.find("already in use"), std::string::npos) << error;
    EXPECT_EQ(PermissionsAt(kCodeBase), "unmapped") << "the first region was given back";
    EXPECT_EQ(mapped.At(kCodeBase, 1), nullptr);
    EXPECT_EQ(PermissionsAt(squatted), "r--p") << "what was there stays";
    ::munmap(squat, kPage);
}

}  // namespace
}  // namespace vextor::parksim
