#pragma once
#include "platform/clock.hpp"
#include "support/game_fixture.hpp"
#include "support/kinds.hpp"

namespace astravex::testing {

// A game in play on a given stage with the clock frozen: the beat stands still and fires
// no hits, so spawn counters move only by the frames the test runs.
class PlayTest : public GameTest {
protected:
    static constexpr size_t ENEMY_ROOM = 64;

    void SetUp() override {
        GameTest::SetUp();
        game().current_run().start_new_run();
        game().go_to(ScreenState::Playing);
        // Tests hold references to the enemies they add.
        game().stage().field().enemies.reserve(ENEMY_ROOM);
        settle_beat();
        take_output();
    }

    void on_stage(int stage) {
        game().run_state().current_stage = stage;
        game().stage().reset_game_for_new_stage();
        settle_beat();
    }

    // Moves the beat to `pulse` on its rising half (exactly 0 at the stage start) and lets
    // the beat take the hit that the move itself causes.
    void set_beat_pulse(double pulse) {
        game().stage().clock().game_start_time = now_seconds() - BEAT_INTERVAL * pulse / 2;
        settle_beat();
    }

    void settle_beat() {
        game().stage().update_rhythm_effects();
        game().stage().field().enemy_spawn_timer = 0;
    }

    Enemy& add_enemy(double x, double y, const char* kind = nullptr) {
        Enemy& enemy = game().stage().field().enemies.emplace_back(x, y, game().sound(),
                                                                   game().run_state().current_stage);
        if (kind) enemy.enemy_type = enemy_kind_named(kind);
        return enemy;
    }

    Player& ship() { return game().player(); }
};

}  // namespace astravex::testing
