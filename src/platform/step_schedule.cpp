#include "platform/step_schedule.hpp"

namespace astravex {
namespace {
// A 30 Hz display owes two steps a frame and a 20 Hz one three; beyond that the frames were
// not coming, and rushing through what they owe would only jerk the play forward.
constexpr int MOST_STEPS_PER_DISPLAY_FRAME = 4;
}  // namespace

StepSchedule StepSchedule::paced(int steps_per_second) { return StepSchedule(steps_per_second, 1, false); }

StepSchedule StepSchedule::on_display_frames(int steps_per_second) {
    return StepSchedule(steps_per_second, MOST_STEPS_PER_DISPLAY_FRAME, true);
}

StepSchedule::StepSchedule(int steps_per_second, int max_steps, bool early_by_half)
    : step_(std::chrono::duration_cast<Time>(std::chrono::duration<double>(1.0 / steps_per_second))),
      max_steps_(max_steps),
      early_(early_by_half ? step_ / 2 : Time{0}) {}

int StepSchedule::take_due(Time now) {
    const Time late = now + early_ - next_;
    if (started_ && late < Time{0}) return 0;
    const auto owed = started_ ? late / step_ + 1 : 0;
    if (!started_ || owed > max_steps_) {
        started_ = true;
        next_ = now + step_;
        return 1;
    }
    next_ += owed * step_;
    return static_cast<int>(owed);
}

}  // namespace astravex
