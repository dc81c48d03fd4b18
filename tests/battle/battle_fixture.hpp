#pragma once
#include "entities/boss/boss.hpp"
#include "platform/draw.hpp"
#include "support/game_fixture.hpp"

namespace astravex::testing {

// A stage in play with its boss battle begun, and the means to hold the boss still where
// a test needs it.
class BattleTest : public GameTest {
protected:
    static constexpr double BOSS_X = 500, BOSS_Y = 200;

    // With `pictured`, the boss wears a picture opaque only in its right half, so the left
    // half of its box is see-through; without it the boss keeps its own looks.
    void begin_battle(int stage, bool pictured = true) {
        game().run_state().current_stage = stage;
        game().go_to(ScreenState::Playing);
        game().current_run().start_new_run();
        game().stage().start_boss_battle();
        if (pictured) give_half_sprite();
        take_output();
    }

    Boss& boss() { return *game().stage().battle().boss; }

    // The boss done with its entry, standing at (BOSS_X, BOSS_Y) with nothing fired, and
    // on the next frame neither moving nor firing.
    Boss& pin_boss() {
        Boss& b = boss();
        b.entering = false;
        b.x = b.target_x = BOSS_X;
        b.y = b.target_y = BOSS_Y;
        b.movement_change_timer = 0;
        b.movement_timer = -1;  // the float's sine is zero on the next frame
        b.shoot_timer = 0;
        b.bullets.clear();
        return b;
    }

    void give_half_sprite() {
        Surface sprite(Boss::WIDTH, Boss::HEIGHT);
        fill_rect(sprite, {Boss::WIDTH / 2, 0, Boss::WIDTH / 2, Boss::HEIGHT}, WHITE);
        boss().use_sprite(sprite);
    }

    // A player bullet with its top-left corner at boss-relative (dx, dy).
    Bullet& bullet_on_boss(double dx, double dy, bool fire = false) {
        Bullet& bullet = game().player().bullets.emplace_back(BOSS_X + dx, BOSS_Y + dy, 10, YELLOW);
        bullet.is_fire_bullet = fire;
        return bullet;
    }

    void place_player(int x, int y, bool invulnerable = false) {
        Player& p = game().player();
        p.x = x;
        p.y = y;
        p.invulnerable = invulnerable;
    }
};

}  // namespace astravex::testing
