#pragma once
#include <string>
#include <vector>

#include "score.hpp"

namespace composer {

// Plays a score with the track's voices and mixes it down to one loop, limited below full scale.
std::vector<float> render(const TrackSpec& spec, const Score& score);

void write_wav(const std::string& path, const std::vector<float>& samples);

}  // namespace composer
