#pragma once
#include <string>
#include <vector>

namespace astravex {

// Where the credits roll puts its lines at a given scroll offset.
struct RollLine {
    std::size_t index;  // into the roll
    double y;           // the line's centre on the canvas
};

// The text lines whose centre lies on or near the canvas at this offset; blanks take
// less room than text lines.
std::vector<RollLine> visible_roll_lines(const std::vector<std::string>& lines, double offset);

// The offset past which the roll is over and the exit prompt blinks. It counts every
// entry as a text line, so the prompt comes a while after the last line has gone.
double roll_end_offset(const std::vector<std::string>& lines);

// Whether the exit prompt shows this frame: half a second on, half a second off.
bool exit_prompt_visible(const std::vector<std::string>& lines, double offset, double seconds_in_credits);

}  // namespace astravex
