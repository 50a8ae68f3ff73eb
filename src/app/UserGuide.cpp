/*
 * Finds the guide among the resource files and tries to show it, first through the desktop with a
 * file address and then in the program's own help window. A message box reports a missing file or
 * the failure of both.
 */
#include "app/UserGuide.h"

#include "fw/ResourceFiles.h"
#include "fw/UiHost.h"

namespace vextor {

namespace {
constexpr char kGuideCaption[] = "Vextor Trainer";
}  // namespace

// Bytes outside the plain set become a percent sign and two hex digits, so a space (0x20) turns
// into "%20".
std::string FileUrl(std::string_view path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
#ifdef _WIN32
    // A Windows path: backslashes are separators, and a drive path gets the root slash
    // (file:///C:/...).
    std::string windowsPath(path);
    for (char& c : windowsPath) {
        if (c == '\\') {
            c = '/';
        }
    }
    if (windowsPath.size() > 1 && windowsPath[1] == ':') {
        windowsPath = "/" + windowsPath;
    }
    // The view now points into windowsPath, which must therefore live until the loop below ends.
    path = windowsPath;
#endif
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Unsigned, so a byte of 0x80 or more cannot give a negative index into kHex.
        const unsigned char c = static_cast<unsigned char>(path[i]);
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                     c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
#ifdef _WIN32
        // The added root slash puts the drive's colon at index 2; a colon elsewhere is escaped.
        plain = plain || (c == ':' && i == 2);  // the drive's colon
#endif
        if (plain) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 0xF];
        }
    }
    return url;
}

void OpenUserGuide(std::string_view fileName) {
    std::string guide = fw::FindResourceFile(fileName);
    if (guide.empty()) {
        fw::ShowMessageBox("The Vextor Trainer user guide is not installed.\n(" +
                               std::string(fileName) +
                               " was not found in the program's resources folder.)",
                           kGuideCaption, fw::MsgIcon::Information);
        return;
    }
    // Without a desktop browser the program's own help window shows the guide.
    if (!fw::Ui().OpenLink(FileUrl(guide)) && !fw::Ui().ShowHelpWindow(guide)) {
        fw::ShowMessageBox("The Vextor Trainer user guide could not be opened:\n" + guide,
                           kGuideCaption, fw::MsgIcon::Exclamation);
    }
}

}  // namespace vextor
