#pragma once

namespace astravex {

// The keys the game tells apart; every other key is Key::Other. Digits are those of the
// main keyboard row, not the numeric keypad.
enum class Key {
    Other,
    Escape,
    Space,
    Return,
    Up,
    Down,
    Left,
    Right,
    W,
    A,
    S,
    D,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F11,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
};

enum class EventType { Other, Quit, KeyDown, KeyUp, WindowResized, User };

// One input or timer event, translated from the platform's queue.
struct Event {
    EventType type = EventType::Other;
    Key key = Key::Other;  // KeyDown / KeyUp
    int user_code = 0;     // User: the game's own timer number
    int width = 0;         // WindowResized
    int height = 0;
};

// Takes the next pending event; false when the queue is empty.
bool poll_event(Event& event);

// Pushes one of the game's numbered user events into the queue; false when it was refused.
bool push_user_event(int code);

}  // namespace astravex
