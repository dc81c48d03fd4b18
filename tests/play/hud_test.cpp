#include "play/hud.hpp"

#include <memory>
#include <string>
#include <vector>

#include "support/play/stage_fixtures.hpp"

namespace astravex::testing {
namespace {

TEST(ClockText, ShowsWholeMinutesAndSecondsLeft) {
    const std::vector<std::pair<double, std::string>> cases{
        {120.0, "02:00"}, {119.5, "01:59"}, {60.0, "01:00"}, {29.5, "00:29"}, {15.0, "00:15"}, {0.5, "00:00"},
    };
    for (const auto& [remaining, text] : cases) EXPECT_EQ(clock_text(remaining), text) << remaining;
}

bool row_has(const Surface& canvas, int y, Color color) {
    for (int x = 600; x < REF_WIDTH; ++x) {
        const Color c = canvas.get_at(x, y);
        if (c.r == color.r && c.g == color.g && c.b == color.b) return true;
    }
    return false;
}

// The first run of rows in the HUD's corner holding pixels of exactly this colour, as
// [first, last]; -1 when none does.
std::pair<int, int> rows_of(const Surface& canvas, Color color) {
    int y = 0;
    while (y < 200 && !row_has(canvas, y, color)) ++y;
    if (y == 200) return {-1, -1};
    const int first = y;
    while (y < 200 && row_has(canvas, y, color)) ++y;
    return {first, y - 1};
}

class HudTest : public PlayTest {
protected:
    // Stage 2's bare black space without its stars leaves only the HUD in colour.
    void SetUp() override {
        PlayTest::SetUp();
        on_stage(2);
        parts().context.sky.game_stars.clear();
    }
    void draw_with_remaining(double seconds) {
        parts().stage.clock().game_start_time = now_seconds() - (120.0 - seconds);
        parts().context.beat.beat_effects.clear();  // the beat's coloured rings could reach the corner
        parts().stage.game_frame(true);
    }
};

struct LookCase {
    double remaining;
    double pulse;
    Color color;
    int min_height, max_height;  // of the digits, in rows
};

TEST_F(HudTest, TheTimeIsCalmThenBreathingYellowThenLargeAndFlashingWithTheBeat) {
    const std::vector<LookCase> cases{
        {120.0, 0.0, WHITE, 15, 40},
        {29.5, 0.0, YELLOW, 12, 40},
        {15.0, 0.2, RED, 50, 120},
        {15.0, 0.8, Color{255, 100, 100}, 50, 120},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.remaining << " s left, pulse " << c.pulse);
        parts().context.beat.beat_pulse = c.pulse;
        draw_with_remaining(c.remaining);
        const auto [first, last] = rows_of(parts().context.screen, c.color);
        ASSERT_GE(first, 20);
        EXPECT_GE(last - first + 1, c.min_height);
        EXPECT_LE(last - first + 1, c.max_height);
    }
}

TEST_F(HudTest, OnABossStageTheClocksEndCallsTheBossOnlyWhileNoneCameYet) {
    on_stage(3);
    advance(121.0);
    parts().stage.game_frame(true);
    EXPECT_EQ(occurrences(take_output(), "Stage 3: Boss enabled, starting boss battle\n"), 1);

    // The battle is on, or its boss was beaten and the stage is about to end: nothing more.
    parts().stage.battle().boss_battle_active = true;
    parts().stage.game_frame(true);
    parts().stage.battle().boss_battle_active = false;
    parts().stage.battle().boss_defeated_this_stage = true;
    parts().stage.game_frame(true);
    EXPECT_EQ(occurrences(take_output(), "Boss enabled"), 0);
    EXPECT_TRUE(outcomes().empty());

    parts().stage.battle().boss = std::make_unique<Boss>(600, 200, parts().context.sound, 3);
    parts().stage.battle().boss->health = 0;
    parts().stage.game_frame(true);
    EXPECT_EQ(outcomes(), std::vector{Outcome::StageCleared});
    EXPECT_EQ(parts().stage.battle().boss, nullptr);
}

TEST_F(HudTest, APausedClockShowsTheTimeOfDeath) {
    parts().stage.clock().timer_paused = true;
    parts().stage.clock().pause_time = 110.0;
    advance(500.0);
    parts().context.beat.beat_pulse = 0.0;
    parts().context.beat.beat_effects.clear();
    parts().stage.game_frame(true);
    EXPECT_TRUE(outcomes().empty());
    EXPECT_GE(rows_of(parts().context.screen, RED).first, 20);  // ten seconds left: large and red
}

}  // namespace
}  // namespace astravex::testing
