// An integer dialog field (the entry fee and the other number fields) on any typed text: the
// exchange takes exactly the texts that are a 32-bit integer (spaces around it and one plus
// sign allowed), and refuses everything else with one box, leaving the member alone.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fw/Dialog.h"
#include "fw/HeadlessUiHost.h"
#include "fw/UiHost.h"

using namespace vextor;

namespace {

constexpr int kField = 1021;

const fw::DialogTemplate& FieldTemplate() {
    static const fw::DialogTemplate t{
        200,
        "Field",
        {0, 0, 100, 40},
        false,
        false,
        "MS Sans Serif",
        8,
        {{fw::ControlKind::Edit, kField, "", {5, 5, 60, 14}, fw::kNumber}}};
    return t;
}

class FieldDialog : public fw::Dialog {
public:
    FieldDialog() : fw::Dialog(FieldTemplate()) {}
    void DoDataExchange(fw::DataExchange& dx) override { fw::DDX_Text(dx, kField, value); }
    std::int32_t value = 12345;
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    fw::HeadlessUiHost ui(true);
    fw::UiHost* previous = fw::SetUi(&ui);
    FieldDialog dialog;
    dialog.SetText(kField, text);
    const bool taken = dialog.UpdateData(true);
    fw::SetUi(previous);

    // The reference: trim, one optional plus sign, then a whole decimal number that fits.
    std::size_t first = 0, last = text.size();
    while (first < last && IsSpace(text[first])) {
        ++first;
    }
    while (last > first && IsSpace(text[last - 1])) {
        --last;
    }
    if (first < last && text[first] == '+' && first + 1 < last && text[first + 1] != '-') {
        ++first;
    }
    std::int32_t expected = 0;
    const auto [ptr, ec] = std::from_chars(text.data() + first, text.data() + last, expected);
    const bool valid = first < last && ec == std::errc() && ptr == text.data() + last;

    if (taken != valid || (taken && dialog.value != expected) ||
        (!taken && (dialog.value != 12345 || ui.Boxes().size() != 1))) {
        std::abort();
    }
    return 0;
}
