#pragma once
#include <string>

namespace astravex::entities {

// The boss module's own asset look-up: the desktop rule in every build, so an installed
// copy finds its boss pictures in its data folder and the web build in its working
// directory.
std::string resource_path(const std::string& relative_path);

}  // namespace astravex::entities
