/*
 * Runs the upgrade shop: moves the cursor, sells the entry under it and leaves for play or the
 * stage screen. Keyboard and gamepad end in the same methods, move_shop_cursor and
 * process_shop_selection, and the player's score serves as the money. What an entry costs, needs
 * and sets comes from SHOP_ENTRIES, while leaving is an option of its own placed after the
 * purchases.
 */
#include "platform/log.hpp"
#include "screens/shop_entries.hpp"
#include "shell/game.hpp"

namespace astravex {

namespace {
constexpr int BASE_MAX_HEALTH = 100;
constexpr int HEALTH_PER_UPGRADE = 25;
constexpr int LOUD_MUSIC_STAGE = 5;
constexpr double LOUD_STAGE_VOLUME = 0.39;
constexpr double STAGE_VOLUME = 0.3;
}  // namespace

void Game::handle_shop_events(const Event& event) {
    if (event.type == EventType::KeyDown) {
        const Key key = event.key;
        if (key == Key::Up) {
            move_shop_cursor(-1);
        } else if (key == Key::Down) {
            move_shop_cursor(1);
        } else if (key == Key::Space) {
            process_shop_selection(run_state.shop_selected_option);
        } else if (const int index = design_key_index(key); index >= 0) {
            // The returned design is dropped here; play uses it to show the name beside the ship.
            choose_ship_design(index, "PNG");
        } else if (key == Key::Num9 && cheat_mode_active) {
            add_cheat_points();
        } else if (key == Key::Escape || key == Key::Return) {
            leave_shop(true);
        }
    }
    if (!gamepad) return;
    const Navigation nav = handle_gamepad_navigation();
    if (nav.up) move_shop_cursor(-1);
    if (nav.down) move_shop_cursor(1);
    // Comes after the moves, so a button pressed together with a direction picks the entry the
    // cursor has just reached.
    if (check_gamepad_button_pressed()) process_shop_selection(run_state.shop_selected_option);
}

// The cursor wraps around the entries in both directions.
void Game::move_shop_cursor(int step) {
    const int count = run_state.shop_option_count;
    // The remainder of a negative number is negative in C++, hence the added count. With 5
    // entries, up from 0 gives (-1 + 5) % 5 = 4, and down from 4 gives 0. The count must not be
    // zero.
    run_state.shop_selected_option = ((run_state.shop_selected_option + step) % count + count) % count;
}

// A purchase the player cannot make (too little money, already owned, an add-on without
// the missiles) is refused without a word.
void Game::process_shop_selection(int option) {
    if (option == SHOP_LEAVE_ENTRY) {
        leave_shop(false);
        return;
    }
    // The leave entry's number is also the end of the purchases, so this keeps the table index in
    // range.
    if (option < 0 || option >= SHOP_LEAVE_ENTRY) return;
    const ShopEntry& entry = SHOP_ENTRIES[option];
    const long long price = shop_price(entry, run_state);
    const bool missiles_ready = !entry.needs_missiles || run_state.missile_upgrade;
    // A score equal to the price is enough and leaves 0.
    if (shop_owned(entry, run_state) || !missiles_ready || player->score < price) return;

    player->score -= price;
    // owned_flag points to a member of RunState. An entry without one is taken as the health
    // upgrade, which is counted, not flagged, so a new kind of entry needs a flag or a branch
    // here.
    if (entry.owned_flag)
        run_state.*entry.owned_flag = true;
    else
        add_health_upgrade();
    if (entry.purchase_message) say(entry.purchase_message);
}

// Each health upgrade raises the ceiling and refills the ship to it.
void Game::add_health_upgrade() {
    run_state.max_health_upgrades += 1;
    // Worked out from the count and not added to the old ceiling: two upgrades give 100 + 25 * 2 =
    // 150.
    player->max_health = BASE_MAX_HEALTH + HEALTH_PER_UPGRADE * run_state.max_health_upgrades;
    player->health = player->max_health;
}

void Game::leave_shop(bool by_key) {
    const bool back_to_play = run_state.using_continue;
    if (back_to_play) {
        state = ScreenState::Playing;
        run_state.using_continue = false;
    } else {
        state = ScreenState::StageScreen;
        run_state.stage_screen_start_time = now_seconds();
    }
    // After a continue current_stage is the stage that was interrupted, so this brings its own
    // track back.
    sound_manager.load_background_music(run_state.current_stage);
    sound_manager.start_background_music_file(run_state.current_stage == LOUD_MUSIC_STAGE ? LOUD_STAGE_VOLUME
                                                                                          : STAGE_VOLUME);
    if (back_to_play)
        say(by_key ? "Returning to game after continue and shop visit (ESC/ENTER)"
                   : "Returning to game after continue and shop visit");
}

}  // namespace astravex
