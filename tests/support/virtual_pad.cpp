/*
 * Drives a virtual SDL joystick. Each setter writes one control, then updates SDL's joysticks,
 * because the written value reaches readers and the event queue at that update.
 */
#include "support/virtual_pad.hpp"

#include <SDL.h>

#include <stdexcept>

namespace astravex::testing {

VirtualPad::VirtualPad(int hats) {
    device_index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, hats);
    if (device_index_ < 0) throw std::runtime_error(SDL_GetError());
    joystick_ = SDL_JoystickOpen(device_index_);
}

VirtualPad::~VirtualPad() {
    // Closed before detaching, while the device still exists.
    if (joystick_ != nullptr) SDL_JoystickClose(joystick_);
    if (device_index_ >= 0) SDL_JoystickDetachVirtual(device_index_);
}

void VirtualPad::set_button(int index, bool held) {
    SDL_JoystickSetVirtualButton(joystick_, index, held ? 1 : 0);
    SDL_JoystickUpdate();
}

void VirtualPad::set_axis(int index, double value) {
    // Sint16 is lopsided: -1.0 becomes -32768 but 1.0 must stop at 32767.
    SDL_JoystickSetVirtualAxis(joystick_, index,
                               static_cast<Sint16>(value < 0 ? value * 32768 : value * 32767));
    SDL_JoystickUpdate();
}

void VirtualPad::set_hat(int x, int y) {
    // The directions are bits, so x = 1 with y = 1 gives the right-up diagonal.
    Uint8 v = SDL_HAT_CENTERED;
    if (x > 0) v |= SDL_HAT_RIGHT;
    if (x < 0) v |= SDL_HAT_LEFT;
    if (y > 0) v |= SDL_HAT_UP;
    if (y < 0) v |= SDL_HAT_DOWN;
    SDL_JoystickSetVirtualHat(joystick_, 0, v);
    SDL_JoystickUpdate();
}

}  // namespace astravex::testing
