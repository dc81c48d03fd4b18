#include "core/assets.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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

// Where the data sits beside the program decides: an installed Linux copy's share/astravex
// beside its bin, a Windows copy's own folder, else the working folder.
TEST(AssetPath, DesktopBuildFindsTheDataOfItsLayout) {
    const testing::TempDir temp("astravex_asset_test");
    const fs::path root = temp.path();
    struct Layout {
        const char* name;
        fs::path program;
        std::vector<fs::path> asset_folders;
        fs::path data;  // empty: the working folder
    };
    const fs::path wide = root / fs::path(u8"Spiele für alle 星");
    for (const Layout& layout : {
             Layout{"installed",
                    root / "a" / "bin",
                    {root / "a" / "share" / "astravex" / "assets"},
                    root / "a" / "share" / "astravex"},
             Layout{"beside the program", root / "b", {root / "b" / "assets"}, root / "b"},
             Layout{"both, installed first",
                    root / "c" / "bin",
                    {root / "c" / "bin" / "assets", root / "c" / "share" / "astravex" / "assets"},
                    root / "c" / "share" / "astravex"},
             Layout{"neither", root / "d" / "bin", {}, {}},
             Layout{"a folder name outside ASCII", wide, {wide / "assets"}, wide},
         }) {
        fs::create_directories(layout.program);
        for (const fs::path& folder : layout.asset_folders) fs::create_directories(folder);
        const fs::path data = layout.data.empty() ? fs::path("/cwd") : layout.data;
        EXPECT_EQ(resolve_asset_path("assets/boss.png", false, testing::utf8_text(layout.program), "/cwd"),
                  testing::utf8_text(data / "assets/boss.png"))
            << layout.name;
    }
}

// With no program location to go by, or a working folder deleted under the game, the
// look-up still answers a path, and the loaders report the picture or track missing.
TEST(AssetPath, DesktopBuildFallsBackToTheWorkingFolder) {
    EXPECT_EQ(resolve_asset_path("assets/boss.png", false, "", "/cwd"),
              testing::utf8_text(fs::path("/cwd") / "assets/boss.png"));
#ifndef _WIN32  // Windows deletes no folder that a program works in
    const fs::path before = fs::current_path();
    {
        const testing::TempDir temp("astravex_gone_folder");
        fs::current_path(temp.path());
        fs::remove(temp.path());
        EXPECT_EQ(resource_path("assets/boss.png"), "./assets/boss.png");
        fs::current_path(before);
    }
#endif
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
