#include "platform/events.hpp"

#include <SDL.h>

#include <set>

#include "platform/keyboard.hpp"

namespace astravex {
namespace {

struct KeyName {
    SDL_Keycode code;
    Key key;
};

constexpr KeyName KEY_TABLE[] = {
    {SDLK_ESCAPE, Key::Escape}, {SDLK_SPACE, Key::Space}, {SDLK_RETURN, Key::Return}, {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},     {SDLK_LEFT, Key::Left},   {SDLK_RIGHT, Key::Right},   {SDLK_w, Key::W},
    {SDLK_a, Key::A},           {SDLK_s, Key::S},         {SDLK_d, Key::D},           {SDLK_F1, Key::F1},
    {SDLK_F2, Key::F2},         {SDLK_F3, Key::F3},       {SDLK_F4, Key::F4},         {SDLK_F5, Key::F5},
    {SDLK_F6, Key::F6},         {SDLK_F7, Key::F7},       {SDLK_F8, Key::F8},         {SDLK_F11, Key::F11},
    {SDLK_0, Key::Num0},        {SDLK_1, Key::Num1},      {SDLK_2, Key::Num2},        {SDLK_3, Key::Num3},
    {SDLK_4, Key::Num4},        {SDLK_5, Key::Num5},      {SDLK_6, Key::Num6},        {SDLK_7, Key::Num7},
    {SDLK_8, Key::Num8},        {SDLK_9, Key::Num9},
};

Key key_from(SDL_Keycode code) {
    for (const auto& entry : KEY_TABLE)
        if (entry.code == code) return entry.key;
    return Key::Other;
}

// The held-key reads of play only need these.
constexpr Key HELD_KEYS[] = {Key::Left, Key::Right, Key::Up, Key::Down, Key::W,
                             Key::A,    Key::S,     Key::D,  Key::Space};

bool test_keys_active = false;
std::set<Key> test_keys;

// A held key makes the platform send further key-downs with a repeat count; the game
// counts presses, so a held key is one press and its repeats never enter the game.
bool is_key_repeat(const SDL_Event& raw) { return raw.type == SDL_KEYDOWN && raw.key.repeat != 0; }

// The game reads its pad through the joystick. A pad also opened as a game controller (to
// find a D-pad it reports as buttons) queues every press, release, stick move and plug twice,
// once more as a controller event, and the screens that act on any event while a button is held
// would then act twice on one press.
bool is_controller_echo(const SDL_Event& raw) {
    return raw.type >= SDL_CONTROLLERAXISMOTION && raw.type < SDL_FINGERDOWN;
}

bool next_raw_event(SDL_Event& raw) {
    while (SDL_PollEvent(&raw)) {
        if (!is_key_repeat(raw) && !is_controller_echo(raw)) return true;
    }
    return false;
}

}  // namespace

bool poll_event(Event& event) {
    SDL_Event raw;
    if (!next_raw_event(raw)) return false;
    event = Event{};
    switch (raw.type) {
        case SDL_QUIT:
            event.type = EventType::Quit;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            event.type = raw.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
            event.key = key_from(raw.key.keysym.sym);
            break;
        case SDL_WINDOWEVENT:
            if (raw.window.event == SDL_WINDOWEVENT_RESIZED) {
                event.type = EventType::WindowResized;
                event.width = raw.window.data1;
                event.height = raw.window.data2;
            }
            break;
        case SDL_USEREVENT:
            event.type = EventType::User;
            event.user_code = raw.user.code;
            break;
        default:
            break;
    }
    return true;
}

bool push_user_event(int code) {
    SDL_Event raw{};
    raw.type = SDL_USEREVENT;
    raw.user.code = code;
    return SDL_PushEvent(&raw) == 1;
}

KeyState read_keys() {
    if (test_keys_active) return KeyState(test_keys);
    std::set<Key> held;
    const Uint8* state = SDL_GetKeyboardState(nullptr);
    if (state == nullptr) return KeyState();
    for (Key key : HELD_KEYS) {
        for (const auto& entry : KEY_TABLE) {
            if (entry.key == key && state[SDL_GetScancodeFromKey(entry.code)]) held.insert(key);
        }
    }
    return KeyState(std::move(held));
}

void set_test_keys(std::initializer_list<Key> keys) { set_test_keys(std::set<Key>(keys)); }

void set_test_keys(const std::set<Key>& keys) {
    test_keys_active = true;
    test_keys = keys;
}

void clear_test_keys() {
    test_keys_active = false;
    test_keys.clear();
}

}  // namespace astravex
