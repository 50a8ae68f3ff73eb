#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "fw/Dialog.h"
#include "fw/Resources.h"

namespace vextor {

inline constexpr int IDD_CUSTOM_MESSAGE = 143;
inline constexpr int IDC_MESSAGE_LINE1 = 1038;
inline constexpr int IDC_MESSAGE_LINE2 = 1039;
inline constexpr int IDC_MESSAGE_COLOUR = 1045;
inline constexpr int kMessageLineChars = 70;

// The game's text colours, in alphabetical order, with their code bytes.
struct MessageColour {
    const char* name;
    std::uint8_t code;
};
inline constexpr std::array<MessageColour, 8> g_messageColours{{
    {"Aqua", 0x9A},
    {"Blue", 0x96},
    {"Gold", 0x93},
    {"Green", 0x92},
    {"Pink", 0x99},
    {"Purple", 0x97},
    {"Red", 0x91},
    {"White", 0x90},
}};
inline constexpr std::int32_t kDefaultMessageColour = 5;  // Purple
// The colour of custom messages, kept for the run.
extern std::int32_t g_messageColourIndex;

// Dialog template 143.
const fw::DialogTemplate& CustomMessageTemplate();

// Add Custom Message: two lines of the user's in a chosen colour, written into the game's
// message slot. The lines are kept until a message has been written in full.
class CCustomMessageDlg : public fw::Dialog {
public:
    CCustomMessageDlg();

    std::string m_line1;
    std::string m_line2;

    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;

private:
    void OnColourSelected();
    void OnColourTyped();
};

// The 128-byte text area of a custom message: line 1, the separator and line 2 (when line 2 is
// not empty), then zeros; what does not fit is cut. Both lines are the game's bytes.
std::array<std::uint8_t, 128> CustomMessageArea(const std::string& line1, const std::string& line2);

}  // namespace vextor
