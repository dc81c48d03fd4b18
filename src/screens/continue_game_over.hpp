#pragma once

namespace astravex {

// The number the continue offer shows with `time_left` seconds to go: 10 during the
// first second, 1 during the last.
constexpr int continue_countdown_number(double time_left) { return static_cast<int>(time_left) + 1; }

}  // namespace astravex
