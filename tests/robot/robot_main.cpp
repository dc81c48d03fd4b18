// The robot player as a program: plays the game at full speed with seeded random input
// and prints what it reached. It fails (status 1) on any broken invariant, or when the
// memory in use in the second half of the session rose more than the allowed megabytes
// above the first half's highest mark (both counted past the first stage).
//
//   astravex_robot [--frames N] [--seed S] [--max-growth-mb M] [--trace] [--every N] [--dump-canvas FRAME]
//
// --trace prints only the trace (state changes and fingerprints), for comparing replays;
// --every N takes the fingerprints every N frames instead of every 600th, to find the
// first frame where two replays part.
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/system.hpp"
#include "robot/robot.hpp"

namespace {

using namespace astravex;

struct Arguments {
    robot::RobotOptions options;
    long max_growth_mb = 8;
    bool trace_only = false;
};

Arguments parse(int argc, char** argv) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : "0";
        if (flag == "--frames") {
            args.options.frames = std::atol(value), ++i;
        } else if (flag == "--seed") {
            args.options.seed = std::strtoull(value, nullptr, 10), ++i;
        } else if (flag == "--max-growth-mb") {
            args.max_growth_mb = std::atol(value), ++i;
        } else if (flag == "--every") {
            args.options.checksum_every = std::atoi(value), ++i;
        } else if (flag == "--dump-canvas") {
            args.options.dump_frame = std::atol(value), ++i;
        } else if (flag == "--trace") {
            args.trace_only = true;
        } else {
            std::fprintf(stderr, "unknown argument %s\n", flag.c_str());
            std::exit(2);
        }
    }
    return args;
}

// The game talks on standard output; the robot's own lines go to the stream it was given,
// and the game's go nowhere.
FILE* take_over_stdout() {
    std::fflush(stdout);
#ifdef _WIN32
    FILE* report = _fdopen(_dup(_fileno(stdout)), "w");
    const char* nowhere = "NUL";
#else
    FILE* report = fdopen(dup(STDOUT_FILENO), "w");
    const char* nowhere = "/dev/null";
#endif
    if (!std::freopen(nowhere, "w", stdout)) std::perror(nowhere);
    return report;
}

// AddressSanitizer has an allocator of its own, which keeps freed memory in quarantine
// and pads every block, so memory under it tells nothing of the game's own; the verdict
// is left to an uninstrumented build.
#ifdef __SANITIZE_ADDRESS__
constexpr bool JUDGE_MEMORY = false;
#else
constexpr bool JUDGE_MEMORY = true;
#endif

// Both halves hold marks only when play got past the first stage before half time.
bool memory_measured(const robot::RobotReport& report) {
    return report.first_half_heap_kb > 0 && report.second_half_heap_kb > 0;
}

void print_report(FILE* out, const robot::RobotReport& report, long max_growth_mb) {
    std::fprintf(out, "frames played: %ld (%.1f minutes of game time)\n", report.frames,
                 report.frames / 3600.0);
    std::fprintf(out, "program starts: %d, runs started: %d, highest stage: %d\n", report.program_starts,
                 report.runs, report.highest_stage);
    std::fprintf(out, "frames by state:\n");
    for (const auto& [state, frames] : report.frames_in_state)
        std::fprintf(out, "  %-16s %ld\n", std::string(state_name(state)).c_str(), frames);
    std::fprintf(out, "transitions:\n");
    for (const auto& [pair, count] : report.transitions)
        std::fprintf(out, "  %-16s -> %-16s %d\n", std::string(state_name(pair.first)).c_str(),
                     std::string(state_name(pair.second)).c_str(), count);
    std::fprintf(out, "boss battles started, by stage:");
    for (const auto& [stage, battles] : report.boss_battles) std::fprintf(out, " %d: %d", stage, battles);
    std::fprintf(out, "\n");
    std::fprintf(out, "peak resident memory: %.1f MB\n", report.peak_rss_kb / 1024.0);
    if (!JUDGE_MEMORY)
        std::fprintf(out, "memory in use not measured: AddressSanitizer's allocator is its own\n");
    else if (memory_measured(report))
        std::fprintf(
            out,
            "memory in use past the first stage (from frame %ld): highest in the first half %.1f MB, "
            "in the second half %.1f MB, growth %.1f MB (allowed %ld)\n",
            report.past_first_stage_frame, report.first_half_heap_kb / 1024.0,
            report.second_half_heap_kb / 1024.0,
            (report.second_half_heap_kb - report.first_half_heap_kb) / 1024.0, max_growth_mb);
    else
        std::fprintf(out, "memory growth not measured: no run got past the first stage in the first half\n");
    std::fprintf(out, "broken invariants: %ld\n", report.fault_count);
    for (const std::string& fault : report.faults) std::fprintf(out, "  %s\n", fault.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const Arguments args = parse(argc, argv);
    FILE* out = take_over_stdout();
    std::string error;
    if (!init_platform(true, &error)) {
        std::fprintf(stderr, "robot: the platform did not start: %s\n", error.c_str());
        return 1;
    }
    const robot::RobotReport report = robot::play(args.options);
    shutdown_platform();

    if (args.trace_only) {
        for (const std::string& line : report.trace) std::fprintf(out, "%s\n", line.c_str());
        return 0;
    }
    print_report(out, report, args.max_growth_mb);
    const long growth_kb = report.second_half_heap_kb - report.first_half_heap_kb;
    const bool memory_ok =
        !JUDGE_MEMORY || !memory_measured(report) || growth_kb <= args.max_growth_mb * 1024;
    std::fclose(out);
    return report.fault_count == 0 && memory_ok ? 0 : 1;
}
