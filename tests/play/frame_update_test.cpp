/*
 * Runs update_game frame by frame and checks what one frame does to spawning, missile volleys,
 * enemy removal, a fatal hit and gamepad steering. Most tests set a spawn timer, score or position
 * directly, run the update, then read the field's lists and timers. The timers carry over between
 * frames, so the number of updates run before a check matters.
 */
#include <algorithm>
#include <optional>
#include <vector>

#include "support/play/stage_fixtures.hpp"
#include "support/virtual_pad.hpp"

namespace astravex::testing {
namespace {

class FrameUpdateTest : public PlayTest {
protected:
    // Frames run from an empty field until the first enemy appears (0: none in `limit`).
    int frames_until_enemy(int limit = 200) {
        // Counts from 1, so 0 is free to mean that no enemy came. The field must be empty at the
        // call, or the first frame is returned whatever the timer says.
        for (int frame = 1; frame <= limit; ++frame) {
            parts().stage.update_game();
            if (!parts().stage.field().enemies.empty()) return frame;
        }
        return 0;
    }
};

// The interval is the highest timer value that still brings no enemy; the enemy comes one frame
// later, so 90 means frame 91.
struct SpawnCase {
    long long score;
    double pulse;
    int interval;
};

// At rest the interval falls from 90 at score 0 to 60 at 1500 and 30 at 3000, and stays at 30 for
// a million. A full pulse cuts it to two thirds: 90 becomes 60, and 30 becomes 20.
TEST_F(FrameUpdateTest, EnemiesComeFasterWithScoreAndTowardTheBeatsPeak) {
    const std::vector<SpawnCase> cases{
        {0, 0.0, 90}, {0, 1.0, 60}, {1500, 0.0, 60}, {3000, 0.0, 30}, {3000, 1.0, 20}, {1'000'000, 0.0, 30},
    };
    for (const SpawnCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "score " << c.score << ", pulse " << c.pulse);
        parts().stage.field().enemies.clear();
        parts().run_state.score = c.score;
        set_beat_pulse(c.pulse);
        EXPECT_EQ(frames_until_enemy(), c.interval + 1);
        const Enemy& enemy = parts().stage.field().enemies.front();
        EXPECT_LE(enemy.y, REF_HEIGHT - 40);
        EXPECT_GT(enemy.x, REF_WIDTH);  // came in at the right edge and moved once
        // The spawn restarts the count, so the next case does not inherit frames from this one.
        EXPECT_EQ(parts().stage.field().enemy_spawn_timer, 0);
    }
}

TEST_F(FrameUpdateTest, PowerUpsComeEvery451FramesAndTheCounterWaitsThroughABattle) {
    for (int frame = 1; frame <= 450; ++frame) parts().stage.update_game();
    EXPECT_TRUE(parts().stage.field().powerups.empty());
    parts().stage.update_game();
    ASSERT_EQ(parts().stage.field().powerups.size(), 1u);
    EXPECT_GE(parts().stage.field().powerups[0].y, 50);
    EXPECT_LE(parts().stage.field().powerups[0].y, REF_HEIGHT - 80);

    // The power-up on frame 451 reset its counter, so these frames bring it to 100. Had it gone on
    // counting through the 600 battle frames, it would have passed 451 and spawned again.
    for (int frame = 1; frame <= 100; ++frame) parts().stage.update_game();
    parts().stage.battle().boss_battle_active = true;
    // Enemies kept spawning in the frames before, so the timer is compared with its value at the
    // start of the battle and not with a fixed number.
    const int enemy_timer = parts().stage.field().enemy_spawn_timer;
    for (int frame = 1; frame <= 600; ++frame) parts().stage.update_game();
    EXPECT_EQ(parts().stage.field().powerup_spawn_timer, 100);
    EXPECT_EQ(parts().stage.field().enemy_spawn_timer, enemy_timer);
    EXPECT_EQ(parts().stage.field().powerups.size(), 0u);  // the first one drifted away meanwhile
}

TEST_F(FrameUpdateTest, VolleysChaseTheNearestTargetsInOrderAndFallBackOnTheNearest) {
    RunState& run = parts().run_state;
    // The base purchase gives two missiles a volley; the top and bottom launchers bring it to
    // four.
    run.bought.missiles = run.bought.top_missile = run.bought.bottom_missile = true;
    ship().x = 100;
    ship().y = 300;
    // In list order; by distance from the ship: 1, 4, 3, 0, 2.
    const std::vector<double> xs{700, 300, 900, 500, 400};
    struct VolleyCase {
        int targets;
        std::vector<int> chased;  // list index of the target of missiles 1..4
    };
    // With two targets the first two missiles take the nearest and the next one, and the other two
    // go back to the nearest, index 1. With five, the farthest, index 2, is left out.
    const std::vector<VolleyCase> cases{{1, {0, 0, 0, 0}}, {2, {1, 0, 1, 1}}, {5, {1, 4, 3, 0}}};
    for (const VolleyCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.targets << " targets");
        parts().stage.field().enemies.clear();
        parts().stage.field().missiles.clear();
        for (int i = 0; i < c.targets; ++i) add_enemy(xs[static_cast<size_t>(i)], 300);
        // Missiles store an enemy id, not a list position, so the expected indices are translated
        // through this list.
        std::vector<int> ids;
        for (const Enemy& e : parts().stage.field().enemies) ids.push_back(e.id);

        // The update raises the timer to 61 before the volley is due, so this single frame fires
        // it.
        parts().stage.field().missile_spawn_timer = 60;
        parts().stage.update_game();
        ASSERT_EQ(parts().stage.field().missiles.size(), 4u);
        for (size_t m = 0; m < 4; ++m)
            EXPECT_EQ(parts().stage.field().missiles[m].target, ids[static_cast<size_t>(c.chased[m])])
                << "missile " << m + 1;
        EXPECT_EQ(parts().stage.field().missile_spawn_timer, 0);
    }
}

