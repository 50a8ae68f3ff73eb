#pragma once

#include <array>
#include <cstdint>

#include "fw/Dialog.h"
#include "fw/Resources.h"

namespace vextor {

inline constexpr int IDD_BANNERS = 140;

// Dialog 140's template (BannersDlg.cpp): nine rows of No Entry / Entry / No Change.
const fw::DialogTemplate& BannersTemplate();

// The nine banner styles in style order, each row's caption and its first radio button
// (No Entry; Entry and No Change follow).
struct BannerRow {
    const char* caption;
    int firstRadio;
};
inline constexpr std::array<BannerRow, 9> kBannerRows = {{
    {"Standard Banners", 1025},
    {"Jungle Banners", 1031},
    {"Classical Banners", 1028},
    {"Egyptian Banners", 1034},
    {"Mining Banners", 1037},
    {"Prehistoric Banners", 1040},
    {"Oriental Banners", 1043},
    {"Snowy Banners", 1046},
    {"Space Banners", 1049},
}};

// One choice per banner style.
enum BannerChoice : std::int32_t { BANNER_NO_ENTRY = 0, BANNER_ENTRY = 1, BANNER_NO_CHANGE = 2 };

// Shows and Films: four theme park chains of seven titles.
inline constexpr int kShowChains = 4;
inline constexpr int kShowSlots = 7;

class CBannersDlg : public fw::Dialog {
public:
    CBannersDlg() : fw::Dialog(BannersTemplate()) {}

    void DoDataExchange(fw::DataExchange& dx) override;
    // The framework's OK handling, then ApplyBanners.
    void OnOK() override;

    // Sets every banner whose style has a choice to No Entry or Entry, in its record and in
    // its element on the map (BannersDlg.cpp).
    void ApplyBanners();

    // Writes chain `chain`'s seven titles over the game's show and film names (ShowTitles.cpp).
    void SetShowTitles(std::int16_t chain);

    // The choices, in style order (kBannerRows); each a BannerChoice.
    std::array<std::int32_t, 9> m_choices{BANNER_NO_CHANGE, BANNER_NO_CHANGE, BANNER_NO_CHANGE,
                                          BANNER_NO_CHANGE, BANNER_NO_CHANGE, BANNER_NO_CHANGE,
                                          BANNER_NO_CHANGE, BANNER_NO_CHANGE, BANNER_NO_CHANGE};

    // Power Surge (src/park/PowerSurge.cpp).
    bool SetPowerSurge(int on);
};

// The title of `chain`'s slot `slot`, exactly as long as the slot (trailing spaces included).
const char* ShowTitle(int chain, int slot);

}  // namespace vextor
