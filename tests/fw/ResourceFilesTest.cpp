#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fw/ResourceFiles.h"

namespace vextor::fw {
namespace {

namespace fs = std::filesystem;

TEST(ResourceFilesTest, TheEnvironmentFolderComesFirstAndPathsAreRefused) {
    fs::path dir = fs::temp_directory_path() / ("vextor-res-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "picture.png") << "x";
    ::setenv(kResourceDirVariable, dir.c_str(), 1);
    EXPECT_EQ(FindResourceFile("picture.png"), (dir / "picture.png").string());
    EXPECT_EQ(FindResourceFile("no-such-file.png"), "");
    EXPECT_EQ(FindResourceFile("../picture.png"), "");
    EXPECT_EQ(FindResourceFile(""), "");
    ::unsetenv(kResourceDirVariable);
    EXPECT_EQ(FindResourceFile("picture.png"), "");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vextor::fw
