#pragma once
#include <memory>
#include <ostream>
#include <vector>

#include "platform/clock.hpp"
#include "play/context.hpp"
#include "play/run.hpp"
#include "play/session.hpp"
#include "support/headless.hpp"
#include "support/recording_music.hpp"
#include "support/recording_sound.hpp"

namespace astravex {
// Failing checks on a state or an outcome print its text, not a number.
inline void PrintTo(ScreenState state, std::ostream* out) { *out << state_name(state); }
inline void PrintTo(Outcome outcome, std::ostream* out) { *out << "outcome " << static_cast<int>(outcome); }
}  // namespace astravex

namespace astravex::testing {

// Cheat mode on, the way the player switches it: three presses of the cheat key in a row.
inline void switch_cheats_on(Run& run) {
    for (int press = 0; press < 3; ++press) run.press_cheat_key();
}

// A shell that follows no flow: it shows the screen a test puts it on and remembers every
// outcome reported to it in order.
class RecordingShell final : public Shell {
public:
    ScreenState state() const override { return state_; }
    void report(Outcome outcome) override { outcomes_.push_back(outcome); }

    void go_to(ScreenState next) { state_ = next; }
    const std::vector<Outcome>& outcomes() const { return outcomes_; }

private:
    ScreenState state_ = ScreenState::Intro;
    std::vector<Outcome> outcomes_;
};

// The game's own session (a PlaySession, or the Session with the screens) and nothing of
// the game itself: no window, no loop, no flow. Its reports land in a RecordingShell; the
// effects and the music it asks for are recorded, not played.
template <class S>
class WorldOf {
public:
    using Parts = typename S::Parts;

    WorldOf() = default;
    WorldOf(const WorldOf&) = delete;
    WorldOf& operator=(const WorldOf&) = delete;

    ScreenState state() const { return shell_.state(); }
    void go_to(ScreenState next) { shell_.go_to(next); }
    const std::vector<Outcome>& outcomes() const { return shell_.outcomes(); }
    RecordingSoundPlayer& sound() { return sound_; }
    RecordingMusicPlayer& music() { return music_; }
    Parts& parts() { return session_.parts(); }

private:
    RecordingSoundPlayer sound_;
    RecordingMusicPlayer music_;
    RecordingShell shell_;
    S session_{sound_, music_, shell_};
};
using PlayWorld = WorldOf<PlaySession>;

// A world on the headless platform, built anew for every test. Its parts, its screen and
// the outcomes reported are reached as a GameFixture reaches a game's, so the stage's
// fixtures (support/play/stage_fixtures.hpp) serve both.
template <class W>
class WorldTestOf : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        if (!HasFatalFailure()) world_ = std::make_unique<W>();
    }
    void TearDown() override {
        world_.reset();
        HeadlessTest::TearDown();
    }

    typename W::Parts& parts() { return world_->parts(); }
    // The platform's clock moves, and the world's time with it, as the game's next frame would see.
    void advance(double seconds) {
        HeadlessTest::advance(seconds);
        parts().time.set_ms(ticks_ms());
    }
    ScreenState state() const { return world_->state(); }
    void go_to(ScreenState next) { world_->go_to(next); }
    const std::vector<Outcome>& outcomes() const { return world_->outcomes(); }
    RecordingSoundPlayer& sound() { return world_->sound(); }
    RecordingMusicPlayer& music() { return world_->music(); }

private:
    std::unique_ptr<W> world_;
};
using PlayWorldTest = WorldTestOf<PlayWorld>;

}  // namespace astravex::testing
