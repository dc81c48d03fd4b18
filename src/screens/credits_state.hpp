#pragma once
#include "core/constants.hpp"

namespace astravex {

// The credits roll at the end of a run and the ship that flies across it.
struct CreditsState {
    double final_start_time = 0;
    double credits_offset = 0;
    double credits_ship_x = -300;
    double credits_ship_y = REF_HEIGHT / 2;
    double credits_ship_angle = 0;
};

}  // namespace astravex
