/*
 * Turns a scroll offset into line positions and keeps no state, so equal lines and offset give
 * equal results; lines rise as the offset grows.
 */
#include "screens/credits_roll.hpp"

#include "core/constants.hpp"

namespace astravex {

namespace {
constexpr double BLANK_HEIGHT = 40;
constexpr double LINE_HEIGHT = 60;
// A line is drawn while its centre is within this margin of the canvas.
constexpr double VISIBLE_MARGIN = 50;
constexpr double PROMPT_BLINKS_PER_SECOND = 2;
}  // namespace

std::vector<RollLine> visible_roll_lines(const std::vector<std::string>& lines, double offset) {
    std::vector<RollLine> visible;
    // At offset 0 the first entry sits on the bottom edge; after two leading blanks a line starts
    // 80 below it and is listed once the offset passes 30.
    double y = REF_HEIGHT - offset;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) {
            y += BLANK_HEIGHT;
            continue;
        }
        if (y > -VISIBLE_MARGIN && y < REF_HEIGHT + VISIBLE_MARGIN) visible.push_back({i, y});
        y += LINE_HEIGHT;
    }
    return visible;
}

double roll_end_offset(const std::vector<std::string>& lines) {
    return static_cast<double>(lines.size()) * LINE_HEIGHT + REF_HEIGHT;
}

bool exit_prompt_visible(const std::vector<std::string>& lines, double offset, double seconds_in_credits) {
    return offset > roll_end_offset(lines) &&
           static_cast<long long>(PROMPT_BLINKS_PER_SECOND * seconds_in_credits) % 2 == 0;
}

}  // namespace astravex
