/*
 * Checks which music calls the game makes, and in what order, at the turning points of a run. Each
 * table row holds one function that brings the game to the moment and another that builds the
 * expected calls; the test clears the sound log, runs the first, drops the sound effects and
 * compares the rest with the second. A separate test follows the farewell's fade over several
 * frames.
 */
#include <functional>

#include "core/assets.hpp"
#include "platform/clock.hpp"
#include "sound_game_fixture.hpp"

namespace astravex::testing {
namespace {

// Each row: how the game is brought to a moment of the run, and the music calls it makes.
struct MusicMoment {
    const char* name;
    std::function<void(Game&)> reach;
    // A function and not a ready list, so that resource_path() is called when the test runs and
    // not while the global table is being built.
    std::function<std::vector<SoundEntry>()> expected;
};

// A track change is logged as two entries: the load carries the path and a volume of 0, the start
// carries the volume and an empty path.
std::vector<SoundEntry> stage_track_started(const char* track, double volume) {
    return {{SoundCall::LoadMusic, track, 0}, {SoundCall::StartMusic, "", volume}};
}

Event key(Key k) {
    Event event;
    event.type = EventType::KeyDown;
    event.key = k;
    return event;
}

const std::vector<MusicMoment> MOMENTS{
    {"RestartAfterGameOver",
     [](Game& g) {
         g.go_to(ScreenState::GameOver);
         g.handle_event(key(Key::Space));
     },
     [] {
         // The restart stops the old track first and plays stage 1 at 0.4, whereas coming back to
         // stage 1 after a continue makes no stop call and uses 0.3.
         std::vector<SoundEntry> calls{{SoundCall::StopMusic, "", 0}};
         for (const SoundEntry& e : stage_track_started("assets/audio/stage1.mp3", 0.4)) calls.push_back(e);
         return calls;
     }},
    {"LeavingTheShopBeforeStageTwo",
     [](Game& g) {
         g.go_to(ScreenState::UpgradeShop);
         g.parts().run_state.current_stage = 2;
         g.handle_event(key(Key::Escape));
     },
     [] { return stage_track_started("assets/audio/stage2.mp3", 0.3); }},
    {"LeavingTheShopBeforeStageFive",
     [](Game& g) {
         g.go_to(ScreenState::UpgradeShop);
         g.parts().run_state.current_stage = 5;
         g.handle_event(key(Key::Escape));
     },
     [] { return stage_track_started("assets/audio/stage5.mp3", 0.39); }},
    {"BackToStageOneAfterAContinue",
     [](Game& g) {
         g.go_to(ScreenState::UpgradeShop);
         g.parts().run_state.using_continue = true;
         g.handle_event(key(Key::Return));
     },
     [] { return stage_track_started("assets/audio/stage1.mp3", 0.3); }},
    {"CreditsAfterStageFiveWithoutStageSix",
     [](Game& g) {
         g.go_to(ScreenState::StageCompleted);
         g.parts().run_state.current_stage = 5;
         g.handle_event(key(Key::Space));
     },
     [] {
         return std::vector<SoundEntry>{{SoundCall::LoadMusic, resource_path("assets/audio/final.mp3"), 0},
                                        {SoundCall::StartMusic, "", 0.4}};
     }},
    {"StageSkipCheat",
     [](Game& g) {
         g.go_to(ScreenState::Playing);
         switch_cheats_on(g.parts().run);
         g.parts().run.press_cheat_key();
     },
     [] {
         return std::vector<SoundEntry>{{SoundCall::FadeOutMusic, "", 500}};
     }},
};

class MusicMomentTest : public SilentGameTest, public ::testing::WithParamInterface<MusicMoment> {};

TEST_P(MusicMomentTest, MakesItsMusicCallsInOrder) {
    // Drops the calls made while the game started up, which would otherwise stand in front of the
    // expected ones.
    log.take();
    GetParam().reach(game());
    std::vector<SoundEntry> music;
    for (const SoundEntry& entry : log.entries())
        if (entry.call != SoundCall::PlayEffect) music.push_back(entry);
    EXPECT_EQ(music, GetParam().expected());
}

INSTANTIATE_TEST_SUITE_P(Run, MusicMomentTest, ::testing::ValuesIn(MOMENTS),
                         [](const ::testing::TestParamInfo<MusicMoment>& moment) {
                             return std::string(moment.param.name);
                         });

// The farewell fades the music once, half a second after it opened.
TEST_F(SilentGameTest, TheFarewellFadesTheMusicOnceAfterHalfASecond) {
    game().go_to(ScreenState::Bye);
    game().parts().screens.intro.state().bye_start_time = now_seconds();
    log.take();
    game().run_frame();
    EXPECT_TRUE(calls_of(SoundCall::FadeOutMusic).empty());
    // The frames come at 0.3, 0.6 and 0.9 seconds. The second is the first one past half a second
    // and starts the fade; the third must not start it again.
    for (int frame = 0; frame < 3; ++frame) {
        advance(0.3);
        game().run_frame();
    }
    EXPECT_EQ(calls_of(SoundCall::FadeOutMusic),
              (std::vector<SoundEntry>{{SoundCall::FadeOutMusic, "", 2000}}));
}

}  // namespace
}  // namespace astravex::testing
