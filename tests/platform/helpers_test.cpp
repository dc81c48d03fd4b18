/*
 * Exercises the manual clock, the random helpers, the log's text forms and the timers. The clock
 * setting and the random sequence outlive a single call, so tests pin them first, and those that
 * take over the clock hand it back. In the timer tests, time moves only through the manual clock,
 * post_due turns deadlines that have passed into user events, and posted() drains the event queue
 * to show which codes arrived.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/clock.hpp"
#include "platform/events.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/system.hpp"
#include "platform/timers.hpp"

namespace astravex {
namespace {

TEST(ManualClock, ReadsWhatTheTestSets) {
    use_manual_clock(1000);
    EXPECT_EQ(ticks_ms(), 1000u);
    advance_manual_clock(500);
    EXPECT_EQ(ticks_ms(), 1500u);
    EXPECT_DOUBLE_EQ(now_seconds(), 1.5);
    set_manual_clock(42);
    EXPECT_EQ(ticks_ms(), 42u);
    use_real_clock();
}

TEST(Random, IntegerBoundsAreBothReachableAndNeverPassed) {
    seed_random(7);
    bool low = false, high = false;
    // With three possible values, 2000 draws miss an end with a chance of about (2/3)^2000, and
    // the fixed seed makes each run repeat the same draws.
    for (int i = 0; i < 2000; ++i) {
        const int v = rand_int(3, 5);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 5);
        low = low || v == 3;
        high = high || v == 5;
    }
    EXPECT_TRUE(low);
    EXPECT_TRUE(high);
    EXPECT_EQ(rand_int(4, 4), 4);
}

TEST(Random, RealUpperBoundIsExcluded) {
    seed_random(11);
    // The narrowest range there is: only its lower end may come out.
    const double b = std::nextafter(1.0, 2.0);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(rand_real(1.0, b), 1.0);
    for (int i = 0; i < 1000; ++i) {
        const double v = rand_real(-2.0, 3.0);
        ASSERT_GE(v, -2.0);
        ASSERT_LT(v, 3.0);
    }
}

TEST(Random, ReseedingRepeatsTheSequence) {
    seed_random(99);
    // Braced initialisers run left to right, so the array holds the draws in sequence order and
    // the loop below can compare them one by one.
    const int first[3] = {rand_int(0, 1000000), rand_int(0, 1000000), rand_int(0, 1000000)};
    seed_random(99);
    for (int expected : first) EXPECT_EQ(rand_int(0, 1000000), expected);
}

TEST(Log, TextForms) {
    struct Case {
        std::string got, want;
    };
    for (const Case& c : {Case{to_text(524.0), "524.0"}, Case{to_text(2.5), "2.5"}, Case{to_text(0.1), "0.1"},
                          Case{to_text(-3.0), "-3.0"}, Case{to_text(true), "True"},
                          Case{to_text(false), "False"}, Case{to_text(17), "17"}, Case{to_text(0.5f), "0.5"}})
        EXPECT_EQ(c.got, c.want);
    ::testing::internal::CaptureStdout();
    say("score ", 12, " ready ", true, " at ", 1.0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "score 12 ready True at 1.0\n");
}

class TimersTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(init_platform(true, &error)) << error;
        // Deadlines become exact: a delay of 2000 started now falls due at 12000. The queue is
        // then emptied so that events already waiting are not taken for a timer's.
        use_manual_clock(10000);
        Event drained;
        while (poll_event(drained)) {
        }
    }
    void TearDown() override { use_real_clock(); }

    // The user codes waiting in the queue, in order.
    static std::vector<int> posted() {
        std::vector<int> codes;
        Event e;
        // Polling removes what it reads, so a second call returns just the codes posted since the
        // first; events of other types are dropped.
        while (poll_event(e))
            if (e.type == EventType::User) codes.push_back(e.user_code);
        return codes;
    }
};

TEST_F(TimersTest, PostsItsEventOnceWhenTheDelayHasPassed) {
    Timers timers;
    timers.start(7, 2000);
    // The clock reads 11999, one short of the deadline at 12000, so the timer must stay pending.
    advance_manual_clock(1999);
    timers.post_due();
    EXPECT_TRUE(posted().empty());
    EXPECT_TRUE(timers.pending(7));
    advance_manual_clock(1);
    timers.post_due();
    EXPECT_EQ(posted(), std::vector<int>{7});
    advance_manual_clock(5000);
    timers.post_due();
    EXPECT_TRUE(posted().empty());
    EXPECT_FALSE(timers.pending(7));
}

TEST_F(TimersTest, RestartingMovesTheDeadlineAndStoppingCancels) {
    Timers timers;
    timers.start(1, 100);
    timers.start(2, 100);
    // Starting code 1 again moves its deadline from 10100 to 10500. At 10200 both first deadlines
    // have passed, so an empty queue shows that the restart and the stop each took effect; at
    // 10500 code 1 arrives once.
    timers.start(1, 500);
    timers.stop(2);
    advance_manual_clock(200);
    timers.post_due();
    EXPECT_TRUE(posted().empty());
    advance_manual_clock(300);
    timers.post_due();
    EXPECT_EQ(posted(), std::vector<int>{1});
}

}  // namespace
}  // namespace astravex
