#pragma once
#include <string>

#include "loudness.hpp"
#include "score.hpp"

namespace composer {

// Every track is brought to this integrated loudness: under the game's effects at the volumes
// the game plays music and effects, and the same from one track to the next.
constexpr double TARGET_LUFS = -21.0;
// What the MP3 and OGG encoders take off the loudness (about 0.4 LU, measured); the WAV is made
// that much louder so the shipped files land on the target.
constexpr double ENCODING_LOSS_LU = 0.4;
// The limiter holds the reconstructed peaks here, with room left for what lossy encoding adds
// (up to 0.7 dB, measured on the browser's OGGs).
constexpr double CEILING_DBTP = -2.5;

// Plays a score with the track's voices, places them across the stereo field and mixes them
// down to one loop at the target loudness.
Stereo render(const TrackSpec& spec, const Score& score);

void write_wav(const std::string& path, const Stereo& music);

}  // namespace composer
