#include <sstream>

#include "platform/clock.hpp"
#include "platform/keyboard.hpp"
#include "platform/random.hpp"
#include "support/shell/game_fixture.hpp"

namespace astravex::testing {
namespace {

class DeterminismTest : public GameFixture {
protected:
    // Builds a fresh game on the same clock and seed, plays four scripted seconds from the
    // intro, and answers a fingerprint of the play field.
    std::string play_script() {
        set_manual_clock(FIXTURE_START_MS);
        seed_random(FIXTURE_SEED);
        start_game();
        game().handle_event(key_down(Key::Space));
        for (int frame = 0; frame < 240; ++frame) {
            if (frame % 40 == 0) set_test_keys({Key::Right, Key::Up});
            if (frame % 40 == 20) set_test_keys({Key::Left, Key::S});
            if (frame % 9 == 0) game().handle_event(key_down(Key::Space));
            advance(1.0 / 60);
            game().run_frame();
        }
        const Player& ship = game().parts().context.ship();
        std::ostringstream print;
        print << ship.x << ',' << ship.y << ';' << ship.bullets.size() << ';'
              << game().parts().context.beat.beat_effects.size();
        for (const Particle& p : ship.engine_particles) print << ';' << p.x << ',' << p.y << ',' << p.size;
        for (const Bullet& b : ship.bullets)
            print << ';' << b.x << ',' << b.y << ',' << b.trail_particles.size();
        for (const BeatRing& ring : game().parts().context.beat.beat_effects)
            print << ';' << ring.x << ',' << ring.y;
        return print.str();
    }
};

TEST_F(DeterminismTest, SameSeedSameInputSameFrame) {
    const std::string first = play_script();
    const std::string second = play_script();
    EXPECT_EQ(first, second);
    EXPECT_GT(first.size(), 100u);  // the fingerprint holds a real play field
}

}  // namespace
}  // namespace astravex::testing
