#pragma once
#include <string_view>

#include "platform/color.hpp"
#include "platform/font.hpp"
#include "platform/surface.hpp"

namespace astravex {

// A title that shimmers: five fading copies in `ghost_color`, each jittered anew by up to
// its own number of pixels, then the text in `color` at its exact place on top.
void draw_ghosted_text(Surface& surface, const Font& font, std::string_view text, Color ghost_color, Color color,
                       int cx, int cy);

}  // namespace astravex
