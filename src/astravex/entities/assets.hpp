#pragma once
#include <string>

namespace astravex::entities {

// The boss module's own asset look-up: always relative to the current working directory,
// in every build.
std::string resource_path(const std::string& relative_path);

}  // namespace astravex::entities
