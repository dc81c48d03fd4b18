/*
 * Opens the first joystick and answers polled reads of its buttons, axes and D-pad. Reads go
 * through the joystick handle; a second, game controller handle on the same device is opened only
 * when the pad reports no hat. The constructor then notes which joystick buttons form the D-pad,
 * so that hat() can present them as hat 0 while any_button() passes over them.
 */
#include "platform/gamepad.hpp"

#include <SDL.h>

#include <algorithm>

namespace astravex {

std::unique_ptr<Gamepad> Gamepad::open_first() {
    SDL_JoystickUpdate();
    if (SDL_NumJoysticks() < 1) return nullptr;
    SDL_Joystick* joystick = SDL_JoystickOpen(0);
    if (joystick == nullptr) return nullptr;
    SDL_GameController* controller = nullptr;
    // Pads of the controller family may report their D-pad as buttons, not as a hat;
    // their mapping still knows which buttons they are.
    if (SDL_JoystickNumHats(joystick) < 1 && SDL_IsGameController(0)) controller = SDL_GameControllerOpen(0);
    return std::unique_ptr<Gamepad>(new Gamepad(joystick, controller));
}

Gamepad::Gamepad(SDL_Joystick* joystick, SDL_GameController* controller)
    : joystick_(joystick), controller_(controller) {
    // Without a mapping the list stays empty, and any_button() counts every button.
    if (controller_ == nullptr) return;
    for (auto direction : {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                           SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}) {
        const SDL_GameControllerButtonBind bind = SDL_GameControllerGetBindForButton(controller_, direction);
        // A direction may also be bound to an axis or a hat; only a button binding carries a
        // number that any_button() can compare with its joystick indices.
        if (bind.bindType == SDL_CONTROLLER_BINDTYPE_BUTTON) dpad_buttons_.push_back(bind.value.button);
    }
}

Gamepad::~Gamepad() {
    if (controller_ != nullptr) SDL_GameControllerClose(controller_);
    // Quitting the joystick subsystem already closes its joysticks, so after that the handle must
    // not be touched.
    if (joystick_ != nullptr && SDL_WasInit(SDL_INIT_JOYSTICK)) SDL_JoystickClose(joystick_);
}

std::string Gamepad::name() const {
    const char* name = SDL_JoystickName(joystick_);
    return name != nullptr ? name : "Unknown";
}

int Gamepad::button_count() const { return SDL_JoystickNumButtons(joystick_); }

std::optional<bool> Gamepad::button(int index) const {
    if (!SDL_JoystickGetAttached(joystick_) || index < 0 || index >= button_count()) return {};
    return SDL_JoystickGetButton(joystick_, index) != 0;
}

bool Gamepad::any_button() const {
    const int count = button_count();
    for (int i = 0; i < count; ++i) {
        const bool steers = std::find(dpad_buttons_.begin(), dpad_buttons_.end(), i) != dpad_buttons_.end();
        // A button that gives no answer, as when the pad is unplugged during the loop, counts as
        // not held.
        if (!steers && button(i).value_or(false)) return true;
    }
    return false;
}

std::optional<double> Gamepad::axis(int index) const {
    if (!SDL_JoystickGetAttached(joystick_) || index < 0 || index >= SDL_JoystickNumAxes(joystick_))
        return {};
    const Sint16 raw = SDL_JoystickGetAxis(joystick_, index);
    // The raw range is lopsided, so each side has its own divisor: -32768 gives exactly -1.0 and
    // 32767 exactly 1.0.
    return raw < 0 ? raw / 32768.0 : raw / 32767.0;
}

std::optional<std::pair<int, int>> Gamepad::hat(int index) const {
    if (!SDL_JoystickGetAttached(joystick_)) return {};
    if (index >= 0 && index < SDL_JoystickNumHats(joystick_)) {
        const Uint8 v = SDL_JoystickGetHat(joystick_, index);
        // The hat is a bit mask, so a diagonal sets both values: right and up together give (1,
        // 1).
        const int x = (v & SDL_HAT_RIGHT) ? 1 : ((v & SDL_HAT_LEFT) ? -1 : 0);
        const int y = (v & SDL_HAT_UP) ? 1 : ((v & SDL_HAT_DOWN) ? -1 : 0);
        return std::make_pair(x, y);
    }
    if (controller_ != nullptr && index == 0) {
        auto held = [this](SDL_GameControllerButton b) {
            return SDL_GameControllerGetButton(controller_, b) != 0;
        };
        const int x = held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)  ? 1
                      : held(SDL_CONTROLLER_BUTTON_DPAD_LEFT) ? -1
                                                              : 0;
        const int y = held(SDL_CONTROLLER_BUTTON_DPAD_UP)     ? 1
                      : held(SDL_CONTROLLER_BUTTON_DPAD_DOWN) ? -1
                                                              : 0;
        return std::make_pair(x, y);
    }
    return {};
}

}  // namespace astravex
