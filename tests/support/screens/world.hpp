#pragma once
#include "screens/session.hpp"
#include "support/play/world.hpp"

namespace astravex::testing {

// The game's whole session, the screens outside play with it.
using World = WorldOf<Session>;
using WorldTest = WorldTestOf<World>;

// Puts the shop's cursor on an entry, as that many presses of Down would.
inline void point_at(ShopScreen& shop, int option) { shop.move_shop_cursor(option - shop.cursor()); }

}  // namespace astravex::testing
