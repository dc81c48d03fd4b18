/*
 * Checks how asset paths are joined to the program's folder, and that the platform finds the
 * folder holding the running test program.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/assets.hpp"
#include "platform/system.hpp"
#include "support/temp_dir.hpp"

namespace astravex {
namespace {

namespace fs = std::filesystem;

// The platform tells the look-up the program's folder when it starts.
TEST(AssetPath, ResourcePathUsesTheProgramFolderItWasTold) {
    const testing::TempDir temp("astravex_told_folder");
    // Just the folder is made, so the expected path comes back although the picture does not
    // exist.
    fs::create_directories(temp.path() / "assets");
    set_program_folder(testing::utf8_text(temp.path()));
    EXPECT_EQ(resource_path("assets/ship_sprite.png"),
              testing::utf8_text(temp.path() / "assets/ship_sprite.png"));
    // The told folder persists, so the real one is restored before the temporary one goes.
    set_program_folder(program_folder());
}

TEST(AssetPath, ProgramFolderIsTheRunningProgramsOwn) {
    const std::string folder = program_folder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '/');
    EXPECT_NE(folder.back(), '\\');
#ifdef _WIN32
    const char* program = "test_platform.exe";
#else
    const char* program = "test_platform";
#endif
    // Going through u8string makes the path read the bytes as UTF-8 instead of the system's narrow
    // encoding.
    EXPECT_TRUE(fs::is_regular_file(fs::path(std::u8string(folder.begin(), folder.end())) / program))
        << folder;
}

}  // namespace
}  // namespace astravex
