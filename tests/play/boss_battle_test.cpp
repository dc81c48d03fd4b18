/*
 * Plays boss battles on a real stage, from the boss's entrance to its defeat, and checks damage,
 * score, leftovers, sounds, music and printed text. The usual path is to begin a battle for a
 * stage, pin the boss at a known place, put bullets, missiles or the ship at offsets from its
 * corner, and run one update. The boss, the field, the ship and the score are shared by these
 * steps, so expected values build up from one update to the next within a test. Recorded sounds,
 * music and text are emptied first where only the later ones matter.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "support/play/stage_fixtures.hpp"

namespace astravex::testing {
namespace {

// Finds one message inside everything that was printed, so other lines around it do not disturb a
// check.
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(BattleTest, StartClearsTheFieldAndBringsTheStageBossFromTheRight) {
    parts().run_state.current_stage = 4;
    go_to(ScreenState::Playing);
    parts().stage.field().enemies.emplace_back(1, 700, 300, parts().context.sound, 4);
    parts().stage.field().powerups.emplace_back(700, 300, PowerUpKind::Health);
    parts().stage.field().missiles.emplace_back(100, 100);
    Particle& old_spark = parts().stage.field().particles.emplace_back(10, 10, RED, 0, 0, 60);
    // The age is set before the next particle is added, because growing the container could move
    // its elements and leave this reference dangling.
    old_spark.age = 10;
    parts().stage.field().particles.emplace_back(20, 20, RED, 0, 0, 60).age = 9;
    parts().context.ship().bullets.emplace_back(100, 100, 10, YELLOW);
    // Drops whatever the preparation printed or played, so the exact lists below hold only what
    // the start of the battle causes.
    take_output();
    sound().played.clear();
    music().heard.clear();

    parts().stage.start_boss_battle();

    // The stage track fades and one of the boss tracks starts at once.
    EXPECT_EQ(sound().played, (std::vector<RecordingSoundPlayer::Played>{{SoundId::Explosion, 0.8}}));
    EXPECT_EQ(music().heard,
              (std::vector<std::string>{
                  "fade 1000", "play assets/audio/finalboss_1.mp3|assets/audio/finalboss_2.mp3 at 0.5"}));

    ASSERT_NE(parts().stage.battle().boss, nullptr);
    EXPECT_TRUE(parts().stage.battle().boss_battle_active);
    EXPECT_EQ(boss().x, 1124);
    EXPECT_EQ(boss().y, 384);
    EXPECT_EQ(boss().stage, 4);
    EXPECT_TRUE(parts().stage.field().enemies.empty());
    EXPECT_TRUE(parts().stage.field().powerups.empty());
    EXPECT_TRUE(parts().stage.field().missiles.empty());
    // The limit lies between the two sparks: age 10 is swept away and age 9 stays.
    ASSERT_EQ(parts().stage.field().particles.size(), 1u);
    EXPECT_EQ(parts().stage.field().particles[0].age, 9);
    // The ship's own bullets survive the start, unlike the missiles, enemies and power-ups.
    EXPECT_EQ(parts().context.ship().bullets.size(), 1u);
    EXPECT_EQ(parts().context.camera_fx.shake_intensity, 15);
    const std::string out = take_output();
    EXPECT_TRUE(has(out, "BOSS BATTLE STARTS!\n"));
    EXPECT_TRUE(has(out, "Stage 4 Boss spawned with 500 HP!\n"));
}

// The points of a bullet, a missile and the defeat grow with the stage.
TEST_F(BattleTest, PointsByStage) {
    struct Case {
        int stage;
        long long bullet, missile, defeat;
    };
    // The table follows simple steps: a bullet pays 35 + 15 * stage, a missile four times that,
    // and the defeat 1000 + 4000 * stage. For stage 2 this is 65, 260 and 9000.
    for (const Case& c : {Case{2, 65, 260, 9000}, Case{3, 80, 320, 13000}, Case{4, 95, 380, 17000},
                          Case{5, 110, 440, 21000}, Case{6, 125, 500, 25000}}) {
        SCOPED_TRACE(c.stage);
        // The checks below use absolute scores, so each battle has to begin with a score of 0 even
        // though the case before ended with thousands of points.
        begin_battle(c.stage);
        pin_boss();
        bullet_on_boss(400, 100);
        parts().stage.update_boss_battle();
        EXPECT_EQ(parts().run_state.score, c.bullet);

        parts().stage.field().missiles.emplace_back(BOSS_X + 400, BOSS_Y + 100);
        parts().stage.update_boss_battle();
        EXPECT_EQ(parts().run_state.score, c.bullet + c.missile);

        boss().health = 1;
        bullet_on_boss(400, 100);
        parts().stage.update_boss_battle();
        EXPECT_EQ(parts().stage.battle().boss, nullptr);
        // The bullet that defeats the boss is paid as a hit as well. Stage 2 ends at 2 * 65 + 260
        // + 9000 = 9390.
        EXPECT_EQ(parts().run_state.score, 2 * c.bullet + c.missile + c.defeat);
    }
}

TEST_F(BattleTest, BulletsPassThroughTheSeeThroughPartsOfAPicturedBoss) {
    begin_battle(3);
    Boss& b = pin_boss();
    bullet_on_boss(100, 100);  // left half: no opaque pixel under it
    bullet_on_boss(300, 100);
    parts().stage.update_boss_battle();

    // Only the bullet over the solid half costs health, scores 80 and throws 8 particles. The
    // other one is kept where it was, ready to be tested again in a later update.
    EXPECT_EQ(b.health, 399);
    ASSERT_EQ(parts().context.ship().bullets.size(), 1u);
    EXPECT_EQ(parts().context.ship().bullets[0].x, BOSS_X + 100);
    EXPECT_EQ(parts().run_state.score, 80);
    EXPECT_EQ(parts().stage.field().particles.size(), 8u);
    const std::string out = take_output();
    EXPECT_TRUE(has(out, "Bullet hit stage 3 boss! Boss health before: 400\n"));
    EXPECT_TRUE(has(out, "Boss health after bullet hit: 399/400, defeated: False\n"));
}

// The stage-6 boss is drawn and has no picture: its whole rectangle is solid, up to but
// not including its edges.
TEST_F(BattleTest, EveryOverlapWithTheDrawnBossCounts) {
    begin_battle(6, false);
    Boss& b = pin_boss();
    // Without a mask the hit test falls back to the rectangle, which is what this test is about,
    // so it stops here if a mask exists.
    ASSERT_EQ(b.get_mask(), nullptr);
    bullet_on_boss(-4, 0);           // its 12-pixel width reaches 8 pixels in
    bullet_on_boss(Boss::WIDTH, 0);  // touches the right edge from outside
    // One pixel in from the left and on the last row, the missile still overlaps the box.
    parts().stage.field().missiles.emplace_back(BOSS_X + 1, BOSS_Y + Boss::HEIGHT - 1);
    parts().stage.update_boss_battle();
    // The bullet at the left and the missile count. The bullet at x = WIDTH shares only the edge,
    // so it stays in the list.
    EXPECT_EQ(b.health, 698);
    EXPECT_EQ(parts().context.ship().bullets.size(), 1u);
    EXPECT_TRUE(parts().stage.field().missiles.empty());

    // The ship starts 45 pixels left of the boss but is wide enough to reach into its rectangle,
    // and that contact is deadly.
    place_player(static_cast<int>(BOSS_X) - 45, static_cast<int>(BOSS_Y) + 300);
    parts().stage.update_boss_battle();
    EXPECT_EQ(parts().context.ship().health, 0);
}

TEST_F(BattleTest, FireBulletsCarryTheirExtraDamageToTheBoss) {
    begin_battle(2);
    Boss& b = pin_boss();
    // The bullets stand 12 pixels apart, which is their width, and all lie over the solid half of
    // the boss.
    for (int i = 0; i < 5; ++i) bullet_on_boss(300 + 12 * i, 100, true);
    parts().stage.update_boss_battle();
    // 5 × 1.2: four hits of 1 build up the fraction that makes the fifth a 2.
    EXPECT_EQ(b.health, 300 - 6);

    // Ordinary bullets take exactly 1 each, so the second volley costs 5 and the boss is left with
    // 289.
    for (int i = 0; i < 5; ++i) bullet_on_boss(300 + 12 * i, 100);
    parts().stage.update_boss_battle();
    EXPECT_EQ(b.health, 300 - 6 - 5);
}

TEST_F(BattleTest, TheDefeatingBulletScoresFirstAndLaterBulletsFlyOn) {
    begin_battle(3);
    // No reference to the boss is kept, because the defeat removes it during the update.
    pin_boss().health = 1;
    bullet_on_boss(300, 100);
    bullet_on_boss(320, 100);
    parts().run_state.score = 1000;
    sound().played.clear();
    music().heard.clear();
    parts().stage.update_boss_battle();

    EXPECT_EQ(parts().stage.battle().boss, nullptr);
    EXPECT_FALSE(parts().stage.battle().boss_battle_active);
    EXPECT_TRUE(parts().stage.battle().boss_defeated_this_stage);
    // The first bullet ends the battle, so the second one has no boss left to hit and is neither
    // used up nor paid.
    EXPECT_EQ(parts().context.ship().bullets.size(), 1u);
    EXPECT_EQ(parts().run_state.score, 1000 + 80 + 13000);
    EXPECT_EQ(parts().stage.field().explosion_effects.size(), 3u);
    EXPECT_EQ(parts().context.camera_fx.shake_intensity, 40);
    // The stage is not cleared at once. The defeat sets a timer event, which leaves time for the
    // explosions and the music's fade.
    EXPECT_TRUE(parts().context.timers.pending(STAGE_COMPLETED_EVENT));
    EXPECT_EQ(sound().played,
              (std::vector<RecordingSoundPlayer::Played>{{SoundId::Hit, 0.5}, {SoundId::Explosion, 1.0}}));
    EXPECT_EQ(music().heard, std::vector<std::string>{"fade 2000"});
    const std::string out = take_output();
    // Matched as one unbroken piece, which fixes the order of the messages as well as their words.
    // The new score is 1000 + 80 + 13000 = 14080, and the explosion centre is the boss's corner
    // plus half its size: 500 + 225 = 725 and 200 + 180 = 380.
    const std::string expected_tail =
        "Boss health after bullet hit: 0/400, defeated: True\n"
        "Boss defeated by bullet! Calling defeat_boss() for stage 3\n"
        "=== BOSS DEFEATED - STAGE 3 ===\n"
        "Boss object exists: True\n"
        "Boss health: 0\n"
        "Boss position: (500.0, 200.0)\n"
        "Boss width/height: 450x360\n"
        "Points awarded. New score: 14080\n"
        "Creating boss explosion effects...\n"
        "Boss explosion center: (725.0, 380.0)\n"
        "Triggering camera shake...\n"
        "Playing explosion sound...\n"
        "Fading out boss music...\n"
        "Cleaning up boss...\n"
        "Boss cleanup complete\n";
    EXPECT_TRUE(has(out, expected_tail)) << out;
}

TEST_F(BattleTest, AMissileCanDefeatTheBoss) {
    begin_battle(2);
    pin_boss().health = 1;
    parts().stage.field().missiles.emplace_back(BOSS_X + 300, BOSS_Y + 100);
    parts().stage.field().missiles.emplace_back(BOSS_X + 310, BOSS_Y + 100);
    parts().stage.update_boss_battle();
    EXPECT_EQ(parts().stage.battle().boss, nullptr);
    // The first missile takes the last point of health, so the second is left flying and only one
    // missile is paid: 260 + 9000.
    EXPECT_EQ(parts().stage.field().missiles.size(), 1u);
    EXPECT_EQ(parts().run_state.score, 260 + 9000);
    const std::string out = take_output();
    EXPECT_TRUE(has(out,
                    "Boss health after missile hit: 0, defeated: True\n"
                    "Boss defeated by missile! Calling defeat_boss() for stage 2\n"));
}

// Both bullets overlap the ship from the start, yet each update takes one of them and 15 health:
// 100, then 85, then 70.
TEST_F(BattleTest, AtMostOneBossBulletHitsTheShipPerFrame) {
    begin_battle(2);
    Boss& b = pin_boss();
    place_player(100, 400);
    b.bullets.emplace_back(110, 410, 0, RED, false);
    b.bullets.emplace_back(120, 420, 0, RED, false);
    parts().stage.update_boss_battle();
    EXPECT_EQ(parts().context.ship().health, 85);
    EXPECT_EQ(b.bullets.size(), 1u);
    EXPECT_TRUE(has(take_output(), "Player hit by boss bullet! Health: 85\n"));

    parts().stage.update_boss_battle();
    EXPECT_EQ(parts().context.ship().health, 70);
    EXPECT_TRUE(b.bullets.empty());
}

TEST_F(BattleTest, AnInvulnerableShipIsUntouchedByTheBossAndItsBullets) {
    begin_battle(2);
    Boss& b = pin_boss();
    place_player(static_cast<int>(BOSS_X) + 300, static_cast<int>(BOSS_Y) + 100, true);
    b.bullets.emplace_back(BOSS_X + 310, BOSS_Y + 110, 0, RED, false);
    parts().stage.update_boss_battle();
    EXPECT_EQ(parts().context.ship().health, 100);
    // The bullet is not used up either, so it could still hit once the ship is vulnerable again.
    EXPECT_EQ(b.bullets.size(), 1u);
}

TEST_F(BattleTest, RammingTheBossIsDeathOnlyWhereItIsSolid) {
    begin_battle(2);
    pin_boss();
    // The solid half begins 225 pixels in, at half of the width of 450. From 100 the ship ends
    // short of it, while from 200 it reaches across.
    place_player(static_cast<int>(BOSS_X) + 100, static_cast<int>(BOSS_Y) + 100);  // see-through half
    parts().stage.update_boss_battle();
    EXPECT_EQ(parts().context.ship().health, 100);

    place_player(static_cast<int>(BOSS_X) + 200, static_cast<int>(BOSS_Y) + 100);  // reaches the solid half
    parts().stage.update_boss_battle();
    EXPECT_EQ(parts().context.ship().health, 0);
    EXPECT_EQ(parts().context.camera_fx.shake_intensity, 40);
    EXPECT_TRUE(has(take_output(), "Player collided with boss! INSTANT DEATH!\n"));
}

TEST_F(BattleTest, ADefeatWithoutABossStillEndsTheStage) {
    go_to(ScreenState::Playing);
    parts().run_state.current_stage = 2;
    // The battle is marked as running although no boss was ever made, so the defeat meets a null
    // boss.
    parts().stage.battle().boss_battle_active = true;
    parts().stage.defeat_boss();
    // Here the outcome comes straight away, without waiting for the timer event that an ordinary
    // defeat sets.
    EXPECT_EQ(outcomes(), std::vector{Outcome::StageCleared});
    EXPECT_FALSE(parts().stage.battle().boss_battle_active);
    const std::string out = take_output();
    EXPECT_TRUE(has(out, "Boss object exists: False\n"));
    EXPECT_TRUE(has(out, "Error in defeat_boss(): "));
}

// A fault in the timer's handling still wins the stage, and the report names the error in
// words: its text on standard error, its kind as written in code.
TEST_F(BattleTest, AFaultInTheTimerHandlingIsReportedAndStillWinsTheStage) {
    begin_battle(3);
    ::testing::internal::CaptureStderr();
    parts().stage.complete_stage_after_fault(std::out_of_range("timer table has no entry 6"));
    // Reading the captured text also ends the capture, so it is kept in a string for both the
    // check and its failure message.
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(outcomes(), std::vector{Outcome::StageCleared});
    EXPECT_TRUE(has(take_output(),
                    "CRITICAL ERROR in USEREVENT + 6 handler: timer table has no entry 6\n"
                    "Error type: std::out_of_range\n"));
    EXPECT_TRUE(has(errors, "std::out_of_range: timer table has no entry 6\n")) << errors;
}

}  // namespace
}  // namespace astravex::testing
