/*
 * Sets up overlaps between the ship, enemies, bullets, missiles and power-ups, runs one collision
 * pass, and checks who was hit and what it cost, paid, showed and sounded. Objects are placed
 * already touching, so no movement is needed and one call stands for one frame. Whatever survives
 * a pass stays on the field with its reduced health, so tests either go on from there or clear the
 * lists before the next case.
 */
#include <functional>
#include <string>
#include <vector>

#include "support/play/stage_fixtures.hpp"

namespace astravex::testing {
namespace {

class CollisionTest : public PlayTest {
protected:
    // An enemy far from the ship, of a given kind and health.
    Enemy& target(double x, double y, const char* kind, int health) {
        // The enemy's own bullets are removed, so the ship can be hit only by shots that a test
        // adds.
        Enemy& enemy = add_enemy(x, y, kind);
        enemy.health = health;
        enemy.bullets.clear();
        return enemy;
    }
    void fire_at(const Enemy& enemy, bool fire_bullet = false) {
        // Placed 5 pixels inside the enemy's corner, the bullet overlaps it at once.
        Bullet& bullet = ship().bullets.emplace_back(enemy.x + 5, enemy.y + 5, 0, YELLOW, true);
        bullet.is_fire_bullet = fire_bullet;
    }
    void missile_at(const Enemy& enemy) {
        parts().stage.field().missiles.emplace_back(enemy.x + 5, enemy.y + 5);
    }
    void enemy_shot_at_ship(Enemy& enemy) {
        // The shot lies on the ship but belongs to this enemy's list. The limit of one hit a frame
        // is kept for each enemy, so the owner matters.
        enemy.bullets.emplace_back(ship().x + 5, ship().y + 5, 0, RED, false);
    }
    // Places an enemy right on the ship, where its sprite is solid.
    Enemy& rammer(const char* kind = "fighter") { return target(ship().x + 5, ship().y + 5, kind, 3); }
};

// One kill with the points it must pay. The earlier rams are the running total before the kill,
// which raises what a ram is worth.
struct PointsCase {
    int stage;
    const char* kind;
    KillBy by;
    int earlier_rams;
    long long points;
};

TEST_F(CollisionTest, EveryKillScoresByStageKindAndWeapon) {
    // A missile pays half as much again as a bullet, with the fraction dropped: a stage 2 basic
    // enemy gives 15 by bullet and 22, not 22.5, by missile. The cosmic rows fit the same pattern
    // around 70 points: 105 by missile, and 77 by ram with the tenth that 100 earlier rams add.
    const std::vector<PointsCase> cases{
        {1, "basic", KillBy::Bullet, 0, 10},  {2, "basic", KillBy::Bullet, 0, 15},
        {2, "basic", KillBy::Missile, 0, 22}, {6, "cosmic", KillBy::Missile, 0, 105},
        {5, "elite", KillBy::Bullet, 0, 60},  {1, "fighter", KillBy::Ram, 0, 20},
        {3, "bomber", KillBy::Ram, 100, 44},  {6, "cosmic", KillBy::Ram, 100, 77},
        {4, "basic", KillBy::Ram, 1000, 50},
    };
    for (const PointsCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "stage " << c.stage << " " << c.kind << " kill " << static_cast<int>(c.by));
        parts().run_state.current_stage = c.stage;
        // Set anew for each case, because every ram also adds to this total and would change the
        // bonus of the next one.
        parts().run_state.total_invincible_kills = c.earlier_rams;
        parts().stage.field().enemies.clear();
        parts().run_state.score = 0;
        if (c.by == KillBy::Ram) {
            // The rammed enemy has 3 health and still dies from one contact, whereas the shot ones
            // are given 1 health so that a single hit kills.
            rammer(c.kind);
        } else {
            const Enemy& enemy = target(600, 300, c.kind, 1);
            c.by == KillBy::Bullet ? fire_at(enemy) : missile_at(enemy);
        }
        parts().stage.check_collisions();
        EXPECT_TRUE(parts().stage.field().enemies.empty());
        EXPECT_EQ(parts().run_state.score, c.points);
    }
}

TEST_F(CollisionTest, ABulletHitsOnlyTheFirstEnemyItOverlapsAndNeverADeadOne) {
    Enemy& first = target(600, 300, "fighter", 1);
    target(610, 305, "fighter", 5);
    // Both bullets start at (605, 305) and overlap both enemies. The first kills the enemy with 1
    // health. The second passes over the dead one and takes the other from 5 to 4, so only one
    // kill is paid.
    fire_at(first);
    fire_at(first);  // overlaps both; the first is dead by the time it is tested
    parts().stage.check_collisions();
    ASSERT_EQ(parts().stage.field().enemies.size(), 1u);
    EXPECT_EQ(parts().stage.field().enemies[0].health, 4);
    EXPECT_TRUE(ship().bullets.empty());
    EXPECT_EQ(parts().run_state.score, 20);
}

// A missile takes 3 health, so 6 falls to 3 and then to 0. Of the two missiles in the second pass,
// one kills and the other stays in flight.
TEST_F(CollisionTest, ASixHealthEnemyNeedsTwoMissiles) {
    const Enemy& enemy = target(600, 300, "elite", 6);
    missile_at(enemy);
    parts().stage.check_collisions();
    ASSERT_EQ(parts().stage.field().enemies.size(), 1u);
    EXPECT_EQ(parts().stage.field().enemies[0].health, 3);
    EXPECT_TRUE(parts().stage.field().missiles.empty());

    missile_at(parts().stage.field().enemies[0]);
    missile_at(parts().stage.field().enemies[0]);  // the second finds nothing left to hit
    parts().stage.check_collisions();
    EXPECT_TRUE(parts().stage.field().enemies.empty());
    EXPECT_EQ(parts().stage.field().missiles.size(), 1u);
}

// Fire bullets carry their fraction: 1, 1, 1, 1, 2, ... so ten health falls in nine hits.
TEST_F(CollisionTest, FireBulletsKillInFewerHitsThanOrdinaryOnes) {
    for (const bool fire : {false, true}) {
        SCOPED_TRACE(fire ? "fire bullets" : "ordinary bullets");
        parts().stage.field().enemies.clear();
        target(600, 300, "elite", 10);
        int hits = 0;
        // The limit of 20 ends the loop if bullets ever stop doing damage, so the test fails
        // instead of hanging.
        while (!parts().stage.field().enemies.empty() && hits < 20) {
            fire_at(parts().stage.field().enemies[0], fire);
            parts().stage.check_collisions();
            ++hits;
        }
        // Nine fire bullets take 1, 1, 1, 1, 2, 1, 1, 1, 1, which is exactly 10.
        EXPECT_EQ(hits, fire ? 9 : 10);
    }
}

TEST_F(CollisionTest, EachEnemyLandsAtMostOneBulletAFrame) {
    // Three enemies land one shot each for 10 health apiece, so the limit is not one hit for the
    // whole ship.
    for (int i = 0; i < 3; ++i) enemy_shot_at_ship(target(600, 100 + 100 * i, "fighter", 3));
    parts().stage.check_collisions();
    EXPECT_EQ(ship().health, 70);

    parts().stage.field().enemies.clear();
    Enemy& twice = target(600, 100, "fighter", 3);
    enemy_shot_at_ship(twice);
    enemy_shot_at_ship(twice);
    parts().stage.check_collisions();
    // Health goes on from 70. Only one of the two shots from the same enemy lands, and the other
    // waits for the next frame.
    EXPECT_EQ(ship().health, 60);
    EXPECT_EQ(parts().stage.field().enemies[0].bullets.size(), 1u);
}

TEST_F(CollisionTest, EnemyBulletsFlyThroughAnInvulnerableShip) {
    ship().invulnerable = true;
    enemy_shot_at_ship(target(600, 100, "fighter", 3));
    parts().stage.check_collisions();
    EXPECT_EQ(ship().health, 100);
    EXPECT_EQ(parts().stage.field().enemies[0].bullets.size(), 1u);
}

TEST_F(CollisionTest, RammingScoresTheSameAndCostsHealthOnlyWhenVulnerable) {
    struct RamCase {
        bool invulnerable;
        int health_after;
        ExplosionKind blast;
    };
    // Both rams pay 20 and show a text. Being vulnerable costs 20 health and changes the explosion
    // to the player's kind.
    for (const RamCase& c :
         {RamCase{true, 100, ExplosionKind::Enemy}, RamCase{false, 80, ExplosionKind::Player}}) {
        SCOPED_TRACE(c.invulnerable ? "invulnerable" : "vulnerable");
        ship().invulnerable = c.invulnerable;
        ship().health = 100;
        parts().run_state.score = 0;
        parts().stage.field().explosion_effects.clear();
        parts().stage.field().celebration_texts.clear();
        rammer();
        parts().stage.check_collisions();
        EXPECT_TRUE(parts().stage.field().enemies.empty());
        EXPECT_EQ(ship().health, c.health_after);
        EXPECT_EQ(parts().run_state.score, 20);
        ASSERT_EQ(parts().stage.field().explosion_effects.size(), 1u);
        EXPECT_EQ(parts().stage.field().explosion_effects[0].explosion_type, c.blast);
        ASSERT_EQ(parts().stage.field().celebration_texts.size(), 1u);
        EXPECT_FALSE(parts().stage.field().celebration_texts[0].text.empty());
    }
    // Both counters include the ram made while the ship was vulnerable, whatever their names
    // suggest.
    EXPECT_EQ(parts().run_state.total_invincible_kills, 2);
    EXPECT_EQ(parts().stage.field().stage_invincible_kills, 2);
}

TEST_F(CollisionTest, SeveralRamsInOneFrameEachCount) {
    for (int i = 0; i < 3; ++i) rammer();
    parts().stage.check_collisions();
    // The first ram gives no protection from the others in the same frame: 100 - 3 * 20 = 40.
    EXPECT_EQ(ship().health, 40);
    EXPECT_EQ(parts().stage.field().stage_invincible_kills, 3);
    EXPECT_EQ(parts().stage.field().celebration_texts.size(), 3u);
}

TEST_F(CollisionTest, TheComboCounterShowsAtTheFirstThreeRamsAndEveryFifth) {
    ship().invulnerable = true;
    ship().invulnerable_timer = 100000;
    std::vector<int> shown;
    for (int ram = 1; ram <= 15; ++ram) {
        // The text is emptied before each ram, so one found afterwards must be new. The timer gets
        // a value other than 0 so that its restart can be seen.
        parts().stage.field().collision_combo_text.reset();
        parts().stage.field().collision_combo_timer = 7;
        rammer();
        parts().stage.check_collisions();
        if (parts().stage.field().collision_combo_text) {
            EXPECT_EQ(parts().stage.field().collision_combo_text->combo_count, ram);
            EXPECT_EQ(parts().stage.field().collision_combo_timer, 0);
            shown.push_back(ram);
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 5, 10, 15}));
}

