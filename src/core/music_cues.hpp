#pragma once
#include <span>
#include <string>
#include <string_view>

#include "core/sounds.hpp"

namespace astravex {

// How a cue's track takes over the stream.
enum class MusicLoad {
    Announced,  // loaded, announced under its name, then started; whether it loaded is remembered
    File,       // the same, announced by its path as a music file
    Switched,   // stopped, loaded and started straight on the stream, silently; a failure throws
};

// What a cue plays: one track, or one picked at random among several, at a volume.
struct MusicTrack {
    std::span<const std::string_view> choices;  // asset paths ("assets/...")
    double volume;
    MusicLoad load;
    std::string name;  // "Stage 3", "Boss", "shop", "final": how the messages call it
};

// The one table of which track plays at which moment of the game, and how loud; `stage`
// is the stage the run is on.
MusicTrack music_for(MusicCue cue, int stage);

}  // namespace astravex
