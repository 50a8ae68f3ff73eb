/*
 * Composes a memory image of the game for one edition: filler, then the code, tables and texts at
 * their known addresses, then the park block. Everything is drawn on one Canvas, which records the
 * bytes that belong to the game, while ImageWriter decides what goes where. The order matters:
 * filler overwrites whatever it meets, so it comes first, and scrubbing comes last because only
 * then is it known which filler bytes complete a marker by chance. The result is cut into a code
 * region and a data region. One random generator feeds the steps in turn, so equal options give
 * equal images.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "sim/Bytes.h"
#include "sim/GameLayout.h"
#include "sim/GameTexts.h"
#include "sim/ParkBuilder.h"
#include "sim/ParkModel.h"
#include "sim/Random.h"

namespace vextor::sim {

using namespace layout;

namespace {

// The game's own code at the places the trainer patches (what lies there before any patch).
constexpr std::array<std::uint8_t, kBreakdownCodeSize> kBreakdownCode = {0x66, 0x89, 0x87, 0x4A,
                                                                         0x01, 0x00, 0x00, 0xE8};
constexpr std::array<std::uint8_t, 18> kReliabilityCode = {
    0x66, 0x2B, 0xC8, 0x73, 0x02, 0x33, 0xC9, 0x66, 0x89,
    0x8E, 0x46, 0x01, 0x00, 0x00, 0x66, 0xB8, 0x00, 0x32};  // ... mov ax, 0x3200
constexpr std::array<std::uint8_t, kScenarioLockSize> kScenarioLock = {0x0F, 0x84, 0x9B, 0x00,
                                                                       0x00};
// Written separately, kScenarioLockSecond bytes past the site, and not as part of kScenarioLock.
constexpr std::uint8_t kScenarioLockSecondByte = 0x75;
constexpr std::array<std::uint8_t, 6> kLitterCode = {
    kLitterJumpTaken, 0x0C, 0x8B, 0x46, 0x2B, 0xE8};
// The lift speed is the byte at offset 2.
constexpr std::array<std::uint8_t, 8> kLiftSpeedCode = {
    0x00, 0x00, kDefaultLiftSpeed, 0x00, 0x0F, 0x8C, 0x41, 0x00};
// Continuations of the look-alike code that shares a marker with a located place.
constexpr std::array<std::uint8_t, 4> kCashLookAlikeTail = {0x2B, 0xC1, 0x70, 0x22};
// Opens with the same two zero bytes as kLiftSpeedCode, so the marker and those two bytes together
// still do not single out the real place.
constexpr std::array<std::uint8_t, 4> kLiftLookAlikeTail = {0x00, 0x00, 0x40, 0x00};

// Where the mode texts start in an edition that has an address for neither the first nor the fifth
// show name.
constexpr std::uint32_t kGermanModeTable = 0x897B00;
// Where the music names start when the edition has no address for the sixth show name.
constexpr std::uint32_t kOtherMusicTable = 0x8A3200;

// The image under construction: bytes plus which of them are the game's own (code at located
// places, tables, texts, the park block), which scrubbing must never touch.
class Canvas {
public:
    // Covers base up to but not including end. No method checks its address, and one below base
    // would wrap around in the unsigned subtraction.
    Canvas(std::uint32_t base, std::uint32_t end)
        : m_base(base), m_bytes(end - base, 0), m_fixed(end - base, 0) {}

    // Writing through this pointer does not mark the bytes as the game's own. Filler relies on
    // that; game content written this way needs a Fix afterwards.
    std::uint8_t* At(std::uint32_t address) { return m_bytes.data() + (address - m_base); }
    void Put(std::uint32_t address, const std::uint8_t* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            m_bytes[address - m_base + i] = data[i];
            m_fixed[address - m_base + i] = 1;
        }
    }
    template <std::size_t N>
    void Put(std::uint32_t address, const std::array<std::uint8_t, N>& data) {
        Put(address, data.data(), N);
    }
    // The terminating zero is written and fixed too, so "Race Mode" takes 10 bytes.
    void PutText(std::uint32_t address, const std::string& text) {
        Put(address, reinterpret_cast<const std::uint8_t*>(text.c_str()), text.size() + 1);
    }
    // Protects bytes as they stand, without writing them.
    void Fix(std::uint32_t address, std::size_t size) {
        std::fill_n(m_fixed.begin() + (address - m_base), size, std::uint8_t{1});
    }
    bool Fixed(std::uint32_t address) const { return m_fixed[address - m_base] != 0; }
    std::vector<std::uint8_t> Take(std::uint32_t from, std::uint32_t to) const {
        return {m_bytes.begin() + (from - m_base), m_bytes.begin() + (to - m_base)};
    }

private:
    std::uint32_t m_base;
    std::vector<std::uint8_t> m_bytes;
    std::vector<std::uint8_t> m_fixed;
};

// Works for a step that is not a power of two as well: 0x1234 with step 0x1000 gives 0x2000, and
// 0x2000 stays as it is. The step must not be zero, and the sum must fit in 32 bits.
std::uint32_t RoundUp(std::uint32_t value, std::uint32_t step) {
    return (value + step - 1) / step * step;
}

// Puts the located content on the canvas. It keeps references to the options and the canvas, so
// both must outlive it.
class ImageWriter {
public:
    ImageWriter(const ImageOptions& options, Canvas& canvas)
        : m_options(options), m_edition(static_cast<int>(options.edition)), m_canvas(canvas) {}

    // False both when the edition lacks the site and when the options omit it. An omitted site
    // still has its address, so PlaceCode writes its code and spoils only the marker; that is why
    // callers test SiteAt for zero instead.
    bool Present(int site) const {
        return kSiteAddress[site][m_edition] != 0 && m_options.omittedSignatures.count(site) == 0;
    }
    std::uint32_t SiteAt(int site) const { return kSiteAddress[site][m_edition]; }

    // The marker of `site` at `address`; an omitted site gets a marker that no longer matches.
    void Marker(int site, std::uint32_t address) {
        // A copy, so spoiling the first byte leaves the shared table intact.
        auto marker = kSignature[site];
        if (!Present(site)) {
            marker[0] ^= 0x5A;
        }
        m_canvas.Put(address, marker);
    }

    // mov eax, 50,000,000 and no-operations: every cash update gives $5,000,000.
    static std::array<std::uint8_t, kCashCodeSize> FrozenCashCode() {
        std::array<std::uint8_t, kCashCodeSize> code{};
        // Filled first, so that whatever the five bytes of the mov do not cover stays
        // no-operations.
        code.fill(kNop);
        code[0] = kMovEaxImm32;
        Put32(code.data() + 1, static_cast<std::uint32_t>(kFrozenCash));
        return code;
    }

    // Sites that some edition may lack are tested for a zero address; the rating store, litter,
    // reliability and lift speed sites are not, so every edition needs an address for them. Except
    // for the cash code, a marker goes kMarkerToSite bytes before its site.
    void PlaceCode() {
        const auto& e = *this;
        if (e.SiteAt(SITE_BREAKDOWN_CODE) != 0) {
            Marker(SITE_BREAKDOWN_CODE, SiteAt(SITE_BREAKDOWN_CODE) - kMarkerToSite);
            m_canvas.Put(SiteAt(SITE_BREAKDOWN_CODE), kBreakdownCode);
        }
        {
            const std::uint32_t at = SiteAt(SITE_RATING_STORE_CODE);
            Marker(SITE_RATING_STORE_CODE, at - kMarkerToSite);
            std::array<std::uint8_t, kRatingStoreSize> store = {kStoreAxOpcode0, kStoreAxOpcode1};
            // The operand is the absolute address of the rating in this edition's park block, so
            // these bytes differ wherever the park base does.
            Put32(store.data() + 2, ParkBaseOf(m_options.edition) + kParkRating);
            m_canvas.Put(at, store);
        }
        Marker(SITE_LITTER_JUMP, SiteAt(SITE_LITTER_JUMP) - kMarkerToSite);
        m_canvas.Put(SiteAt(SITE_LITTER_JUMP), kLitterCode);
        if (SiteAt(SITE_SCENARIO_LOCK_CODE) != 0) {
            const std::uint32_t at = SiteAt(SITE_SCENARIO_LOCK_CODE);
            Marker(SITE_SCENARIO_LOCK_CODE, at - kMarkerToSite);
            m_canvas.Put(at, kScenarioLock);
            m_canvas.Put(at + kScenarioLockSecond, &kScenarioLockSecondByte, 1);
        }
        if (SiteAt(SITE_CASH_UPDATE_CODE) != 0) {
            const std::uint32_t at = SiteAt(SITE_CASH_UPDATE_CODE);
            // Three other routines mix the same constant first.
            for (std::uint32_t back : {0x3000u, 0x2000u, 0x1000u}) {
                // The look-alikes lie at lower addresses than the real routine, so an upward
                // search meets all three first. Omitting the site spoils their markers too.
                Marker(SITE_CASH_UPDATE_CODE, at - back);
                m_canvas.Put(at - back + 8, kCashLookAlikeTail);
            }
            m_canvas.Put(at, m_options.cashFrozen ? FrozenCashCode() : kCashCode);
            // The cash marker lies on the routine's own first bytes, so the spoiled one has to be
            // written after the code or the code would cover it.
            if (!Present(SITE_CASH_UPDATE_CODE)) {
                Marker(SITE_CASH_UPDATE_CODE, at);
            }
        } else {
            // Without a site address the routine goes to a fixed place and gets no marker.
            m_canvas.Put(kGermanCashCode,
                         m_options.cashFrozen ? FrozenCashCode() : kCashCodeGerman);
        }
        Marker(SITE_RELIABILITY_CODE, SiteAt(SITE_RELIABILITY_CODE) - kMarkerToSite);
        m_canvas.Put(SiteAt(SITE_RELIABILITY_CODE), kReliabilityCode);
        {
            const std::uint32_t at = SiteAt(SITE_LIFT_SPEED_CODE);
            for (std::uint32_t back : {0x800u, 0x400u}) {
                // Here at - back stands in for the site, so each look-alike has the same distance
                // from marker to code as the real place.
                Marker(SITE_LIFT_SPEED_CODE, at - back - kMarkerToSite);
                m_canvas.Put(at - back, kLiftLookAlikeTail);
            }
            Marker(SITE_LIFT_SPEED_CODE, at - kMarkerToSite);
            m_canvas.Put(at, kLiftSpeedCode);
        }
    }

    void PlaceHeightTable(Random& rng) {
        const std::uint32_t at = SiteAt(SITE_HEIGHT_LIMIT_TABLE);
        // The records of the ride types before it in the game's data share its marker.
        for (std::uint32_t back : {24u, 16u, 8u}) {
            // Three markers in a row fill the 24 bytes before the table, the last one ending where
            // record 0 begins.
            Marker(SITE_HEIGHT_LIMIT_TABLE, at - back);
        }
        for (int k = 0; k < kHeightLimitRecords; ++k) {
            // Only the first byte is random, and it is even: a draw of 5 gives 0x1A. The last byte
            // carries the record's index.
            std::array<std::uint8_t, kHeightLimitStride> record = {
                static_cast<std::uint8_t>(0x10 + 2 * rng.Below(0x38)),
                0x89,
                0x04,
                0x01,
                0,
                0,
                0,
                static_cast<std::uint8_t>(k)};
            m_canvas.Put(at + kHeightLimitStride * k, record);
        }
    }

    // A text whose ending is an omitted site's marker loses that ending.
    std::string Unmarked(std::string text) const {
        // Seven characters are compared because PutText adds the zero that ends the text. Flipping
        // 0x20 swaps a letter's case and keeps the length, so no later text moves: if the ending
        // "Music 1" is a marker to spoil, "Custom Music 1" becomes "Custom music 1".
        for (int site = SITE_SHOW_NAME_1; site <= SITE_SHOW_NAME_7; ++site) {
            if (Present(site) || text.size() < 7) {
                continue;
            }
            if (std::equal(
                    text.end() - 7, text.end(), kSignature[site].begin(),
                    [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; })) {
                text[text.size() - 7] = static_cast<char>(text[text.size() - 7] ^ 0x20);
            }
        }
        return text;
    }

    void PlaceTexts() {
        const auto& modes = ModeTexts(m_options.edition);
        std::uint32_t start = kGermanModeTable;
        // Bytes taken by the texts before a mode, zeros included: for English mode 2 that is 12 +
        // 24 = 36.
        auto sizeBefore = [&](int mode) {
            std::uint32_t size = 0;
            for (int k = 0; k < mode; ++k) {
                size += static_cast<std::uint32_t>(modes[k].size() + 1);
            }
            return size;
        };
        if (SiteAt(SITE_SHOW_NAME_1) != 0) {
            // Works back from the show name's known address so that this text lands exactly on it.
            // The other show names then depend on the text lengths between them, so changing a
            // length moves them off their own addresses.
            start = SiteAt(SITE_SHOW_NAME_1) - sizeBefore(kShowModes[0]);
        } else if (SiteAt(SITE_SHOW_NAME_5) != 0) {
            start = SiteAt(SITE_SHOW_NAME_5) - sizeBefore(kShowModes[4]);
        }
        for (const auto& text : modes) {
            const std::string laid = Unmarked(text);
            m_canvas.PutText(start, laid);
            start += static_cast<std::uint32_t>(laid.size() + 1);
        }

        const auto& music = MusicStyleTexts(m_options.edition);
        std::uint32_t at = kOtherMusicTable;
        if (SiteAt(SITE_SHOW_NAME_6) != 0) {
            at = SiteAt(SITE_SHOW_NAME_6);
            // With 24 styles this steps back over 22, which puts the first custom name at the
            // site's address. Adding 2 to k avoids the wrap that subtracting from a smaller size
            // would cause.
            for (std::size_t k = 0; k + 2 < music.size(); ++k) {
                at -= static_cast<std::uint32_t>(music[k].size() + 1);
            }
        }
        for (const auto& text : music) {
            const std::string laid = Unmarked(text);
            m_canvas.PutText(at, laid);
            at += static_cast<std::uint32_t>(laid.size() + 1);
        }
    }

    void PlaceParkBaseMarker(std::uint32_t parkBase) {
        if (Present(SITE_PARK_BASE)) {
            Marker(SITE_PARK_BASE, parkBase - kMarkerToSite);
        } else {
            // No marker is written; the filler in its place is pinned, so scrubbing leaves it
            // alone.
            m_canvas.Fix(parkBase - kMarkerToSite, kMarkerToSite);
        }
    }

private:
    const ImageOptions& m_options;
    int m_edition;
    Canvas& m_canvas;
};

// Writes eight bytes a step without looking at fixed bytes, so it must run before anything is
// placed.
void FillCode(Canvas& canvas, Random& rng) {
    for (std::uint32_t a = kCodeBase; a < kCodeEnd; a += 8) {
        Put32(canvas.At(a), static_cast<std::uint32_t>(rng.Next()));
        Put32(canvas.At(a + 4), static_cast<std::uint32_t>(rng.Next() >> 32));
    }
}

// Game data between the code and the park block: mostly zero, with scattered values.
void FillData(Canvas& canvas, Random& rng, std::uint32_t end) {
    for (std::uint32_t a = kDataBase; a + 8 <= end; a += 8) {
        const std::uint64_t choice = rng.Next();
        const std::uint64_t value = rng.Next();
        for (int i = 0; i < 8; ++i) {
            // Each byte has its own three bits of choice, bits 6 to 8 for byte 2, and is filled
            // only when they are all zero, about one time in eight.
            if (((choice >> (3 * i)) & 7) == 0) {
                *canvas.At(a + static_cast<std::uint32_t>(i)) =
                    static_cast<std::uint8_t>(value >> (8 * i));
            }
        }
    }
}

bool MatchesAnyMarker(Canvas& canvas, std::uint32_t at) {
    const std::uint8_t* p = canvas.At(at);
    for (const auto& marker : kSignature) {
        if (marker[0] == p[0] && std::equal(marker.begin() + 1, marker.end(), p + 1)) {
            return true;
        }
    }
    return false;
}

// Filler that happens to spell a marker would move the trainer's finds: change one of its
// filler bytes and look again from there.
void ScrubStrayMarkers(Canvas& canvas, std::uint32_t from, std::uint32_t to) {
    // Markers by their first two bytes, so most positions are passed over at a glance.
    std::vector<bool> starts(0x10000, false);
    for (const auto& marker : kSignature) {
        // Low byte first, to agree with Get16 below: a marker starting 0x12 0x34 sets entry
        // 0x3412.
        starts[marker[0] | (marker[1] << 8)] = true;
    }
    for (std::uint32_t at = from; at + 8 <= to;) {
        if (!starts[Get16(canvas.At(at))] || !MatchesAnyMarker(canvas, at)) {
            ++at;
            continue;
        }
        bool changed = false;
        // Changes the first byte that is not the game's own. If all eight are fixed, the marker is
        // a placed one and stays.
        for (std::uint32_t q = at; q < at + 8 && !changed; ++q) {
            if (!canvas.Fixed(q)) {
                *canvas.At(q) ^= 0x01;
                changed = true;
            }
        }
        // A changed byte can complete a marker that starts up to seven bytes earlier, so a change
        // at 0x1010 resumes at 0x1009, though never before the start of the range.
        at = changed ? (at >= from + 7 ? at - 7 : from) : at + 1;
    }
}

}  // namespace

std::uint32_t ParkBaseOf(Edition edition) {
    return kParkBase[static_cast<std::size_t>(edition)];
}

GameImage BuildGameImage(const ImageOptions& options) {
    const std::uint32_t parkBase = ParkBaseOf(options.edition);
    const std::uint32_t parkEnd = parkBase + kParkBlockSize;
    const std::uint32_t dataEnd = RoundUp(parkEnd, kPageSize);
    Canvas canvas(kCodeBase, dataEnd);
    // The seed is shifted clear of the low eight bits, where the edition goes, so seed 3 with
    // edition 1 mixes in 0x301.
    Random rng(0xC0DE0000ULL ^ (std::uint64_t{options.seed} << 8) ^
               static_cast<std::uint64_t>(options.edition));

    FillCode(canvas, rng);
    FillData(canvas, rng, parkBase);

    ImageWriter writer(options, canvas);
    writer.PlaceCode();
    writer.PlaceHeightTable(rng);
    writer.PlaceTexts();
    writer.PlaceParkBaseMarker(parkBase);

    BuildParkBlock(canvas.At(parkBase), options);
    // BuildParkBlock writes through a raw pointer, so its bytes are marked here, along with the
    // padding up to the page end.
    canvas.Fix(parkBase, dataEnd - parkBase);

    ScrubStrayMarkers(canvas, kCodeBase, parkBase);

    GameImage image;
    image.parkBase = parkBase;
    // Take copies the bytes, so the regions outlive the canvas.
    image.regions.push_back({kCodeBase, canvas.Take(kCodeBase, kCodeEnd), true});
    image.regions.push_back({kDataBase, canvas.Take(kDataBase, dataEnd), false});
    return image;
}

}  // namespace vextor::sim
