// The custom-message encoder on any typed text: the conversion to the game's bytes refuses or
// gives bytes that are never one of the game's format codes, and the text area built from two
// such lines always begins with line 1 (up to the 71 characters a line counts).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gamelink/CustomMessageDlg.h"
#include "gamelink/GameText.h"

using namespace vextor;

namespace {

bool IsFormatCode(unsigned char c) {
    return c < 0x20 || (c >= 0x80 && c <= 0x9F);
}

// The game's bytes of `typed`, checked; empty when refused.
std::string Converted(std::string_view typed) {
    const GameTextResult result = ToGameText(typed);
    if (!result.bytes) {
        if (result.refused.empty()) {
            std::abort();  // a refusal names the character
        }
        return {};
    }
    for (unsigned char c : *result.bytes) {
        if (IsFormatCode(c)) {
            std::abort();
        }
    }
    return *result.bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\n');
    const std::string line1 = Converted(input.substr(0, cut));
    const std::string line2 = cut == std::string_view::npos ? "" : Converted(input.substr(cut + 1));
    const auto area = CustomMessageArea(line1, line2);
    // A line counts up to 71 characters; the dialog's fields hold 70.
    constexpr std::size_t kLineLimit = 71;
    for (std::size_t i = 0; i < line1.size() && i < kLineLimit; ++i) {
        if (area[i] != static_cast<std::uint8_t>(line1[i])) {
            std::abort();
        }
    }
    return 0;
}
