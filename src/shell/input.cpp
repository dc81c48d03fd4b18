/*
 * Turns key presses and gamepad readings into actions: shots, the way back to the intro, ship
 * designs, cheats and menu moves. handle_game_events passes a key press down one chain of tests,
 * so a key does at most one thing. The 1 key goes to press_cheat_key, whose count of quick presses
 * flips cheat_mode_active, and that flag opens apply_cheat_key. The gamepad readers answer neutral
 * values when there is no gamepad, and handle_gamepad_navigation builds on them, keeping its
 * cooldown from one call to the next.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/log.hpp"
#include "shell/game.hpp"

namespace astravex {

namespace {

// The gap allowed between one press and the next, not the length of the whole chain: three presses
// may span up to 4 seconds.
constexpr double CHEAT_CHAIN_SECONDS = 2.0;
constexpr int CHEAT_CHAIN_PRESSES = 3;
constexpr double STAGE_SKIP_FADE_MS = 500;
constexpr int CHEAT_POINTS = 20000;
constexpr int NAVIGATION_COOLDOWN_FRAMES = 15;
constexpr int DESIGN_NAME_RISE = 20;
constexpr int FINAL_STAGE = 6;

// Seconds left on the stage clock after each press of the timer cheat, in turn.
struct TimerCheat {
    double remaining;
    const char* message;
};
// cheat_0_mode walks this table in order and wraps by its size, so a new entry joins the cycle
// without other changes.
constexpr std::array<TimerCheat, 3> TIMER_CHEATS{{
    {60, "Cheat: Timer set to 1 minute remaining"},
    {30, "Cheat: Timer set to 30 seconds remaining"},
    {5, "Cheat: Timer set to 5 seconds remaining"},
}};

}  // namespace

// Answers the key's place in the table, F1 as 0 up to F8 as 7, and -1 for other keys. Play and the
// shop both test for an index of at least 0 before they use it.
int design_key_index(Key key) {
    static constexpr std::array<Key, 8> DESIGN_KEYS{Key::F1, Key::F2, Key::F3, Key::F4,
                                                     Key::F5, Key::F6, Key::F7, Key::F8};
    const auto* found = std::find(DESIGN_KEYS.begin(), DESIGN_KEYS.end(), key);
    return found == DESIGN_KEYS.end() ? -1 : static_cast<int>(found - DESIGN_KEYS.begin());
}

// F1..F7 choose the vector designs 0..6, F8 the sprite; play and the shop word the
// sprite's line differently.
std::optional<int> Game::choose_ship_design(int key_index, std::string_view sprite_label) {
    // No value stands for the sprite. The caller must have sorted out -1 before, since it is below
    // SHIP_DESIGN_COUNT and would be stored as a design.
    const std::optional<int> design =
        key_index < SHIP_DESIGN_COUNT ? std::optional<int>(key_index) : std::nullopt;
    player->ship_design = design;
    if (design)
        say("Ship Design: ", *design, " - ", ship_design_name(design));
    else
        say("Ship Design: ", sprite_label, " - ", ship_design_name(design));
    return design;
}

// The order of the tests matters: 1 is counted even while cheat mode is off, because that is how
// it gets turned on, and the remaining keys reach the cheats only while it is on.
void Game::handle_game_events(const Event& event) {
    if (event.type == EventType::KeyDown) {
        const Key key = event.key;
        if (key == Key::Space) {
            player->shoot(run_state.damage_upgrade);
        } else if (key == Key::Escape) {
            state = ScreenState::Intro;
            // The intro and its first phase share one clock reading, so both count from the same
            // moment.
            intro.intro_start_time = now_seconds();
            intro.intro_phase = 1;
            intro.intro_phase_start_time = intro.intro_start_time;
        } else if (const int index = design_key_index(key); index >= 0) {
            const std::optional<int> design = choose_ship_design(index, "PNG Sprite");
            field.celebration_texts.emplace_back(player->x + player->width / 2, player->y - DESIGN_NAME_RISE,
                                                 ship_design_name(design));
        } else if (key == Key::Num1) {
            press_cheat_key();
        } else if (cheat_mode_active) {
            apply_cheat_key(key);
        }
    }
    // The button's state is asked of the gamepad, not read from the event, so this stands outside
    // the key test.
    if (check_gamepad_button_pressed()) player->shoot(run_state.damage_upgrade);
}

// The third press of a chain flips cheat mode; while the mode is on, the first and second press
// skip the stage instead. From cheat mode off, presses at 0.0, 1.5 and 3.0 seconds count 1, 2, 3
// and turn it on; one more at 3.5 counts as 1 of a new chain and completes the stage.
void Game::press_cheat_key() {
    const double now = now_seconds();
    // A gap of exactly the chain's length still counts.
    if (now - cheat_key_last_press_time > CHEAT_CHAIN_SECONDS) cheat_key_press_count = 0;
    cheat_key_press_count += 1;
    cheat_key_last_press_time = now;

    if (cheat_key_press_count >= CHEAT_CHAIN_PRESSES) {
        cheat_mode_active = !cheat_mode_active;
        // Without this the next quick press would count as 4 and flip the mode straight back.
        cheat_key_press_count = 0;
        if (cheat_mode_active) {
            sound_manager.play_sound("powerup", 1.0);
            say("🎮 CHEAT MODE ACTIVATED!");
        } else {
            sound_manager.play_sound("menu_beep", 0.5);
            say("CHEAT MODE DEACTIVATED");
        }
    } else if (cheat_mode_active) {
        if (run_state.current_stage < FINAL_STAGE)
            say("Cheat: Skipping from stage ", run_state.current_stage, " to stage completed");
        else
            say("Cheat: Already on final stage! Completing to final sequence...");
        // The final stage differs only in the words above; the screen changes and the music fades
        // either way.
        state = ScreenState::StageCompleted;
        sound_manager.fade_out_music(STAGE_SKIP_FADE_MS);
    }
}

void Game::apply_cheat_key(Key key) {
    switch (key) {
        case Key::Num0: {
            // The modulo below keeps cheat_0_mode within 0..2, so the index stays inside the
            // table.
            const TimerCheat& cheat = TIMER_CHEATS[static_cast<size_t>(cheat_0_mode)];
            // The clock has no field for time left, so its start is moved back instead. With a
            // track of 200 seconds and 60 to remain, the start becomes 140 seconds ago.
            stage_clock.game_start_time = now_seconds() - (stage_clock.music_duration - cheat.remaining);
            say(cheat.message);
            cheat_0_mode = (cheat_0_mode + 1) % static_cast<int>(TIMER_CHEATS.size());
            break;
        }
        case Key::Num6:
            add_cheat_points();
            break;
        case Key::Num7:
            add_health_upgrade();
            say("Cheat: Health upgrade! Max health: ", player->max_health);
            break;
        case Key::Num8:
            run_state.auto_fire_upgrade = true;
            say("Cheat: Auto fire activated!");
            break;
        default:
            break;
    }
}

void Game::add_cheat_points() {
    player->score += CHEAT_POINTS;
    // The amount is spelled out in the text, so it must change together with CHEAT_POINTS.
    say("Cheat: Added 20000 points! Total: ", player->score);
}

// A deflection up to and including the dead zone reads as 0, as does an axis without a value.
// Beyond it the raw value comes back unscaled: with a zone of 0.3, 0.3 gives 0 and 0.31 gives
// 0.31.
double Game::check_gamepad_axis(int axis_index) const {
    if (!gamepad) return 0.0;
    const auto value = gamepad->axis(axis_index);
    if (!value || std::fabs(*value) <= gamepad_axis_deadzone) return 0.0;
    return *value;
}

std::pair<int, int> Game::check_gamepad_hat(int hat_index) const {
    if (!gamepad) return {0, 0};
    return gamepad->hat(hat_index).value_or(std::make_pair(0, 0));
}

bool Game::check_gamepad_button_pressed() const { return gamepad && gamepad->any_button(); }

// Gives at most one direction a call, then rests so that a held stick moves in steps. The cooldown
// counts calls of this method: a direction held from call 1 acts again on call 16, when the 15 has
// run down to 0.
Game::Navigation Game::handle_gamepad_navigation() {
    Navigation nav;
    if (!gamepad) return nav;
    if (gamepad_nav_cooldown > 0) gamepad_nav_cooldown -= 1;
    if (gamepad_nav_cooldown <= 0) {
        const auto [hat_x, hat_y] = check_gamepad_hat(0);
        const double stick_x = check_gamepad_axis(0);
        const double stick_y = check_gamepad_axis(1);
        const double threshold = gamepad_axis_deadzone;
        // Vertical wins over horizontal on a diagonal. The hat and the stick have opposite signs
        // for up: 1 on the hat, negative on the stick.
        if (hat_y == 1 || stick_y < -threshold)
            nav.up = true;
        else if (hat_y == -1 || stick_y > threshold)
            nav.down = true;
        else if (hat_x == -1 || stick_x < -threshold)
            nav.left = true;
        else if (hat_x == 1 || stick_x > threshold)
            nav.right = true;
        if (nav.up || nav.down || nav.left || nav.right) gamepad_nav_cooldown = NAVIGATION_COOLDOWN_FRAMES;
    }
    // Read outside the cooldown, so a button answers even while the directions rest.
    nav.action = check_gamepad_button_pressed();
    return nav;
}

}  // namespace astravex
