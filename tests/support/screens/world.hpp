#pragma once
#include "screens/session.hpp"
#include "support/play/world.hpp"

namespace astravex::testing {

// The game's whole session, the screens outside play with it.
using World = WorldOf<Session>;
using WorldTest = WorldTestOf<World>;

}  // namespace astravex::testing
