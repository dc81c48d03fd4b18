#pragma once
#include <string>
#include <string_view>
#include <utility>

#include "platform/surface.hpp"

typedef struct _TTF_Font TTF_Font;

namespace astravex {

// A TrueType font at one size. An invalid Font (no font file could be found or
// opened) renders nothing, so a missing font costs the text, never the game.
class Font {
public:
    Font() = default;
    explicit Font(TTF_Font* font) : font_(font) {}
    bool valid() const { return font_ != nullptr; }
    // The text anti-aliased in `color` on a transparent surface (empty when invalid).
    Surface render(std::string_view text, Color color) const;
    // The text rendered at an ink of this alpha, kept in a bounded cache so a text drawn
    // every frame is rendered once. Only its alpha is meant to be used: draw it with
    // blit_inked, which gives the picture of blitting render(text, ink). The reference
    // lasts until the next call.
    const Surface& rendered_shape(std::string_view text, int ink_alpha = 255) const;
    std::pair<int, int> text_size(std::string_view text) const;
    int line_height() const;

private:
    TTF_Font* font_ = nullptr;  // owned by the font cache
};

// The font of a family ("Verdana", "Arial", or "" for the default) at a size in
// pixels, resolved through fontconfig (without it, shipped_or_system_font) and cached by
// (file, size, boldness). The reference stays valid for the whole program run.
const Font& get_font(std::string_view family, int size, bool bold = false);

// Where fontconfig is absent: the file of a family's face, the system's own (Verdana and Arial in
// Windows's fonts folder, `system_folder`) when it is there, else the one the game ships in
// `shipped_folder` (which ends in a separator). Any other family gets the default's files.
std::string shipped_or_system_font(const std::string& family, bool bold, const std::string& system_folder,
                                   const std::string& shipped_folder);
// Windows's fonts folder, asked of the system (no variable is read); empty elsewhere.
std::string system_font_folder();

// Closes every cached font; called once before the font library shuts down.
void close_all_fonts();

// Draws text centred on (cx, cy); `alpha` is laid over the text's own alpha.
void draw_text_centered(Surface& dst, const Font& font, std::string_view text, Color color, int cx, int cy,
                        int alpha = 255);

}  // namespace astravex
