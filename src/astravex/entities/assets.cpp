/*
 * Resolves the boss module's asset paths through the shared desktop look-up.
 */
#include "astravex/entities/assets.hpp"

#include "core/assets.hpp"

namespace astravex::entities {

std::string resource_path(const std::string& relative_path) { return desktop_resource_path(relative_path); }

}  // namespace astravex::entities
