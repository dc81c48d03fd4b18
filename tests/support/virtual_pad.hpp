#pragma once

struct _SDL_Joystick;  // SDL's own, kept out of the tests that include this

namespace astravex::testing {

// A virtual gamepad (SDL's virtual joystick) whose buttons, stick and D-pad a test sets.
class VirtualPad {
public:
    // A pad of the controller family; without a hat its D-pad is reported as buttons.
    explicit VirtualPad(int hats = 1);
    ~VirtualPad();
    void set_button(int index, bool held);
    void set_axis(int index, double value);  // -1.0 .. 1.0
    void set_hat(int x, int y);              // y = 1 is up

private:
    int device_index_ = -1;
    _SDL_Joystick* joystick_ = nullptr;
};

}  // namespace astravex::testing
