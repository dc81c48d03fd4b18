/*
 * Drives the rhythm effects through a controlled clock and checks the pulse, the beat hits and the
 * rings that the hits leave behind. A test chooses the beat time of the last update and of the
 * present one, runs the update, and then counts hits by their traces: three rings, 15 on the enemy
 * spawn timer and a camera shake. Those traces pile up in shared state, so they are cleared before
 * hits are counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "core/constants.hpp"
#include "platform/clock.hpp"
#include "support/play/world.hpp"

namespace astravex {
namespace {

using testing::PlayWorldTest;

// Starts each test with no rings, no shake and a spawn timer of 0, so totals can be read directly
// as numbers of hits.
class BeatPulse : public PlayWorldTest {
protected:
    void SetUp() override {
        PlayWorldTest::SetUp();
        parts().context.beat.beat_effects.clear();
        parts().context.camera_fx.shake_intensity = 0;
        parts().context.camera_fx.shake_duration = 0;
        parts().stage.field().enemy_spawn_timer = 0;
        // Playing is the state in which a hit also moves the spawn timer.
        go_to(ScreenState::Playing);
    }
    // Moves the stage clock so that the beat clock reads t seconds now.
    void set_beat_time(double t) { parts().stage.clock().game_start_time = now_seconds() - t; }
    // Runs one pulse update at beat time t after one at `previous`.
    void update_at(double previous, double t) {
        // Set before the update, which compares it with the new beat time and then replaces it, so
        // later updates at a standing clock fire nothing.
        parts().context.beat.last_beat_time = previous;
        set_beat_time(t);
        parts().stage.update_rhythm_effects();
    }
};

TEST_F(BeatPulse, RisesAndFallsOncePerBeat) {
    const struct {
        double t, pulse;
    } cases[] = {{0, 0},
                 {BEAT_INTERVAL / 4, 0.5},
                 {BEAT_INTERVAL / 2, 1},
                 {3 * BEAT_INTERVAL / 4, 0.5},
                 {BEAT_INTERVAL, 0},
                 {-BEAT_INTERVAL / 4, 0.5}};  // before the stage clock's start the wave goes on
    for (const auto &c : cases) {
        SCOPED_TRACE(c.t);
        // Equal times cross no beat boundary, so only the pulse is being tested here.
        update_at(c.t, c.t);
        EXPECT_NEAR(parts().context.beat.beat_pulse, c.pulse, 1e-9);
        EXPECT_NEAR(parts().context.beat.last_beat_time, c.t, 1e-9);
    }
}

// A hit fires when the number of the beat differs from the last one, in either direction, and the
// distance does not matter. With beats about 0.43 s apart, going from 1.0 to 61.0 skips some 140
// beats yet fires once. The step from 0.1 to -0.1 counts only if beat numbers are rounded down,
// since cutting towards zero would put both times in beat 0.
TEST_F(BeatPulse, FiresOneHitPerCrossingHoweverManyBeatsWereSkipped) {
    const struct {
        const char *name;
        double previous, t;
        int hits;
    } cases[] = {{"within a beat", 0.5, 0.6, 0},
                 {"across one boundary", 0.4, 0.45, 1},
                 {"stage clock reset", 50.3, 0.0, 1},
                 {"clock pushed forward a minute", 1.0, 61.0, 1},
                 {"backwards across zero", 0.1, -0.1, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Traces of the previous case would otherwise be counted again; a shake of 3 left over
        // would fail a case that expects no hit.
        parts().context.beat.beat_effects.clear();
        parts().stage.field().enemy_spawn_timer = 0;
        parts().context.camera_fx.shake_intensity = 0;
        update_at(c.previous, c.t);
        EXPECT_EQ(parts().context.beat.beat_effects.size(), 3u * c.hits);
        EXPECT_EQ(parts().stage.field().enemy_spawn_timer, 15 * c.hits);
        EXPECT_DOUBLE_EQ(parts().context.camera_fx.shake_intensity, c.hits ? 3.0 : 0.0);
    }
}

// Only the push of the spawn timer depends on the state. The shake of 0.1 is expected in all four
// states.
TEST_F(BeatPulse, ShakesAndPushesTheSpawnTimerOnlyDuringPlay) {
    for (const auto &[state, push] : {std::pair{ScreenState::Playing, 15},
                                      {ScreenState::Intro, 0},
                                      {ScreenState::UpgradeShop, 0},
                                      {ScreenState::Credits, 0}}) {
        SCOPED_TRACE(state_name(state));
        go_to(state);
        parts().stage.field().enemy_spawn_timer = 100;
        parts().context.camera_fx.shake_duration = 0;
        parts().stage.on_beat_hit();
        EXPECT_EQ(parts().stage.field().enemy_spawn_timer, 100 + push);
        EXPECT_DOUBLE_EQ(parts().context.camera_fx.shake_duration, 0.1);
    }
}

TEST_F(BeatPulse, RingsLandAwayFromTheEdgesInThreeColours) {
    // Calling the hit directly skips the update that ages rings, so all 120 are still at age 0.
    // Forty hits give many positions to hold against the 100-pixel margin.
    for (int i = 0; i < 40; ++i) parts().stage.on_beat_hit();
    ASSERT_EQ(parts().context.beat.beat_effects.size(), 120u);
    std::set<std::tuple<int, int, int>> colours;
    for (const BeatRing &ring : parts().context.beat.beat_effects) {
        EXPECT_EQ(ring.type, "pulse_ring");
        EXPECT_EQ(ring.age, 0);
        EXPECT_EQ(ring.max_age, 30);
        EXPECT_GE(ring.x, 100);
        EXPECT_LE(ring.x, REF_WIDTH - 100);
        EXPECT_GE(ring.y, 100);
        EXPECT_LE(ring.y, REF_HEIGHT - 100);
        colours.insert({ring.color.r, ring.color.g, ring.color.b});
    }
    EXPECT_EQ(colours, (std::set<std::tuple<int, int, int>>{{0, 255, 255}, {255, 0, 255}, {255, 255, 0}}));
}

TEST_F(BeatPulse, RingIsRemovedByTheUpdateThatBringsItsAgeTo31) {
    update_at(50.3,
              0.0);  // the reset fires a hit; its rings are aged in the same update
    ASSERT_EQ(parts().context.beat.beat_effects.size(), 3u);
    // The first update has already aged the rings to 1. Each pass checks and then ages once more,
    // so the thirtieth pass brings them to 31 and they are gone after the loop.
    for (int age = 1; age <= 30; ++age) {
        ASSERT_EQ(parts().context.beat.beat_effects.size(), 3u) << "age " << age;
        EXPECT_EQ(parts().context.beat.beat_effects.front().age, age);
        parts().stage.update_rhythm_effects();  // the clock stands still: no new beat
    }
    EXPECT_TRUE(parts().context.beat.beat_effects.empty());
}

TEST_F(BeatPulse, AMinuteOfPlayHas140Beats) {
    const uint64_t start = parts().time.ms();
    update_at(0, 0);
    size_t most_rings = 0;
    for (int frame = 1; frame <= 60 * FPS; ++frame) {
        // Each time is worked out from the start and not added to the last one, so the loss from
        // whole milliseconds does not build up and the last frame falls exactly 60,000 ms after
        // the start.
        parts().time.set_ms(start + static_cast<uint64_t>(frame) * 1000 / FPS);
        parts().stage.update_rhythm_effects();
        most_rings = std::max(most_rings, parts().context.beat.beat_effects.size());
    }
    EXPECT_EQ(parts().stage.field().enemy_spawn_timer, 140 * 15);
    EXPECT_EQ(most_rings, 6u);  // rings outlive one beat but not two
}

}  // namespace
}  // namespace astravex
