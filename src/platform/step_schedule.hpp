#pragma once
#include <chrono>

namespace astravex {

// The game's steps laid out on real time at a fixed rate, whatever pace the frames that
// run them come at. Each frame asks how many steps have come due: none on a display faster
// than the rate, one on a display as fast, several on a slower one. When more than the
// allowed steps are owed (a stall, a hidden page) the schedule starts afresh at that moment
// instead of rushing through the backlog.
class StepSchedule {
public:
    using Time = std::chrono::nanoseconds;

    // A loop that sleeps until each step is due and runs one per pass: a pass that ran a
    // whole step late starts the schedule afresh, so a slow machine plays slower.
    static StepSchedule paced(int steps_per_second);
    // Frames paced by the display (a browser's animation frames): each runs the steps
    // owed to it, at most a few. A step may run up to half a step early, so frames that
    // come at exactly the rate, with a little jitter, run one step each instead of none
    // and two by turns.
    static StepSchedule on_display_frames(int steps_per_second);

    // The steps due at `now`, taken from the schedule; the first call starts it with one.
    int take_due(Time now);
    // When the next step falls due.
    Time next_due() const { return next_ - early_; }

private:
    StepSchedule(int steps_per_second, int max_steps, bool early_by_half);

    Time step_;
    int max_steps_;
    Time early_;
    Time next_{};
    bool started_ = false;
};

}  // namespace astravex
