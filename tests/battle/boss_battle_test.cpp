/*
 * Drives the boss battle through the game's own stage object and checks the health, scores, sounds
 * and printed text it leaves behind. Most tests begin a battle, pin the boss, place bullets,
 * missiles or the ship at known offsets from it, and then call update_boss_battle() once per step.
 * pin_boss() has to follow begin_battle(), because it needs a live boss, and come before boss
 * bullets are added, because it clears them. A defeat destroys the boss, so from then on tests
 * look at the battle's pointer and not at boss() or a kept reference. The closing tests cover the
 * ways a stage is won: by timer, without a boss, and after a fault.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/sound_log.hpp"
#include "battle_fixture.hpp"
#include "platform/clock.hpp"

namespace astravex::testing {
namespace {

// Searches for a plain substring, case and line breaks included; an empty part counts as found.
// Callers with several checks keep the text in a variable first, since take_output() also empties
// what it returns.
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(BattleTest, StartClearsTheFieldAndBringsTheStageBossFromTheRight) {
    game().run_state().current_stage = 4;
    game().go_to(ScreenState::Playing);
    game().stage().field().enemies.emplace_back(700, 300, game().sound(), 4);
    game().stage().field().powerups.emplace_back(700, 300, PowerUpKind::Health);
    game().stage().field().missiles.emplace_back(100, 100);
    Particle& old_spark = game().stage().field().particles.emplace_back(10, 10, RED, 0, 0, 60);
    // The two sparks sit on either side of the age limit: the one aged 10 is cleared and the one
    // aged 9 stays. The age is set before the next emplace_back, which could move the elements and
    // leave this reference dangling.
    old_spark.age = 10;
    game().stage().field().particles.emplace_back(20, 20, RED, 0, 0, 60).age = 9;
    game().player().bullets.emplace_back(100, 100, 10, YELLOW);
    // Drops the text printed during setup, so the lines checked at the end come from the start of
    // the battle.
    take_output();
    // Opened after the setup for the same reason: the four entries expected below belong to
    // start_boss_battle() alone.
    SoundLog log;

    game().stage().start_boss_battle();

    // The stage track fades while the boss track is loaded, and the boss track starts at once.
    const std::vector<SoundEntry> sounds = log.take();
    // Fatal on a mismatch, because the lines below index four entries.
    ASSERT_EQ(sounds.size(), 4u);
    EXPECT_EQ(sounds[0], (SoundEntry{SoundCall::PlayEffect, "explosion", 0.8}));
    EXPECT_EQ(sounds[1], (SoundEntry{SoundCall::FadeOutMusic, "", 1000}));
    EXPECT_EQ(sounds[2].call, SoundCall::LoadMusic);
    // Only the start of the name is fixed here, so any track with this prefix passes; the name is
    // printed on failure.
    EXPECT_TRUE(sounds[2].name.starts_with("assets/audio/finalboss_")) << sounds[2].name;
    EXPECT_EQ(sounds[3], (SoundEntry{SoundCall::StartMusic, "", 0.5}));

    // Has to stop the test on null, since boss() dereferences this pointer without a check.
    ASSERT_NE(game().stage().battle().boss, nullptr);
    EXPECT_TRUE(game().stage().battle().boss_battle_active);
    EXPECT_EQ(boss().x, 1124);
    EXPECT_EQ(boss().y, 384);
    EXPECT_EQ(boss().stage, 4);
    EXPECT_TRUE(game().stage().field().enemies.empty());
    EXPECT_TRUE(game().stage().field().powerups.empty());
    EXPECT_TRUE(game().stage().field().missiles.empty());
    ASSERT_EQ(game().stage().field().particles.size(), 1u);
    // Still 9, so starting the battle filters the particles without ageing them.
    EXPECT_EQ(game().stage().field().particles[0].age, 9);
    // Unlike enemies, power-ups and missiles, the player's own bullets survive the start.
    EXPECT_EQ(game().player().bullets.size(), 1u);
    EXPECT_EQ(game().camera().shake_intensity, 15);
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
    // From one stage to the next a bullet gains 15 points, a missile 60 and the defeat 4000; a
    // missile is worth four bullets throughout.
    for (const Case& c : {Case{2, 65, 260, 9000}, Case{3, 80, 320, 13000}, Case{4, 95, 380, 17000},
                          Case{5, 110, 440, 21000}, Case{6, 125, 500, 25000}}) {
        SCOPED_TRACE(c.stage);
        // Starts a new run for each row, so the score is back at zero and the first check can
        // compare it with a single bullet's points.
        begin_battle(c.stage);
        pin_boss();
        // The opaque half of the 450-pixel picture begins at 225, so an offset of 400 is well
        // inside it.
        bullet_on_boss(400, 100);
        game().stage().update_boss_battle();
        EXPECT_EQ(game().player().score, c.bullet);

        game().stage().field().missiles.emplace_back(BOSS_X + 400, BOSS_Y + 100);
        game().stage().update_boss_battle();
        EXPECT_EQ(game().player().score, c.bullet + c.missile);

        // One point of health left makes the next bullet the defeating one, and it earns its own
        // points as well. For stage 2 the total is 65 + 260 + 65 + 9000 = 9390.
        boss().health = 1;
        bullet_on_boss(400, 100);
        game().stage().update_boss_battle();
        EXPECT_EQ(game().stage().battle().boss, nullptr);
        EXPECT_EQ(game().player().score, 2 * c.bullet + c.missile + c.defeat);
    }
}

TEST_F(BattleTest, BulletsPassThroughTheSeeThroughPartsOfAPicturedBoss) {
    begin_battle(3);
    Boss& b = pin_boss();
    bullet_on_boss(100, 100);  // left half: no opaque pixel under it
    bullet_on_boss(300, 100);
    game().stage().update_boss_battle();

    EXPECT_EQ(b.health, 399);
    // Fatal on a mismatch, because the next line reads element 0.
    ASSERT_EQ(game().player().bullets.size(), 1u);
    // Shows which bullet was left, and that the battle update did not move it sideways.
    EXPECT_EQ(game().player().bullets[0].x, BOSS_X + 100);
    EXPECT_EQ(game().player().score, 80);
    EXPECT_EQ(game().stage().field().particles.size(), 8u);
    const std::string out = take_output();
    EXPECT_TRUE(has(out, "Bullet hit stage 3 boss! Boss health before: 400\n"));
    EXPECT_TRUE(has(out, "Boss health after bullet hit: 399/400, defeated: False\n"));
}

// The stage-6 boss is drawn and has no picture: its whole rectangle is solid, up to but
// not including its edges.
TEST_F(BattleTest, EveryOverlapWithTheDrawnBossCounts) {
    // No test picture here: it would give the boss a mask, and the left half would stop being
    // solid.
    begin_battle(6, false);
    Boss& b = pin_boss();
    ASSERT_EQ(b.get_mask(), nullptr);
    bullet_on_boss(-4, 0);           // its 12-pixel width reaches 8 pixels in
    bullet_on_boss(Boss::WIDTH, 0);  // touches the right edge from outside
    // Overlaps the boss only in its bottom row of pixels, the last one that still counts.
    game().stage().field().missiles.emplace_back(BOSS_X + 1, BOSS_Y + Boss::HEIGHT - 1);
    game().stage().update_boss_battle();
    // Health goes up by 100 a stage, 300 at stage 2 and so 700 at stage 6; the bullet and the
    // missile that overlap take 1 each.
    EXPECT_EQ(b.health, 698);
    EXPECT_EQ(game().player().bullets.size(), 1u);
    EXPECT_TRUE(game().stage().field().missiles.empty());

    // The ship starts 45 pixels left of the boss, so only the part of its width beyond 45
    // overlaps.
    place_player(static_cast<int>(BOSS_X) - 45, static_cast<int>(BOSS_Y) + 300);
    game().stage().update_boss_battle();
    EXPECT_EQ(game().player().health, 0);
}

TEST_F(BattleTest, FireBulletsCarryTheirExtraDamageToTheBoss) {
    begin_battle(2);
    Boss& b = pin_boss();
    // Offsets 300 to 348 in steps of 12, a bullet's width, put the five side by side, all over the
    // opaque half.
    for (int i = 0; i < 5; ++i) bullet_on_boss(300 + 12 * i, 100, true);
    game().stage().update_boss_battle();
    // 5 × 1.2: four hits of 1 build up the fraction that makes the fifth a 2.
    EXPECT_EQ(b.health, 300 - 6);

    // Plain bullets take 1 each, with nothing carried over from the fire bullets: 294 - 5 = 289.
    for (int i = 0; i < 5; ++i) bullet_on_boss(300 + 12 * i, 100);
    game().stage().update_boss_battle();
    EXPECT_EQ(b.health, 300 - 6 - 5);
}

TEST_F(BattleTest, TheDefeatingBulletScoresFirstAndLaterBulletsFlyOn) {
    begin_battle(3);
    pin_boss().health = 1;
    bullet_on_boss(300, 100);
    // Overlaps the boss just as the first does, but the boss is gone before its turn, so it
    // neither hits nor scores.
    bullet_on_boss(320, 100);
    // A score other than zero shows that points are added to it: 1000 + 80 + 13000 = 14080, the
    // figure in the printed text.
    game().player().score = 1000;
    SoundLog log;
    game().stage().update_boss_battle();

    EXPECT_EQ(game().stage().battle().boss, nullptr);
    EXPECT_FALSE(game().stage().battle().boss_battle_active);
    EXPECT_TRUE(game().stage().battle().boss_defeated_this_stage);
    EXPECT_EQ(game().player().bullets.size(), 1u);
    EXPECT_EQ(game().player().score, 1000 + 80 + 13000);
    EXPECT_EQ(game().stage().field().explosion_effects.size(), 3u);
    EXPECT_EQ(game().camera().shake_intensity, 40);
    // The defeat only starts a timer; the stage is not completed in the same frame.
    EXPECT_TRUE(game().timers().pending(STAGE_COMPLETED_EVENT));
    EXPECT_EQ(log.take(), (std::vector<SoundEntry>{{SoundCall::PlayEffect, "hit", 0.5},
                                                   {SoundCall::PlayEffect, "explosion", 1.0},
                                                   {SoundCall::FadeOutMusic, "", 2000}}));
    const std::string out = take_output();
    // Matched as one unbroken block, so a changed order or an extra line in between fails the
    // test. The explosion centre is the boss position plus half its size: 500 + 225 and 200 + 180.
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
    game().stage().field().missiles.emplace_back(BOSS_X + 300, BOSS_Y + 100);
    // Also over the boss, but left in place once the first missile has ended the battle.
    game().stage().field().missiles.emplace_back(BOSS_X + 310, BOSS_Y + 100);
    game().stage().update_boss_battle();
    EXPECT_EQ(game().stage().battle().boss, nullptr);
    EXPECT_EQ(game().stage().field().missiles.size(), 1u);
    EXPECT_EQ(game().player().score, 260 + 9000);
    const std::string out = take_output();
    EXPECT_TRUE(has(out,
                    "Boss health after missile hit: 0, defeated: True\n"
                    "Boss defeated by missile! Calling defeat_boss() for stage 2\n"));
}

TEST_F(BattleTest, AtMostOneBossBulletHitsTheShipPerFrame) {
    begin_battle(2);
    Boss& b = pin_boss();
    place_player(100, 400);
    // Both bullets overlap the ship from the start, so the one that remains must hit on the second
    // update: 100, then 85, then 70.
    b.bullets.emplace_back(110, 410, 0, RED, false);
    b.bullets.emplace_back(120, 420, 0, RED, false);
    game().stage().update_boss_battle();
    EXPECT_EQ(game().player().health, 85);
    EXPECT_EQ(b.bullets.size(), 1u);
    EXPECT_TRUE(has(take_output(), "Player hit by boss bullet! Health: 85\n"));

    game().stage().update_boss_battle();
    EXPECT_EQ(game().player().health, 70);
    EXPECT_TRUE(b.bullets.empty());
}

TEST_F(BattleTest, AnInvulnerableShipIsUntouchedByTheBossAndItsBullets) {
    begin_battle(2);
    Boss& b = pin_boss();
    // Over the solid half, where a vulnerable ship would be destroyed at once.
    place_player(static_cast<int>(BOSS_X) + 300, static_cast<int>(BOSS_Y) + 100, true);
    b.bullets.emplace_back(BOSS_X + 310, BOSS_Y + 110, 0, RED, false);
    game().stage().update_boss_battle();
    EXPECT_EQ(game().player().health, 100);
    // The bullet is not used up either; it passes through the ship.
    EXPECT_EQ(b.bullets.size(), 1u);
}

TEST_F(BattleTest, RammingTheBossIsDeathOnlyWhereItIsSolid) {
    begin_battle(2);
    pin_boss();
    place_player(static_cast<int>(BOSS_X) + 100, static_cast<int>(BOSS_Y) + 100);  // see-through half
    game().stage().update_boss_battle();
    EXPECT_EQ(game().player().health, 100);

    // Spans the start of the opaque half at 225, while the position before it ended short of that.
    place_player(static_cast<int>(BOSS_X) + 200, static_cast<int>(BOSS_Y) + 100);  // reaches the solid half
    game().stage().update_boss_battle();
    EXPECT_EQ(game().player().health, 0);
    EXPECT_EQ(game().camera().shake_intensity, 40);
    EXPECT_TRUE(has(take_output(), "Player collided with boss! INSTANT DEATH!\n"));
}

TEST_F(BattleTest, ADefeatWithoutABossStillEndsTheStage) {
    game().go_to(ScreenState::Playing);
    game().run_state().current_stage = 2;
    // Set by hand without starting a battle, so defeat_boss() finds the flag on but no boss.
    game().stage().battle().boss_battle_active = true;
    game().stage().defeat_boss();
    // Completed within the call itself, with no two-second wait as after a normal defeat.
    EXPECT_EQ(game().state(), ScreenState::StageCompleted);
    EXPECT_FALSE(game().stage().battle().boss_battle_active);
    const std::string out = take_output();
    EXPECT_TRUE(has(out, "Boss object exists: False\n"));
    EXPECT_TRUE(has(out, "Error in defeat_boss(): "));
}

// Two seconds after the defeat the stage is won, even from the middle of a death.
TEST_F(BattleTest, TheStageIsWonTwoSecondsAfterTheDefeat) {
    begin_battle(5);
    pin_boss().health = 1;
    bullet_on_boss(300, 100);
    game().stage().update_boss_battle();
    game().stage().field().player_death_explosion = true;
    // Just short of the limit; the further 0.01 brings the wait to 2 seconds, which already
    // counts. The timer takes effect in run_frame(), so each advance is followed by a frame.
    advance(1.99);
    game().run_frame();
    EXPECT_EQ(game().state(), ScreenState::Playing);
    advance(0.01);
    game().run_frame();
    EXPECT_EQ(game().state(), ScreenState::StageCompleted);
    EXPECT_TRUE(has(take_output(),
                    "=== USEREVENT + 6 TRIGGERED - STAGE 5 ===\n"
                    "Current game state: PLAYING\n"
                    "Boss battle active: False\n"
                    "Boss exists: False\n"));
}

// A fault in the timer's handling still wins the stage, and the report names the error in
// words: its text on standard error, its kind as written in code.
TEST_F(BattleTest, AFaultInTheTimerHandlingIsReportedAndStillWinsTheStage) {
    begin_battle(3);
    ::testing::internal::CaptureStderr();
    // Called directly with a made-up error, while the boss is still alive and undefeated. The
    // expected text names the exception's own class, not a base class.
    game().stage().complete_stage_after_fault(std::out_of_range("timer table has no entry 6"));
    // Ends the capture begun above. GoogleTest allows one stderr capture at a time, so this must
    // be reached before another begins.
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(game().state(), ScreenState::StageCompleted);
    EXPECT_TRUE(has(take_output(),
                    "CRITICAL ERROR in USEREVENT + 6 handler: timer table has no entry 6\n"
                    "Error type: std::out_of_range\n"));
    EXPECT_TRUE(has(errors, "std::out_of_range: timer table has no entry 6\n")) << errors;
}

}  // namespace
}  // namespace astravex::testing
