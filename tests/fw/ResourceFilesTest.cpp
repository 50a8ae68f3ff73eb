/*
 * Looks up a file through the folder named by an environment variable, and expects an empty string
 * for a name that is missing, empty or climbs out with "..".
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fw/ResourceFiles.h"

namespace vextor::fw {
namespace {

namespace fs = std::filesystem;

// An empty value removes the variable.
void SetVariable(const char* name, const std::string& value) {
#ifdef _WIN32
    _putenv_s(name, value.c_str());
#else
    if (value.empty()) {
        ::unsetenv(name);
    } else {
        ::setenv(name, value.c_str(), 1);
    }
#endif
}

TEST(ResourceFilesTest, TheEnvironmentFolderComesFirstAndPathsAreRefused) {
    fs::path dir = fs::temp_directory_path() / ("vextor-res-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // lookup.
    std::ofstream(dir / "picture.png") << "x";
    SetVariable(kResourceDirVariable, dir.string());
    EXPECT_EQ(FindResourceFile("picture.png"), (dir / "picture.png").string());
    EXPECT_EQ(FindResourceFile("no-such-file.png"), "");
    EXPECT_EQ(FindResourceFile("../picture.png"), "");
    EXPECT_EQ(FindResourceFile(""), "");
    // The file still exists here, so the empty answer comes from the removed variable alone.
    SetVariable(kResourceDirVariable, "");
    EXPECT_EQ(FindResourceFile("picture.png"), "");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vextor::fw