TEST_F(FrameUpdateTest, WithoutATargetTheVolleyWaitsForTheFirstOne) {
    parts().run_state.bought.missiles = true;
    parts().stage.field().missile_spawn_timer = 60;
    parts().stage.update_game();
    EXPECT_TRUE(parts().stage.field().missiles.empty());
    // An unfired volley keeps its count instead of starting over, which is why the enemy added
    // next is shot at in the very next frame.
    EXPECT_EQ(parts().stage.field().missile_spawn_timer, 61);

    add_enemy(600, 200);
    parts().stage.update_game();
    EXPECT_EQ(parts().stage.field().missiles.size(), 2u);  // no extra launchers bought
}

TEST_F(FrameUpdateTest, EnemiesLeaveOnlyByTheLeftEdge) {
    Enemy& gone = add_enemy(-60, 300);
    // Ids are copied out before the update, because removing an enemy from the list can leave a
    // reference naming a different one.
    const int gone_id = gone.id;
    const int above_id = add_enemy(500, -300).id;
    const int below_id = add_enemy(500, REF_HEIGHT + 300).id;
    parts().stage.update_game();
    std::vector<int> ids;
    for (const Enemy& e : parts().stage.field().enemies) ids.push_back(e.id);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), gone_id), 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), above_id), 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), below_id), 1);
}

TEST_F(FrameUpdateTest, AFatalHitStartsTheDeathAndFreezesTheClock) {
    advance(7.25);
    ship().health = 10;
    Enemy& shooter = add_enemy(800, 100);
    // The bullet starts on the ship, so a single update is enough for the hit that uses up the
    // last 10 health.
    shooter.bullets.emplace_back(ship().x + 10, ship().y + 10, 0, RED, false);
    parts().stage.update_game();
    EXPECT_LE(ship().health, 0);
    EXPECT_TRUE(parts().stage.field().player_death_explosion);
    EXPECT_FALSE(ship().visible);
    EXPECT_TRUE(parts().stage.clock().timer_paused);
    EXPECT_DOUBLE_EQ(parts().stage.clock().pause_time, 7.25);
}

class GamepadFlightTest : public FrameUpdateTest {
protected:
    void SetUp() override {
        FrameUpdateTest::SetUp();
        // The virtual pad has to exist before open_first looks for a device. TearDown goes the
        // other way round: the game lets go of its gamepad before the device disappears.
        pad_.emplace();
        parts().context.controls.gamepad = Gamepad::open_first();
    }
    void TearDown() override {
        parts().context.controls.gamepad.reset();
        pad_.reset();
        FrameUpdateTest::TearDown();
    }
    VirtualPad& pad() { return *pad_; }

private:
    std::optional<VirtualPad> pad_;
};

// Hat and stick both say up, yet the ship moves 5 and not 10. In the second part the diagonal hat
// gives down alone, so the stick's right is not cancelled: y returns to its start and x grows by
// 5.
TEST_F(GamepadFlightTest, HatAndStickMoveTheShipOnceForTheSameDirection) {
    pad().set_hat(0, 1);
    pad().set_axis(1, -1.0);
    const int x = ship().x, y = ship().y;
    parts().stage.update_game();
    EXPECT_EQ(ship().y, y - 5);
    EXPECT_EQ(ship().x, x);

    pad().set_hat(0, 0);
    pad().set_axis(1, 0.0);
    pad().set_axis(0, 1.0);
    pad().set_hat(-1, -1);  // the hat names down only: down comes before left
    parts().stage.update_game();
    EXPECT_EQ(ship().y, y);
    EXPECT_EQ(ship().x, x + 5);
}

}  // namespace
}  // namespace astravex::testing
