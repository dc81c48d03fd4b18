#include "astravex/entities/assets.hpp"

#include <filesystem>
#include <system_error>

#include "core/assets.hpp"

namespace astravex::entities {

std::string resource_path(const std::string& relative_path) {
    std::error_code ec;
    const auto cwd = std::filesystem::current_path(ec);
    return resolve_asset_path(relative_path, false, "", ec ? "." : cwd.string());
}

}  // namespace astravex::entities
