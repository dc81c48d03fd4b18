/*
 * Scrolls the credits upward over drifting stars while a translucent ship crosses behind the text.
 * enter() replaces the whole CreditsState and puts a ship picture in place, so it has to run
 * before the first drawn frame. From then on credits_frame moves stars, ship and offset, and the
 * drawing methods only read that state. The roll functions decide which lines are near the canvas;
 * here each line gets its font and colour from its text.
 */
#include "screens/credits.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <span>
#include <string_view>
#include <utility>

#include "core/assets.hpp"
#include "core/constants.hpp"
#include "platform/blit.hpp"
#include "platform/draw.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/transform.hpp"
#include "screens/credits_roll.hpp"
#include "screens/screen_text.hpp"

namespace astravex {

namespace {

// Pixels added per press of Space, as much as ten seconds of rolling at full frame rate.
constexpr int CREDITS_JUMP = 500;

constexpr Color CREDITS_BACKGROUND{10, 10, 30};
constexpr double ROLL_SPEED = 50.0 / FPS;  // pixels per frame: 50 a second at full frame rate
constexpr std::string_view SCORE_PLACEHOLDER = "COMING SOON...";

// Holds a pointer to a member of Fonts, so the styles can be constexpr and the font itself is
// looked up in ctx_.fonts only when drawing.
struct RollStyle {
    const Font* Fonts::*font;
    Color color;
};
constexpr RollStyle TITLE_STYLE{&Fonts::roll_title, {255, 215, 0}};
constexpr RollStyle HEADING_STYLE{&Fonts::roll_heading, {100, 200, 255}};
constexpr RollStyle PLAIN_STYLE{&Fonts::roll_plain, WHITE};
// Lines are matched by exact text, so a wording changed in default_credits_text() but not here
// falls back to the plain style.
constexpr std::array<std::string_view, 2> TITLE_LINES{"ASTRAVEX", "CONGRATULATIONS SPACE COWBOY!"};
constexpr std::array<std::string_view, 7> HEADING_LINES{
    "GAME DEVELOPED BY", "PROGRAMMING",    "GAME DESIGN", "MUSIC & AUDIO",
    "VISUAL EFFECTS",    "SPECIAL THANKS", "FINAL SCORE:"};

// The ship behind the roll: it re-enters from the left at a new height and speed.
constexpr double SHIP_WRAP_MARGIN = 300;
constexpr int SHIP_MIN_Y = 100;
constexpr int SHIP_MAX_Y = REF_HEIGHT - 100;
constexpr double SHIP_MIN_SPEED = 1.0;
constexpr double SHIP_MAX_SPEED = 2.5;
constexpr double SHIP_BOB = 30;
constexpr Color SHIP_TRAIL_COLOR{100, 150, 255};
// With the spacing and shrink below, the dots sit 0, 30, 60, 90 and 120 pixels behind the ship
// with radii 20, 17, 14, 11 and 8.
constexpr int TRAIL_DOTS = 5;
constexpr int TRAIL_SPACING = 30;
constexpr int TRAIL_JITTER = 5;
constexpr int TRAIL_RADIUS = 20;
constexpr int TRAIL_SHRINK = 3;

// Drawn when the ship picture is missing: a thin needle pointing right.
constexpr int NEEDLE_SIZE = 66;

bool contains(std::span<const std::string_view> lines, std::string_view line) {
    for (const std::string_view candidate : lines)
        if (candidate == line) return true;
    return false;
}

const RollStyle& style_of(std::string_view line) {
    if (contains(TITLE_LINES, line)) return TITLE_STYLE;
    if (contains(HEADING_LINES, line)) return HEADING_STYLE;
    return PLAIN_STYLE;
}

Surface needle_ship() {
    Surface needle(NEEDLE_SIZE, NEEDLE_SIZE);
    // The tip and the middle of the base lie at y = 33, half of the square's 66, so the needle
    // turns about its own middle when it is rotated.
    const std::array<Vec2, 3> points{{{0, 30}, {66, 33}, {0, 36}}};
    fill_polygon(needle, points, SHIP_TRAIL_COLOR);
    return needle;
}

Surface load_credits_ship() {
    std::string error;
    if (auto sprite = load_image(resource_path(SHIP_SPRITE_PATH), &error)) {
        say("Credits: Ship sprite loaded successfully: ", sprite->width(), "x", sprite->height());
        return std::move(*sprite);
    }
    say("Credits: Failed to load ship sprite (", error, "), using fallback");
    return needle_ship();
}

}  // namespace

std::vector<std::string> default_credits_text() {
    // These 52 entries put roll_end_offset at 52 * 60 + REF_HEIGHT, so even a trailing blank
    // delays the exit prompt by 60 pixels of roll.
    return {"",
            "",
            "ASTRAVEX",
            "",
            "CONGRATULATIONS SPACE COWBOY!",
            "",
            "You have saved the galaxy!",
            "",
            "",
            "GAME DEVELOPED BY",
            "",
            "ORBELINE",
            "",
            "",
            "PROGRAMMING",
            "Tavrin",
            "",
            "GAME DESIGN",
            "Tavrin",
            "",
            "MUSIC & AUDIO",
            "Tavrin",
            "",
            "VISUAL EFFECTS",
            "Advanced Particle System",
            "Explosive Boss Battles",
            "Dynamic Trail Effects",
            "",
            "",
            "SPECIAL THANKS",
            "",
            "All Beta Testers",
            "The Gaming Community",
            "Open Source Libraries",
            "",
            "SDL2, SDL2_image, SDL2_mixer and SDL2_ttf",
            "fontconfig, FreeType, mpg123, DejaVu and Liberation",
            "librsvg, LAME, GoogleTest and Google Benchmark",
            "",
            "",
            "FINAL SCORE:",
            std::string(SCORE_PLACEHOLDER),
            "",
            "",
            "Thank you for playing!",
            "",
            "ASTRAVEX will return...",
            "",
            "",
            "",
            "",
            ""};
}

// Escape leaves the game; Space jumps the roll ahead.
void CreditsScreen::handle_credits_events(const Event& event) {
    if (event.type != EventType::KeyDown) return;
    if (event.key == Key::Escape)
        ctx_.shell.report(Outcome::CreditsQuit);
    else if (event.key == Key::Space)
        credits_.credits_offset += CREDITS_JUMP;
}

// A new roll; the ship keeps the speed of its last crossing and its picture, loaded on the
// first visit.
void CreditsScreen::enter() {
    CreditsState next;
    next.final_start_time = ctx_.time.seconds();
    next.credits_ship_speed = credits_.credits_ship_speed;
    // The old picture has to be moved out before credits_ is overwritten below, or it would be
    // lost and loaded again.
    next.credits_ship_sprite =
        credits_.credits_ship_sprite ? std::move(credits_.credits_ship_sprite) : load_credits_ship();
    credits_ = std::move(next);
}

void CreditsScreen::credits_frame(bool drawn) {
    // These steps run on undrawn frames too, so skipping a picture slows neither the ship nor the
    // roll.
    drift_stars(ctx_.sky.stars);
    move_credits_ship();
    credits_.credits_offset += ROLL_SPEED;
    if (drawn) draw_credits();
}

void CreditsScreen::draw_credits() const {
    Surface& screen = ctx_.screen;
    fill(screen, CREDITS_BACKGROUND);
    draw_stars(screen, ctx_.sky.stars, ctx_.beat.beat_pulse);
    draw_credits_ship();

    for (const RollLine& roll_line : visible_roll_lines(credits_.credits_text, credits_.credits_offset)) {
        const std::string& line = credits_.credits_text[roll_line.index];
        // The style comes from the stored line and not from the score text that replaces it, so
        // the score is drawn plain.
        const RollStyle& style = style_of(line);
        const std::string text =
            line == SCORE_PLACEHOLDER ? with_thousands_separators(ctx_.run_state.score) + " POINTS" : line;
        // The .* picks the font member named by the style, and the outer * follows the pointer
        // kept there.
        draw_text_centered(screen, *(ctx_.fonts.*style.font), text, style.color, REF_WIDTH / 2,
                           static_cast<int>(roll_line.y));
    }

    if (exit_prompt_visible(credits_.credits_text, credits_.credits_offset,
                            ctx_.time.seconds() - credits_.final_start_time))
        draw_text_centered(screen, *ctx_.fonts.roll_prompt, "Press ESC to Exit", WHITE, REF_WIDTH / 2,
                           REF_HEIGHT / 2);
}

void CreditsScreen::move_credits_ship() {
    credits_.credits_ship_x += credits_.credits_ship_speed;
    credits_.credits_ship_angle += credits_.credits_ship_rotation_speed;
    // The frame that wraps it still shows it at the height it flew at.
    credits_.credits_ship_shown_y = credits_.credits_ship_y;
    // The margin lets the ship leave fully before it jumps: the needle at scale 4 is 264 pixels
    // square, about 187 from centre to corner, well under 300.
    if (credits_.credits_ship_x > REF_WIDTH + SHIP_WRAP_MARGIN) {
        credits_.credits_ship_x = -SHIP_WRAP_MARGIN;
        credits_.credits_ship_y = rand_int(SHIP_MIN_Y, SHIP_MAX_Y);
        credits_.credits_ship_speed = rand_real(SHIP_MIN_SPEED, SHIP_MAX_SPEED);
    }
}

void CreditsScreen::draw_credits_ship() const {
    Surface& screen = ctx_.screen;
    // A ship that cannot be drawn this frame is simply left out; the roll goes on.
    try {
        // Bobs up to 30 pixels either way, one full swing in about 6.3 seconds of clock time,
        // without touching the stored height.
        const double drawn_y = credits_.credits_ship_shown_y + SHIP_BOB * std::sin(ctx_.time.seconds());
        const Surface& sprite = *credits_.credits_ship_sprite;
        const double ship_scale = credits_.credits_ship_scale;
        Surface ship =
            rotate_scaled(sprite, static_cast<int>(sprite.width() * ship_scale),
                          static_cast<int>(sprite.height() * ship_scale), credits_.credits_ship_angle);
        // Fades only this frame's turned copy; the stored sprite keeps its own opacity.
        ship.set_opacity(credits_.credits_ship_alpha);
        const int cx = static_cast<int>(credits_.credits_ship_x);
        const int cy = static_cast<int>(drawn_y);
        // The size is read from the turned picture, which can differ from the sprite's, so that
        // the centre stays on the flight path.
        blit(screen, ship, cx - ship.width() / 2, cy - ship.height() / 2);

        for (int i = 0; i < TRAIL_DOTS; ++i) {
            const double dot_x = credits_.credits_ship_x - TRAIL_SPACING * i;
            // Dots at or beyond the left edge are skipped before a random number is taken for
            // them.
            if (dot_x <= 0) continue;
            const int jitter = rand_int(-TRAIL_JITTER, TRAIL_JITTER);
            // The floor of 1 takes effect only from an eighth dot on, where 20 - 3 * 7 = -1.
            fill_circle(screen, static_cast<int>(dot_x), cy + jitter,
                        std::max(1, TRAIL_RADIUS - TRAIL_SHRINK * i), SHIP_TRAIL_COLOR);
        }
    } catch (const std::exception&) {
    }
}

}  // namespace astravex