// With a sprite only its solid pixels ram; the drawn looks without one use the box.
TEST_F(CollisionTest, RammingFollowsTheSpritesMaskWhenThereIsOne) {
    // A single solid pixel near the lower right corner makes the difference between mask and box
    // plain to see.
    Mask dot(ship().width, ship().height);
    dot.set(ship().width - 10, ship().height - 10);  // inside the box whichever look the ship has
    ship().ship_sprite.emplace(ship().width, ship().height);
    ship().ship_mask = dot;
    target(ship().x - 20, ship().y - 20, "fighter", 3);  // overlaps the box's corner only
    parts().stage.check_collisions();
    EXPECT_EQ(parts().stage.field().enemies.size(), 1u);

    target(ship().x + 30, ship().y + 30, "fighter", 3);  // covers the solid pixel
    parts().stage.check_collisions();
    EXPECT_EQ(parts().stage.field().enemies.size(), 1u);
    EXPECT_EQ(parts().stage.field().stage_invincible_kills, 1);

    // The mask is still set, but without a sprite it is ignored. The enemy that touched only the
    // corner of the box now rams.
    ship().ship_sprite.reset();
    parts().stage.check_collisions();
    EXPECT_TRUE(parts().stage.field().enemies.empty());
}

TEST_F(CollisionTest, PowerUpsTakeEffectAndANewLookShowsItsName) {
    ship().max_health = 140;
    ship().health = 30;
    parts().stage.field().powerups.emplace_back(ship().x + 10, ship().y + 10, PowerUpKind::Health);
    parts().stage.check_collisions();
    // The power-up fills health up to this ship's own maximum of 140, not to the usual 100.
    EXPECT_EQ(ship().health, 140);
    EXPECT_TRUE(parts().stage.field().powerups.empty());

    parts().stage.field().powerups.emplace_back(ship().x + 10, ship().y + 10, PowerUpKind::ShipChange);
    parts().stage.check_collisions();
    ASSERT_EQ(parts().stage.field().celebration_texts.size(), 1u);
    const CelebrationText& name = parts().stage.field().celebration_texts[0];
    EXPECT_EQ(name.text, ship_design_name(ship().ship_design));
    EXPECT_EQ(name.x, ship().x + ship().width / 2);
    EXPECT_EQ(name.y, ship().y - 20);
}

