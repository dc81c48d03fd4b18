#include "play/hud.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/constants.hpp"
#include "platform/blit.hpp"
#include "platform/log.hpp"
#include "play/run.hpp"
#include "play/stage.hpp"

namespace astravex {

namespace {

constexpr int HUD_RIGHT = REF_WIDTH - 20;
constexpr int HUD_TOP = 20;
constexpr int HUD_GAP = 5;

constexpr double CALM_SECONDS = 30;    // above this the clock is plain white
constexpr double URGENT_SECONDS = 15;  // at or below this it is large and flashes with the beat
constexpr int BREATHING_BASE_SIZE = 30;
constexpr double BREATHING_DEPTH = 0.1;
constexpr double BREATHING_RATE = 0.008;  // per millisecond
static_assert(Fonts::CLOCK_BREATHING_SMALLEST ==
                  static_cast<int>(BREATHING_BASE_SIZE * (1 - BREATHING_DEPTH)) &&
              Fonts::CLOCK_BREATHING_LARGEST ==
                  static_cast<int>(BREATHING_BASE_SIZE * (1 + BREATHING_DEPTH)));
constexpr Color URGENT_FLASH{255, 100, 100};
constexpr double URGENT_FLASH_PULSE = 0.5;

constexpr int CHEAT_GOLD = 215;
constexpr int CHEAT_GLEAM = 40;
constexpr double CHEAT_GLEAM_PERIOD_MS = 500;

struct TimeLook {
    const Font* font;
    Color color;
};

TimeLook time_look(const Context& ctx, double remaining) {
    if (remaining > CALM_SECONDS) return {ctx.fonts.demo_font_small, WHITE};
    if (remaining > URGENT_SECONDS) {
        const double breath =
            1 + BREATHING_DEPTH * std::sin(static_cast<double>(ctx.time.ms()) * BREATHING_RATE);
        const int size = std::clamp(static_cast<int>(BREATHING_BASE_SIZE * breath),
                                    Fonts::CLOCK_BREATHING_SMALLEST, Fonts::CLOCK_BREATHING_LARGEST);
        return {ctx.fonts.clock_breathing[static_cast<size_t>(size - Fonts::CLOCK_BREATHING_SMALLEST)],
                YELLOW};
    }
    const Color color = ctx.beat.beat_pulse > URGENT_FLASH_PULSE ? URGENT_FLASH : RED;
    return {ctx.fonts.clock_urgent, color};
}

// Draws the text with its top-right corner at (HUD_RIGHT, top); answers its bottom edge.
int draw_right_aligned(Surface& screen, const Font* font, const std::string& text, Color color, int top) {
    if (font == nullptr) return top;
    const Surface& shape = font->rendered_shape(text, color.a);
    blit_inked(screen, shape, HUD_RIGHT - shape.width(), top, color, 255);
    return top + shape.height();
}

Color cheat_label_color(const GameTime& time) {
    const double gleam = std::fabs(std::sin(static_cast<double>(time.ms()) / CHEAT_GLEAM_PERIOD_MS));
    return {255, CHEAT_GOLD + static_cast<int>(CHEAT_GLEAM * gleam), 0};
}

}  // namespace

std::string clock_text(double remaining) {
    const int minutes = static_cast<int>(std::floor(remaining / 60));
    const int seconds = static_cast<int>(std::fmod(remaining, 60));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return text;
}

// A frame of play: the stage's backdrop, then the sky's step, then the field and the HUD
// over them; at zero the clock acts after the picture. The backdrop is drawn before the
// sky moves as it always was, so the random draws keep their order.
void Stage::game_frame(bool drawn) {
    const int stage = ctx_.run_state.current_stage;
    if (drawn) draw_stage_background(ctx_.screen, ctx_.sky.backdrops, stage, ctx_.time.seconds());
    move_play_sky(ctx_.sky, stage, ctx_.beat.beat_pulse);
    std::erase_if(field_.celebration_texts, [](const CelebrationText& text) { return text.finished(); });
    if (drawn) draw_game();
    if (stage_clock_.remaining(ctx_.time.seconds()) <= 0) check_stage_clock_expiry();
}

void Stage::draw_game() const {
    Surface& screen = ctx_.screen;
    draw_play_sky(screen, ctx_.sky, ctx_.run_state.current_stage, ctx_.time.seconds(), ctx_.beat.beat_pulse);
    for (const BeatRing& ring : ctx_.beat.beat_effects)
        if (ring.type == "pulse_ring") draw_beat_ring(screen, ring);
    for (const Particle& particle : field_.particles) particle.draw(screen);
    if (field_.player_death_explosion)
        for (const Particle& particle : field_.death_explosion_particles)
            if (particle.age >= 0) particle.draw(screen);
    for (const ExplosionEffect& effect : field_.explosion_effects) effect.draw(screen);
    ctx_.player->draw(screen, ctx_.time.ms());
    for (const Enemy& enemy : field_.enemies) enemy.draw(screen, ctx_.run_state.current_stage);
    if (battle_.boss_battle_active && battle_.boss) battle_.boss->draw(screen);
    for (const PowerUp& power_up : field_.powerups) power_up.draw(screen);
    for (const Missile& missile : field_.missiles) missile.draw(screen);
    for (const CelebrationText& text : field_.celebration_texts) text.draw(screen);
    if (field_.collision_combo_text) field_.collision_combo_text->draw(screen);
    draw_countdown_timer();
}

// At zero the clock ends the stage: with its boss's battle, or at once on a stage without
// one. It also tells a beaten boss's stage apart from one whose battle is still on.
void Stage::check_stage_clock_expiry() {
    const int stage = ctx_.run_state.current_stage;
    const auto entry = battle_.boss_enabled_stages.find(stage);
    const bool has_boss = entry == battle_.boss_enabled_stages.end() || entry->second;
    if (!has_boss) {
        say("Stage ", stage, ": Boss disabled, going directly to stage completed");
        complete_stage_by_clock();
    } else if (!battle_.boss_battle_active && !battle_.boss && !battle_.boss_defeated_this_stage) {
        say("Stage ", stage, ": Boss enabled, starting boss battle");
        start_boss_battle();
    } else if (battle_.boss && battle_.boss->health <= 0) {
        complete_stage_by_clock();
    }
}

void Stage::complete_stage_by_clock() {
    ctx_.shell.report(Outcome::StageCleared);
    battle_.boss_battle_active = false;
    battle_.boss.reset();
    battle_.boss_defeated_this_stage = true;
}

// While the clock stands at zero (the battle and the seconds after it) the HUD is hidden.
void Stage::draw_countdown_timer() const {
    const double remaining = stage_clock_.remaining(ctx_.time.seconds());
    if (remaining <= 0) return;
    Surface& screen = ctx_.screen;
    const Font* tiny = ctx_.fonts.demo_font_tiny;
    const TimeLook look = time_look(ctx_, remaining);
    const int time_bottom = draw_right_aligned(screen, look.font, clock_text(remaining), look.color, HUD_TOP);
    const int score_bottom =
        draw_right_aligned(screen, tiny, std::to_string(ctx_.run_state.score), WHITE, time_bottom + HUD_GAP);
    [[maybe_unused]] const int labels_bottom =
        ctx_.run.cheat_mode() ? draw_right_aligned(screen, tiny, "CHEAT MODE", cheat_label_color(ctx_.time),
                                                   score_bottom + HUD_GAP)
                              : score_bottom;
#ifdef __EMSCRIPTEN__
    draw_right_aligned(screen, tiny, "WEB VERSION (80% SLOWER)", ORANGE, labels_bottom + HUD_GAP);
#endif
}

}  // namespace astravex
