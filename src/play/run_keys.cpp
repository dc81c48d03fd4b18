/*
 * Turns play's input events into shots, ship designs, screen reports and cheats. One key, pressed
 * in a quick chain, toggles the cheat mode; the other cheat keys are looked at only while that
 * mode is on and only after the ordinary play keys. Cheats write straight into the run's state,
 * the ship or the stage clock, while a change of screen is only reported to the shell.
 */
#include <array>

#include "core/constants.hpp"
#include "platform/log.hpp"
#include "play/run.hpp"

namespace astravex {

namespace {

constexpr double CHEAT_CHAIN_SECONDS = 2.0;
constexpr int CHEAT_CHAIN_PRESSES = 3;
constexpr double STAGE_SKIP_FADE_MS = 500;

// Seconds left on the stage clock after each press of the timer cheat, in turn.
struct TimerCheat {
    double remaining;
    const char* message;
};
constexpr std::array<TimerCheat, 3> TIMER_CHEATS{{
    {60, "Cheat: Timer set to 1 minute remaining"},
    {30, "Cheat: Timer set to 30 seconds remaining"},
    {5, "Cheat: Timer set to 5 seconds remaining"},
}};

}  // namespace

// A held button fires too, whatever the key did.
void Run::handle_play_event(const Event& event) {
    Player& ship = ctx_.ship();
    if (event.type == EventType::KeyDown) {
        const Key key = event.key;
        if (key == Key::Space) {
            ship.shoot(state_.bought.fire_bullets);
        } else if (key == Key::Escape) {
            ctx_.shell.report(Outcome::BackToTitle);
        } else if (const int index = design_key_index(key); index >= 0) {
            stage_.announce_design(ship_design_name(choose_ship_design(ship, index, "PNG Sprite")));
        } else if (key == Key::Num1) {
            // Handled whether or not the mode is on, since this key is what turns it on.
            press_cheat_key();
        } else if (cheats_.cheat_mode_active) {
            apply_cheat_key(key);
        }
    }
    if (ctx_.controls.check_gamepad_button_pressed()) ship.shoot(state_.bought.fire_bullets);
}

// Presses at 0, 1.5 and 3 seconds make a chain, because each gap is measured from the previous
// press. While the mode is on, a press that does not complete a chain skips the stage at once; the
// completing one only switches the mode off.
void Run::press_cheat_key() {
    const double now = ctx_.time.seconds();
    // A gap of exactly the chain's length still counts.
    if (now - cheats_.cheat_key_last_press_time > CHEAT_CHAIN_SECONDS) cheats_.cheat_key_press_count = 0;
    cheats_.cheat_key_press_count += 1;
    cheats_.cheat_key_last_press_time = now;

    if (cheats_.cheat_key_press_count >= CHEAT_CHAIN_PRESSES) {
        cheats_.cheat_mode_active = !cheats_.cheat_mode_active;
        cheats_.cheat_key_press_count = 0;
        if (cheats_.cheat_mode_active) {
            ctx_.sound.play_sound(SoundId::Powerup, 1.0);
            say("🎮 CHEAT MODE ACTIVATED!");
        } else {
            ctx_.sound.play_sound(SoundId::MenuBeep, 0.5);
            say("CHEAT MODE DEACTIVATED");
        }
    } else if (cheats_.cheat_mode_active) {
        const int stage = state_.current_stage;
        if (stage < FINAL_STAGE)
            say("Cheat: Skipping from stage ", stage, " to stage completed");
        else
            say("Cheat: Already on final stage! Completing to final sequence...");
        ctx_.shell.report(Outcome::StageSkipped);
        ctx_.music.fade_out_music(STAGE_SKIP_FADE_MS);
    }
}

void Run::apply_cheat_key(Key key) {
    switch (key) {
        case Key::Num0: {
            const TimerCheat& cheat = TIMER_CHEATS[static_cast<size_t>(cheats_.cheat_0_mode)];
            StageClock& clock = stage_.clock();
            // Backdates the start so that remaining() gives the wanted value: for 30 left of 120,
            // the start becomes now - 90.
            clock.game_start_time = ctx_.time.seconds() - (clock.music_duration - cheat.remaining);
            say(cheat.message);
            // Wraps 0, 1, 2, 0, which keeps the index inside the table.
            cheats_.cheat_0_mode = (cheats_.cheat_0_mode + 1) % static_cast<int>(TIMER_CHEATS.size());
            break;
        }
        case Key::Num6:
            add_cheat_points();
            break;
        case Key::Num7:
            add_health_upgrade(state_, ctx_.ship());
            say("Cheat: Health upgrade! Max health: ", ctx_.ship().max_health);
            break;
        case Key::Num8:
            // Sets the purchase flag itself, so the shop then counts the entry as owned.
            state_.bought.auto_fire = true;
            say("Cheat: Auto fire activated!");
            break;
        default:
            break;
    }
}

}  // namespace astravex
