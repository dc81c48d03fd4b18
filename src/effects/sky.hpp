#pragma once
#include <vector>

#include "effects/backdrops.hpp"
#include "effects/background_3d_object.hpp"
#include "effects/demo_star.hpp"
#include "effects/spectral_star.hpp"
#include "effects/star.hpp"
#include "platform/surface.hpp"

namespace astravex {

// Every star field and wire-frame set of the program, made once at start-up and kept for
// the whole run: a screen shown again goes on where it stopped, and a set not shown
// does not move.
struct Sky {
    std::vector<Star> stars;                                // 300 falling: the credits
    std::vector<Star> game_stars;                           // 200 side-scrolling: play
    std::vector<DemoStar> intro_white_stars;                // 250: intro studio name and "STAGE 1"
    std::vector<DemoStar> intro_red_stars;                  // 250: title, game over, continue, farewell
    std::vector<DemoStar> intro_blue_stars;                 // 250: stage completed, shop
    std::vector<Background3DObject> background_3d_objects;  // 8 cubes, 6 diamonds, 4 tetrahedra: title
    std::vector<Background3DObject> gameplay_3d_objects;    // 3 cubes, 2 diamonds, 2 tetrahedra: play
    std::vector<SpectralStar> spectral_stars;               // 50: play and the stage screen
    Backdrops backdrops;
};

// Builds the sets in the order above; each draws its random values in that order, so
// a replay from the same seed starts with the same sky.
Sky create_sky();

// A step of a fly-through field: every star advanced at `speed` (depth units per second)
// by one frame's step. The steps move the sets and the draws only read them, so a picture
// nobody will see can be left out without changing what the next one shows.
void move_demo_stars(std::vector<DemoStar>& field, double speed);
void draw_demo_stars(Surface& screen, const std::vector<DemoStar>& field);
void move_spectral_stars(std::vector<SpectralStar>& field, double speed);
void draw_spectral_stars(Surface& screen, const std::vector<SpectralStar>& field, double now,
                         double beat_pulse);
// A step of tumbling: every solid advanced by one frame's step.
void tumble_objects(std::vector<Background3DObject>& objects, bool is_gameplay);
void draw_objects(Surface& screen, const std::vector<Background3DObject>& objects, double beat_factor);
// A step of the credits' falling field.
void drift_stars(std::vector<Star>& field);
void draw_stars(Surface& screen, const std::vector<Star>& field, double beat_pulse);

// The play screen's sky over its stage backdrop: except on the bare stage 2, the spectral
// stars and the drifting solids, then the side-scrolling stars. The side-scrolling stars
// are moved by the frame update, the others by move_play_sky.
void move_play_sky(Sky& sky, int stage, double beat_pulse);
void draw_play_sky(Surface& screen, const Sky& sky, int stage, double now, double beat_pulse);
// The stage screen's backdrop: black on stage 2, else the gradient with the spectral stars.
void move_stage_screen_sky(Sky& sky, int stage);
void draw_stage_screen_sky(Surface& screen, const Sky& sky, int stage, double now, double beat_pulse);

}  // namespace astravex
