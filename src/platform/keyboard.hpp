#pragma once
#include <initializer_list>
#include <set>

#include "platform/events.hpp"

namespace astravex {

// Which keys are held at this moment. Pushed events never reach the platform's held-key
// state, so tests install their own held set through set_test_keys.
class KeyState {
public:
    KeyState() = default;
    explicit KeyState(std::set<Key> held) : held_(std::move(held)) {}
    bool held(Key key) const { return held_.count(key) != 0; }

private:
    std::set<Key> held_;
};

KeyState read_keys();
void set_test_keys(std::initializer_list<Key> keys);
void set_test_keys(const std::set<Key>& keys);
void clear_test_keys();  // back to the real keyboard

}  // namespace astravex
