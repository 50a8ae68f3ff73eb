#pragma once

#include <string>
#include <string_view>

namespace vextor::fw {

// Environment variable naming a folder that holds the program's resource files.
inline constexpr char kResourceDirVariable[] = "VEXTOR_RESOURCE_DIR";

// Where an installed program keeps its resource files, from the installation prefix.
inline constexpr char kInstalledResourceDir[] = "share/vextor-trainer/resources";

// The path of a resource file (a picture, the user guide): looked for in $VEXTOR_RESOURCE_DIR,
// then in "resources" beside the executable, then in the installed place (kInstalledResourceDir
// under the folder above the executable's), then in the source tree the program was built
// from. Empty when none has it or the name is not a plain file name.
std::string FindResourceFile(std::string_view fileName);

}  // namespace vextor::fw
