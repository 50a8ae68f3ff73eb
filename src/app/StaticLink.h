#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "fw/Dialog.h"

namespace vextor {

// Platform colour values, 0x00BBGGRR.
inline constexpr std::uint32_t kLinkBlue = 0x00FF0000;
inline constexpr std::uint32_t kLinkPurple = 0x00800080;
// The caption of the box that shows a link's address when it cannot be opened.
inline constexpr char kLinkBoxCaption[] = "Vextor Trainer";

// A font description: the control's font with the underline flag of a link.
struct CLinkFont {
    std::string faceName;
    int points = 0;
    bool underline = false;
};

// A static text control turned into a hyperlink: underlined, blue until a click has opened its
// target, purple afterwards. The dialog that holds it passes on the control's paint and click
// notifications.
class CStaticLink {
public:
    CStaticLink() = default;
    CStaticLink(const CStaticLink&) = delete;
    CStaticLink& operator=(const CStaticLink&) = delete;

    // Takes over control `id` of `dialog`.
    void SubclassDlgItem(int id, fw::Dialog& dialog);
    bool IsAttached() const { return m_dialog != nullptr; }

    // The colour request before the control is painted.
    void OnCtlColor(fw::ControlPaint& paint);
    // The control was clicked: open the link.
    void OnClicked();

    std::uint32_t m_colorUnvisited = kLinkBlue;
    std::uint32_t m_colorVisited = kLinkPurple;
    std::int32_t m_bVisited = 0;
    std::string m_link;  // empty: the control's own text
    std::optional<CLinkFont> m_font;

private:
    fw::Dialog* m_dialog = nullptr;
    int m_id = fw::kIdStatic;
};

}  // namespace vextor
