#pragma once
#include "core/color.hpp"

namespace astravex {

// The logical canvas every screen draws into; only the final copy is scaled.
constexpr int REF_WIDTH = 1024;
constexpr int REF_HEIGHT = 768;
constexpr int FPS = 60;
constexpr double BEAT_BPM = 140.0;
constexpr double BEAT_INTERVAL = 60.0 / BEAT_BPM;

// A run's stages; the last has no shop after it, only the credits.
constexpr int FIRST_STAGE = 1;
constexpr int FINAL_STAGE = 6;

constexpr Color BLACK{0, 0, 0};
constexpr Color WHITE{255, 255, 255};
constexpr Color GREEN{0, 255, 0};
constexpr Color RED{255, 0, 0};
constexpr Color BLUE{0, 0, 255};
constexpr Color YELLOW{255, 255, 0};
constexpr Color GRAY{128, 128, 128};
constexpr Color DARK_BLUE{0, 0, 100};
constexpr Color PURPLE{128, 0, 128};
constexpr Color ORANGE{255, 165, 0};
constexpr Color CYAN{0, 255, 255};
constexpr Color LIME{0, 255, 0};
constexpr Color MAGENTA{255, 0, 255};
constexpr Color DARK_GREY{30, 30, 30};

}  // namespace astravex
