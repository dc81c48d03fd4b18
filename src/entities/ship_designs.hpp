#pragma once
#include <array>
#include <cstdint>

#include "core/color.hpp"
#include "platform/surface.hpp"

namespace astravex {

// The seven vector looks of the player ship, each pointing right and centred on
// (cx, cy) in a w x h box, outlined in the main colour with accent details; the looks
// that move read the game's time, `now_ms`.
void draw_design_0_hexagon(Surface& screen, double cx, double cy, double w, double h, Color main,
                           Color accent, uint64_t now_ms);
void draw_design_1_arrow(Surface& screen, double cx, double cy, double w, double h, Color main, Color accent,
                         uint64_t now_ms);
void draw_design_2_xwing(Surface& screen, double cx, double cy, double w, double h, Color main, Color accent,
                         uint64_t now_ms);
void draw_design_3_stealth(Surface& screen, double cx, double cy, double w, double h, Color main,
                           Color accent, uint64_t now_ms);
void draw_design_4_viper(Surface& screen, double cx, double cy, double w, double h, Color main, Color accent,
                         uint64_t now_ms);
void draw_design_5_starfury(Surface& screen, double cx, double cy, double w, double h, Color main,
                            Color accent, uint64_t now_ms);
void draw_design_6_neon(Surface& screen, double cx, double cy, double w, double h, Color main, Color accent,
                        uint64_t now_ms);

using DesignDrawer = void (*)(Surface&, double, double, double, double, Color, Color, uint64_t);
// Indexed by the ship's design number.
extern const std::array<DesignDrawer, 7> DESIGN_DRAWERS;

}  // namespace astravex
