#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "play/screen_state.hpp"

namespace astravex::robot {

struct RobotOptions {
    long frames = 50'000;
    uint64_t seed = 1;
    int checksum_every = 600;  // frames between two fingerprints of the field and canvas
    long dump_frame = -1;      // the frame whose canvas is saved as robot_canvas.bmp
};

// What a robot session saw. The trace is everything that must come out the same when the
// same seed plays again: each state change and each fingerprint, with its frame number.
struct RobotReport {
    long frames = 0;
    int program_starts = 0;
    int runs = 0;  // play started from the intro
    int highest_stage = 1;
    std::map<ScreenState, long> frames_in_state;
    std::map<std::pair<ScreenState, ScreenState>, int> transitions;
    std::map<int, int> boss_battles;  // battles started, by stage
    std::vector<std::string> trace;
    std::vector<std::string> faults;  // broken invariants, the first few of them
    long fault_count = 0;
    long peak_rss_kb = 0;
    // Memory in use once the first stage is behind: the highest mark of the session's
    // first half, and of its second half.
    long past_first_stage_frame = -1;
    long first_half_heap_kb = 0;
    long second_half_heap_kb = 0;
};

// Plays the real game on the dummy drivers with the manual clock and the seeded
// generator, fed by seeded random input, from program start through as many runs and
// program starts as the frames allow. The platform must be started (headless) first.
RobotReport play(const RobotOptions& options);

}  // namespace astravex::robot
