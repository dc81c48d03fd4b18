#pragma once
#include <array>
#include <string>
#include <string_view>

namespace astravex {

// The assets that more than one part of the game opens, and the tracks, which the music cue
// table (core/music_cues.cpp) alone hands out.
constexpr const char* SHIP_SPRITE_PATH = "assets/ship_sprite.png";
constexpr std::array<std::string_view, 6> STAGE_TRACK_PATHS{
    "assets/audio/stage1.mp3", "assets/audio/stage2.mp3", "assets/audio/stage3.mp3",
    "assets/audio/stage4.mp3", "assets/audio/stage5.mp3", "assets/audio/stage6.mp3"};
constexpr std::array<std::string_view, 2> BOSS_TRACK_PATHS{"assets/audio/finalboss_1.mp3",
                                                           "assets/audio/finalboss_2.mp3"};
constexpr std::array<std::string_view, 1> FINAL_TRACK_PATH{"assets/audio/final.mp3"};
constexpr std::array<std::string_view, 1> SHOP_TRACK_PATH{"assets/audio/shop.mp3"};

// The folder the running program's file is in (UTF-8, no trailing separator), told once by
// the platform when it starts; empty until then, and when the system cannot tell.
void set_program_folder(std::string folder);
// The path to open for an asset given relative to the game folder ("assets/...").
std::string resource_path(const std::string& relative_path);
// The desktop half of that rule alone, with this program's folder and working directory:
// the boss module looks its pictures up this way in every build.
std::string desktop_resource_path(const std::string& relative_path);
// The rule behind both, for both builds: the web build looks in its own folder with ".ogg"
// music; the desktop build in the installed data folder beside the executable's bin when
// that folder holds assets/, else beside the executable itself when assets/ is there (an
// unpacked or installed Windows copy), else in the current working directory. Paths are
// UTF-8 on every system.
std::string resolve_asset_path(const std::string& relative_path, bool web_build,
                               const std::string& executable_dir, const std::string& working_dir);

}  // namespace astravex
