#pragma once
#include <vector>

#include "score.hpp"

namespace composer {

// The ten tracks of the game, in the order they are first heard.
const std::vector<TrackSpec>& soundtrack();

}  // namespace composer
