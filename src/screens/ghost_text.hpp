#pragma once
#include <string>
#include <string_view>

#include "core/color.hpp"
#include "platform/font.hpp"
#include "platform/surface.hpp"

namespace astravex {

// A title that shimmers: five fading copies in `ghost_color`, each jittered anew by up to
// its own number of pixels, then the text in `color` at its exact place on top.
void draw_ghosted_text(Surface& surface, const Font& font, std::string_view text, Color ghost_color,
                       Color color, int cx, int cy);

// A title shimmering at the canvas centre: its copies in `color`, and the text itself in
// `color` pulsing with `tip` (seconds), or steady with `no_effects`.
void draw_intro_text_clean(Surface& surface, const std::string& text, const Font& font, double tip,
                           Color color, bool no_effects = false);

}  // namespace astravex