// Each row of hits sounds its own effect at its own volume, in the order of the rules.
TEST_F(CollisionTest, EveryKindOfHitSoundsItsEffect) {
    struct SoundCase {
        const char* row;
        std::function<void()> set_up;
        std::vector<RecordingSoundPlayer::Played> heard;
    };
    using enum SoundId;
    // The set-ups are stored as functions and run later, one per case, so building the table puts
    // nothing on the field. Health decides between hit and kill: a missile takes 3, so 4 health
    // survives it and 3 does not.
    const std::vector<SoundCase> cases{
        {"bullet hit", [&] { fire_at(target(600, 300, "fighter", 2)); }, {{Hit, 0.4}}},
        {"bullet kill", [&] { fire_at(target(600, 300, "fighter", 1)); }, {{Hit, 0.4}, {Explosion, 0.6}}},
        {"missile hit", [&] { missile_at(target(600, 300, "fighter", 4)); }, {{Explosion, 0.5}}},
        {"missile kill",
         [&] { missile_at(target(600, 300, "fighter", 3)); },
         {{Explosion, 0.5}, {Explosion, 0.8}}},
        {"ship hit", [&] { enemy_shot_at_ship(target(600, 100, "fighter", 3)); }, {{Hit, 0.5}}},
        {"vulnerable ram", [&] { rammer(); }, {{Explosion, 0.8}}},
        {"invulnerable ram",
         [&] {
             ship().invulnerable = true;
             rammer();
         },
         {{Explosion, 0.6}}},
        {"power-up",
         [&] {
             parts().stage.field().powerups.emplace_back(ship().x + 10, ship().y + 10,
                                                         PowerUpKind::SpreadShot);
         },
         {{Powerup, 0.6}}},
    };
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(c.row);
        // Rows leave survivors, lost health and invulnerability behind, and any of these would
        // change which sounds the next row makes.
        parts().stage.field().enemies.clear();
        ship().invulnerable = false;
        ship().health = 100;
        c.set_up();
        // Emptied after the set-up, so only the sounds of the collision pass are compared,
        // including their order.
        sound().played.clear();
        parts().stage.check_collisions();
        EXPECT_EQ(sound().played, c.heard);
    }
}

}  // namespace
}  // namespace astravex::testing
