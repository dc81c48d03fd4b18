#include "core/assets.hpp"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace astravex {
namespace fs = std::filesystem;

namespace {

constexpr const char* WEB_ASSET_FOLDER = "/data/data/astravexweb/assets/";

std::string executable_dir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

// A working folder deleted under the game still gives a path; the loader reports the file missing.
std::string working_dir() {
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    return ec ? "." : cwd.string();
}

}  // namespace

std::string resolve_asset_path(const std::string& relative_path, bool web_build,
                               const std::string& executable_dir, const std::string& working_dir) {
    if (web_build) {
        std::string path = relative_path;
        const std::string mp3 = ".mp3";
        if (path.size() >= mp3.size() && path.compare(path.size() - mp3.size(), mp3.size(), mp3) == 0)
            path.replace(path.size() - mp3.size(), mp3.size(), ".ogg");
        return WEB_ASSET_FOLDER + path;
    }
    // An installed copy keeps its data in share/astravex beside the executable's bin.
    if (!executable_dir.empty()) {
        const fs::path installed = fs::path(executable_dir).parent_path() / "share" / "astravex";
        std::error_code ec;
        if (fs::is_directory(installed / "assets", ec)) return (installed / relative_path).string();
    }
    return (fs::path(working_dir) / relative_path).string();
}

std::string resource_path(const std::string& relative_path) {
#ifdef __EMSCRIPTEN__
    constexpr bool web_build = true;
#else
    constexpr bool web_build = false;
#endif
    return resolve_asset_path(relative_path, web_build, executable_dir(), working_dir());
}

std::string desktop_resource_path(const std::string& relative_path) {
    return resolve_asset_path(relative_path, false, executable_dir(), working_dir());
}

}  // namespace astravex
