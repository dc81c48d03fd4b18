#include <benchmark/benchmark.h>

#include <string>

#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/system.hpp"

namespace {
// Every run draws the same scenes, so figures compare between runs.
constexpr uint64_t BENCH_SEED = 20240601;
}  // namespace

// The platform starts once for all benchmarks; each bench/<name>.cpp only
// registers its own with BENCHMARK(...).
int main(int argc, char** argv) {
    // The whole-frame benchmarks present to a real window when there is a display (Xvfb
    // for comparable figures); the others draw only into memory and run either way.
    std::string error;
    if (astravex::init_platform(false, &error)) {
        astravex::say("Presenting to the display's window");
    } else if (astravex::init_platform(true, &error)) {
        astravex::say("No display: presenting to SDL's dummy window");
    } else {
        astravex::say("Could not start the platform: ", error);
        return 1;
    }
    astravex::seed_random(BENCH_SEED);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    astravex::shutdown_platform();
    return 0;
}
