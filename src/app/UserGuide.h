#pragma once

#include <string>
#include <string_view>

namespace vextor {

// The user guide that ships with the program, among its resource files.
inline constexpr char kUserGuideFile[] = "vextor-trainer-guide.html";

// A local path as a file:// address, escaping what an address cannot hold as it is.
std::string FileUrl(std::string_view path);

// Opens the resource file `fileName` with the desktop's opener, else in the program's own help
// window; says so in a box when it is not installed or could not be shown either way.
void OpenUserGuide(std::string_view fileName = kUserGuideFile);

}  // namespace vextor
