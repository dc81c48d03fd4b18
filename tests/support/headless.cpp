#include "support/headless.hpp"

#include <iostream>

#include "platform/clock.hpp"
#include "platform/keyboard.hpp"
#include "platform/random.hpp"
#include "platform/system.hpp"

namespace astravex::testing {

void HeadlessTest::SetUp() {
    std::string error;
    ASSERT_TRUE(init_platform(true, &error)) << error;
    use_manual_clock(FIXTURE_START_MS);
    seed_random(FIXTURE_SEED);
    set_test_keys({});
    ::testing::internal::CaptureStdout();
    capturing_ = true;
}

void HeadlessTest::TearDown() {
    // The failure reports were printed while the output was being captured: show them,
    // with what the code printed, so a failing test can be read.
    if (capturing_) {
        const std::string captured = ::testing::internal::GetCapturedStdout();
        if (HasFailure()) std::cerr << captured;
    }
    clear_test_keys();
    use_real_clock();
    shutdown_platform();
}

void HeadlessTest::advance(double seconds) {
    advance_manual_clock(static_cast<uint64_t>(seconds * 1000 + 0.5));
}

Event HeadlessTest::key_down(Key key) {
    Event event;
    event.type = EventType::KeyDown;
    event.key = key;
    return event;
}

Event HeadlessTest::other_event() { return Event{}; }

std::string HeadlessTest::take_output() {
    std::string out = ::testing::internal::GetCapturedStdout();
    ::testing::internal::CaptureStdout();
    return out;
}

}  // namespace astravex::testing
