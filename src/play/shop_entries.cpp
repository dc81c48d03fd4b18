/*
 * Answers what an entry costs and whether it is owned or shown, without changing the run.
 */
#include "play/shop_entries.hpp"

namespace astravex {

long long shop_price(const ShopEntry& entry, const RunState& run) {
    // After two health upgrades: 500 + 250 * 2 = 1000.
    return entry.base_price + entry.price_step * run.bought.health_upgrades;
}

bool shop_owned(const ShopEntry& entry, const RunState& run) {
    return entry.owned_flag != nullptr && run.bought.*entry.owned_flag;
}

bool shop_shown(const ShopEntry& entry, const RunState& run) {
    return !entry.needs_missiles || run.bought.missiles;
}

}  // namespace astravex
