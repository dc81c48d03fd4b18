#pragma once
#include <string>

namespace astravex {

// The path to open for an asset given relative to the game folder ("assets/...").
std::string resource_path(const std::string& relative_path);
// The desktop half of that rule alone, with this program's folder and working directory:
// the boss module looks its pictures up this way in every build.
std::string desktop_resource_path(const std::string& relative_path);
// The rule behind both, for both builds: the web build looks in its own folder with ".ogg"
// music; the desktop build in the installed data folder beside the executable's bin when
// that folder holds assets/, else in the current working directory.
std::string resolve_asset_path(const std::string& relative_path, bool web_build,
                               const std::string& executable_dir, const std::string& working_dir);

}  // namespace astravex
