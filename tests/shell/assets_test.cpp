#include "core/assets.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.hpp"

namespace astravex {
namespace {

namespace fs = std::filesystem;

TEST(AssetPath, WebBuildLooksInItsFolderWithOggMusic) {
    EXPECT_EQ(resolve_asset_path("assets/audio/stage3.mp3", true, "/x/bin", "/cwd"),
              "/data/data/astravexweb/assets/assets/audio/stage3.ogg");
    EXPECT_EQ(resolve_asset_path("assets/ship_sprite.png", true, "/x/bin", "/cwd"),
              "/data/data/astravexweb/assets/assets/ship_sprite.png");
}

TEST(AssetPath, DesktopBuildPrefersAnInstalledDataFolder) {
    const testing::TempDir temp("astravex_asset_test");
    const fs::path& root = temp.path();
    fs::create_directories(root / "bin");
    EXPECT_EQ(resolve_asset_path("assets/boss.png", false, (root / "bin").string(), "/cwd"),
              "/cwd/assets/boss.png");
    fs::create_directories(root / "share" / "astravex" / "assets");
    EXPECT_EQ(resolve_asset_path("assets/boss.png", false, (root / "bin").string(), "/cwd"),
              (root / "share" / "astravex" / "assets" / "boss.png").string());
}

// With no program location to go by, or a working folder deleted under the game, the
// look-up still answers a path, and the loaders report the picture or track missing.
TEST(AssetPath, DesktopBuildFallsBackToTheWorkingFolder) {
    EXPECT_EQ(resolve_asset_path("assets/boss.png", false, "", "/cwd"), "/cwd/assets/boss.png");
    const fs::path before = fs::current_path();
    {
        const testing::TempDir temp("astravex_gone_folder");
        fs::current_path(temp.path());
        fs::remove(temp.path());
        EXPECT_EQ(resource_path("assets/boss.png"), "./assets/boss.png");
        fs::current_path(before);
    }
}

// The boss module takes the desktop rule in every build, never the web folder; this test
// program is not installed, so that is the working directory here. An installed copy
// finding its boss pictures in its data folder is tests/install's check.
TEST(AssetPath, BossModuleFollowsTheDesktopRule) {
    EXPECT_EQ(desktop_resource_path("assets/boss_stage2.png"),
              (fs::current_path() / "assets/boss_stage2.png").string());
}

}  // namespace
}  // namespace astravex
