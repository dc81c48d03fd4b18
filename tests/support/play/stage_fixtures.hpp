#pragma once
#include "entities/boss/boss.hpp"
#include "platform/clock.hpp"
#include "platform/draw.hpp"
#include "support/kinds.hpp"
#include "support/play/world.hpp"

namespace astravex::testing {

// A stage in play, on a World or in a Game (Base: PlayWorldTest or GameTest), on a given stage with the clock
// frozen: the beat stands still and fires no hits, so spawn counters move only by the frames the test runs.
template <class Base>
class PlayOn : public Base {
protected:
    static constexpr size_t ENEMY_ROOM = 64;

    void SetUp() override {
        Base::SetUp();
        this->parts().run.start_new_run();
        this->go_to(ScreenState::Playing);
        // Tests hold references to the enemies they add.
        this->parts().stage.field().enemies.reserve(ENEMY_ROOM);
        settle_beat();
        this->take_output();
    }

    void on_stage(int stage) {
        this->parts().run_state.current_stage = stage;
        this->parts().stage.reset_game_for_new_stage();  // a new field, without the room made
        this->parts().stage.field().enemies.reserve(ENEMY_ROOM);
        settle_beat();
    }

    // Moves the beat to `pulse` on its rising half (exactly 0 at the stage start) and lets
    // the beat take the hit that the move itself causes.
    void set_beat_pulse(double pulse) {
        this->parts().stage.clock().game_start_time = now_seconds() - BEAT_INTERVAL * pulse / 2;
        settle_beat();
    }

    void settle_beat() {
        this->parts().stage.update_rhythm_effects();
        this->parts().stage.field().enemy_spawn_timer = 0;
    }

    Enemy& add_enemy(double x, double y, const char* kind = nullptr) {
        Enemy& enemy = this->parts().stage.field().enemies.emplace_back(
            this->parts().run.next_enemy_id(), x, y, this->parts().context.sound,
            this->parts().run_state.current_stage);
        if (kind) enemy.enemy_type = enemy_kind_named(kind);
        return enemy;
    }

    Player& ship() { return this->parts().context.ship(); }
};

// A stage in play, on a World or in a Game, with its boss battle begun, and the means to hold the boss still
// where a test needs it.
template <class Base>
class BattleOn : public Base {
protected:
    static constexpr double BOSS_X = 500, BOSS_Y = 200;

    // With `pictured`, the boss wears a picture opaque only in its right half, so the left
    // half of its box is see-through; without it the boss keeps its own looks.
    void begin_battle(int stage, bool pictured = true) {
        this->parts().run_state.current_stage = stage;
        this->go_to(ScreenState::Playing);
        this->parts().run.start_new_run();
        this->parts().stage.start_boss_battle();
        if (pictured) give_half_sprite();
        this->take_output();
    }

    Boss& boss() { return *this->parts().stage.battle().boss; }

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
        Bullet& bullet =
            this->parts().context.ship().bullets.emplace_back(BOSS_X + dx, BOSS_Y + dy, 10, YELLOW);
        bullet.is_fire_bullet = fire;
        return bullet;
    }

    // The boss pinned with one point of health left and shot down: the stage's win is due
    // two seconds from now.
    void defeat_boss_by_bullet() {
        pin_boss().health = 1;
        bullet_on_boss(300, 100);
        this->parts().stage.update_boss_battle();
    }

    // What the frame update does on the frame it finds the ship's health gone.
    void die() {
        this->go_to(ScreenState::Playing);
        this->parts().stage.field().player_death_explosion = true;
        this->parts().stage.field().death_explosion_timer = 0;
        this->parts().stage.create_massive_player_explosion();
    }

    void place_player(int x, int y, bool invulnerable = false) {
        Player& p = this->parts().context.ship();
        p.x = x;
        p.y = y;
        p.invulnerable = invulnerable;
    }
};

using PlayTest = PlayOn<PlayWorldTest>;
using BattleTest = BattleOn<PlayWorldTest>;

}  // namespace astravex::testing
