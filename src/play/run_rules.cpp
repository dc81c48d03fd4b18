#include "entities/player.hpp"
#include "platform/log.hpp"
#include "play/controls.hpp"
#include "play/run.hpp"
#include "play/run_state.hpp"

namespace astravex {

namespace {
constexpr int HEALTH_PER_UPGRADE = 25;
constexpr int CHEAT_POINTS = 20000;
}  // namespace

void add_health_upgrade(RunState& run, Player& player) {
    run.bought.health_upgrades += 1;
    player.max_health = BASE_MAX_HEALTH + HEALTH_PER_UPGRADE * run.bought.health_upgrades;
    player.health = player.max_health;
}

void Run::add_points(long long points) { state_.score += points; }

void Run::count_ram() { state_.total_invincible_kills += 1; }

int Run::next_enemy_id() { return ++state_.last_enemy_id; }

void Run::add_cheat_points() {
    add_points(CHEAT_POINTS);
    say("Cheat: Added ", CHEAT_POINTS, " points! Total: ", state_.score);
}

// A purchase the player cannot make (too little money, already owned, an add-on without
// the missiles) is refused without a word.
void Run::buy(const ShopEntry& entry) {
    RunState& run = state_;
    Player& player = ctx_.ship();
    const long long price = shop_price(entry, run);
    const bool missiles_ready = !entry.needs_missiles || run.bought.missiles;
    if (shop_owned(entry, run) || !missiles_ready || run.score < price) return;

    run.score -= price;
    if (entry.owned_flag)
        run.bought.*entry.owned_flag = true;
    else
        add_health_upgrade(run, player);
    if (entry.purchase_message) say(entry.purchase_message);
}

// F1..F7 choose the vector designs 0..6, F8 the sprite; play and the shop word the
// sprite's line differently.
std::optional<int> choose_ship_design(Player& player, int key_index, std::string_view sprite_label) {
    const std::optional<int> design =
        key_index < SHIP_DESIGN_COUNT ? std::optional<int>(key_index) : std::nullopt;
    player.ship_design = design;
    if (design)
        say("Ship Design: ", *design, " - ", ship_design_name(design));
    else
        say("Ship Design: ", sprite_label, " - ", ship_design_name(design));
    return design;
}

}  // namespace astravex
