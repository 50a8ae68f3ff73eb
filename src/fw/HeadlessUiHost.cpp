/*
 * Answers the program's requests without a display: each call is appended to a record for reading
 * back, and its reply comes from a value set beforehand. Box answers are a queue, used up oldest
 * first, while the link and help results are flags that hold until changed.
 */
#include "fw/HeadlessUiHost.h"

#include <iostream>

namespace vextor::fw {

namespace {
const char* IconName(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Stop:
            return "stop";
        case MsgIcon::Exclamation:
            return "exclamation";
        case MsgIcon::Information:
            return "information";
        case MsgIcon::None:
            break;
    }
    return "none";
}
}  // namespace

MsgResult HeadlessUiHost::MessageBox(std::string_view text, std::string_view caption, MsgIcon icon,
                                     MsgButtons buttons) {
    m_boxes.push_back({std::string(text), std::string(caption), icon, buttons});
    if (!m_quiet) {
        std::cerr << "[" << caption << " (" << IconName(icon) << ")] " << text << "\n";
    }
    // An empty queue means OK even for a box that also offers Cancel.
    if (m_answers.empty()) {
        return MsgResult::Ok;
    }
    MsgResult answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

bool HeadlessUiHost::OpenLink(std::string_view target) {
    m_links.emplace_back(target);
    return m_openLinkResult;
}

bool HeadlessUiHost::ShowHelpWindow(std::string_view path) {
    m_helpWindows.emplace_back(path);
    return m_helpWindowResult;
}

}  // namespace vextor::fw
