#pragma once
// The start and the end every picture viewer shares: the output folder from the first
// argument, the headless platform, the manual clock and a fixed seed, so that two runs
// draw the same pictures and a changed picture means a changed drawing.
#include <SDL_image.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/clock.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/surface.hpp"
#include "platform/system.hpp"
#include "platform/transform.hpp"

namespace astravex::gallery {

constexpr unsigned GALLERY_SEED = 7;

// The folder to write into, or nothing when the platform cannot start (already said).
inline std::optional<std::filesystem::path> open(int argc, char** argv) {
    const std::filesystem::path out = argc > 1 ? argv[1] : "gallery";
    std::filesystem::create_directories(out);
    std::string error;
    if (!init_platform(true, &error)) {
        say("Could not start the platform: ", error);
        return std::nullopt;
    }
    use_manual_clock(0);
    seed_random(GALLERY_SEED);
    return out;
}

inline void write_png(const Surface& picture, const std::filesystem::path& file) {
    if (IMG_SavePNG(picture.sdl(), file.string().c_str()) != 0)
        say("Could not save ", file.string(), ": ", IMG_GetError());
    else
        say("Saved ", file.string());
}

// Small sheets are saved blown up, pixel for pixel, so the details can be judged by eye.
inline void save_png(const Surface& picture, const std::filesystem::path& file, int magnify = 1) {
    if (magnify == 1) return write_png(picture, file);
    write_png(scale(picture, picture.width() * magnify, picture.height() * magnify), file);
}

}  // namespace astravex::gallery
