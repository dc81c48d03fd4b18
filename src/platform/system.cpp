#include "platform/system.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdlib>

#include "core/assets.hpp"
#include "platform/font.hpp"
#include "platform/log.hpp"

namespace astravex {
namespace {
bool audio_is_open = false;
}

std::string program_folder() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) return {};
    std::string folder(base);
    SDL_free(base);
    // SDL ends the folder with a separator; the asset look-up goes one folder up from it, so
    // it is dropped, except from a root ("/", "C:\\"), which has no other name.
    const bool root = folder.size() <= 1 || folder[folder.size() - 2] == ':';
    if (!root && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return folder;
}

bool init_platform(bool headless, std::string* error) {
    set_program_folder(program_folder());
    // Joystick state must keep arriving when the window has no focus (and under the
    // dummy video driver of the tests, which never has any).
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
#ifdef _WIN32
    // On a display scaled above 100 % Windows would stretch the finished picture and blur it;
    // aware of each monitor's scale, the game gets the real pixels and scales its canvas itself.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
#endif
    if (headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        if (error != nullptr) *error = SDL_GetError();
        return false;
    }
    // With no screen to show on, SDL falls back to drivers that draw nowhere; a player
    // would get a game running invisibly, so that counts as having no display.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (!headless && (driver == "offscreen" || driver == "dummy")) {
        if (error != nullptr) *error = "the only video driver left (\"" + driver + "\") shows nothing";
        SDL_Quit();
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0)
        say("Could not start joystick support: ", SDL_GetError());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) say("Could not start audio: ", SDL_GetError());
    if (TTF_WasInit() == 0 && TTF_Init() != 0) say("Could not start font rendering: ", TTF_GetError());
    return true;
}

bool open_audio() {
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 512) != 0) {
        say("[SOUND] No se pudo abrir el dispositivo de audio: ", Mix_GetError(),
            " (el juego sigue sin sonido)");
        audio_is_open = false;
        return false;
    }
    audio_is_open = true;
    return true;
}

bool audio_open() { return audio_is_open; }

void shutdown_platform() {
    if (audio_is_open) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        audio_is_open = false;
    }
    close_all_fonts();
    if (TTF_WasInit() != 0) TTF_Quit();
    SDL_Quit();
}

void shutdown_and_exit(int status) {
    std::fflush(stdout);
    shutdown_platform();
    std::_Exit(status);
}

}  // namespace astravex
