#pragma once
#include <array>

#include "play/run_state.hpp"

namespace astravex {

// The run's price list: one upgrade the shop sells. Every entry but the health upgrade is bought once per run
// and then shows its owned label; the health upgrade gets dearer with each purchase.
struct ShopEntry {
    const char* label;
    long long base_price;
    long long price_step;          // added per health upgrade already bought
    bool Purchases::*owned_flag;   // none: never owned
    const char* owned_label;       // none: the label followed by " - OWNED"
    bool needs_missiles;           // the missile add-ons are sold and shown only after the missiles
    const char* purchase_message;  // none: the purchase prints nothing
};

constexpr int SHOP_LEAVE_ENTRY = 8;

inline constexpr std::array<ShopEntry, SHOP_LEAVE_ENTRY> SHOP_ENTRIES{{
    {"MAX HEALTH +25", 500, 250, nullptr, nullptr, false, nullptr},
    {"AUTO FIRE", 1500, 0, &Purchases::auto_fire, nullptr, false, nullptr},
    {"SPREAD SHOT", 5000, 0, &Purchases::spread_shot, nullptr, false, nullptr},
    {"HOMING MISSILES", 15000, 0, &Purchases::missiles, nullptr, false, nullptr},
    {"TOP MISSILE", 8000, 0, &Purchases::top_missile, nullptr, true, nullptr},
    {"BOTTOM MISSILE", 8000, 0, &Purchases::bottom_missile, nullptr, true, nullptr},
    {"FIRE BULLETS +20% DMG", 60000, 0, &Purchases::fire_bullets, "FIRE BULLETS - OWNED", false,
     "Fire bullets upgrade purchased! +20% damage and fire effect!"},
    {"UNLOCK STAGE 6 - COSMIC APOCALYPSE", 100000, 0, &Purchases::stage6, "STAGE 6 - UNLOCKED", false,
     "Stage 6 unlocked! Cosmic Apocalypse is now available!"},
}};

// The cursor's stops: every entry, then leaving the shop.
constexpr int SHOP_OPTION_COUNT = static_cast<int>(SHOP_ENTRIES.size()) + 1;

long long shop_price(const ShopEntry& entry, const RunState& run);
bool shop_owned(const ShopEntry& entry, const RunState& run);
bool shop_shown(const ShopEntry& entry, const RunState& run);

}  // namespace astravex
