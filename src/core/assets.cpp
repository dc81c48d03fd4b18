#include "core/assets.hpp"

#include <filesystem>
#include <system_error>
#include <utility>

namespace astravex {
namespace fs = std::filesystem;

namespace {

constexpr const char* WEB_ASSET_FOLDER = "/data/data/astravexweb/assets/";

std::string& told_program_folder() {
    static std::string folder;
    return folder;
}

// Paths travel as UTF-8 strings; a plain std::string would be read in the system's code page on
// Windows, which loses any folder name outside it.
fs::path utf8_path(const std::string& text) { return fs::path(std::u8string(text.begin(), text.end())); }
std::string utf8_text(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// A working folder deleted under the game still gives a path; the loader reports the file missing.
std::string working_dir() {
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    return ec ? "." : utf8_text(cwd);
}

}  // namespace

void set_program_folder(std::string folder) { told_program_folder() = std::move(folder); }

std::string resolve_asset_path(const std::string& relative_path, bool web_build,
                               const std::string& executable_dir, const std::string& working_dir) {
    if (web_build) {
        std::string path = relative_path;
        const std::string mp3 = ".mp3";
        if (path.size() >= mp3.size() && path.compare(path.size() - mp3.size(), mp3.size(), mp3) == 0)
            path.replace(path.size() - mp3.size(), mp3.size(), ".ogg");
        return WEB_ASSET_FOLDER + path;
    }
    if (!executable_dir.empty()) {
        const fs::path program = utf8_path(executable_dir);
        // An installed Linux copy keeps its data in share/astravex beside the executable's bin;
        // a Windows copy, unpacked or installed, keeps it beside the executable.
        for (const fs::path& data : {program.parent_path() / "share" / "astravex", program}) {
            std::error_code ec;
            if (fs::is_directory(data / "assets", ec)) return utf8_text(data / relative_path);
        }
    }
    return utf8_text(utf8_path(working_dir) / relative_path);
}

std::string resource_path(const std::string& relative_path) {
#ifdef __EMSCRIPTEN__
    constexpr bool web_build = true;
#else
    constexpr bool web_build = false;
#endif
    return resolve_asset_path(relative_path, web_build, told_program_folder(), working_dir());
}

std::string desktop_resource_path(const std::string& relative_path) {
    return resolve_asset_path(relative_path, false, told_program_folder(), working_dir());
}

}  // namespace astravex
