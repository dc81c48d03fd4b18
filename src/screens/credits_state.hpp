#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/constants.hpp"
#include "platform/surface.hpp"

namespace astravex {

// The roll's lines, top to bottom; an empty line is a blank. "COMING SOON..." stands
// where the final score is written when the roll is drawn.
std::vector<std::string> default_credits_text();

// The credits roll at the end of a run and the ship that flies across it.
struct CreditsState {
    std::vector<std::string> credits_text = default_credits_text();
    double final_start_time = 0;
    double credits_offset = 0;
    double credits_ship_x = -300;
    double credits_ship_y = REF_HEIGHT / 2;
    double credits_ship_shown_y = REF_HEIGHT / 2;  // this frame's height, taken before a wrap
    double credits_ship_speed = 1.5;               // pixels per frame
    double credits_ship_scale = 4.0;
    int credits_ship_alpha = 150;
    double credits_ship_angle = 0;             // degrees
    double credits_ship_rotation_speed = 0.5;  // degrees per frame
    // Loaded (or drawn as a needle) on the first visit; the game may never get there.
    std::optional<Surface> credits_ship_sprite;
};

}  // namespace astravex
