/*
 * Starts the intro from its beginning whenever a world is built.
 */
#include "support/screens/world.hpp"

namespace astravex::testing {

World::World() { screens_.intro.restart(); }

}  // namespace astravex::testing
