#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

typedef struct _SDL_Joystick SDL_Joystick;
typedef struct _SDL_GameController SDL_GameController;

namespace astravex {

// The first joystick found at start-up. Every read is guarded: a failing read answers
// nothing and the caller treats it as no input.
class Gamepad {
public:
    // Opens device 0 when at least one joystick is connected.
    static std::unique_ptr<Gamepad> open_first();
    ~Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    std::string name() const;
    int button_count() const;
    std::optional<bool> button(int index) const;
    // Whether any button is held, leaving out the D-pad's buttons when they are read as
    // the hat: they steer, they do not fire.
    bool any_button() const;
    std::optional<double> axis(int index) const;  // -1.0 .. 1.0
    // The D-pad as (x, y), each -1, 0 or 1, with y = 1 meaning up.
    std::optional<std::pair<int, int>> hat(int index) const;

private:
    Gamepad(SDL_Joystick* joystick, SDL_GameController* controller);
    SDL_Joystick* joystick_;
    SDL_GameController* controller_;  // only when the pad has no hat but a mapping
    std::vector<int> dpad_buttons_;   // the joystick buttons the mapping gives the D-pad
};

}  // namespace astravex
