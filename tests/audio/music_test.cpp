/*
 * Checks how the sound manager loads, starts, fades, switches and postpones music tracks. The
 * tests compare three views of the same calls: the mixer's own state, the lines printed and the
 * entries in the sound log. Reading through take_output or log.take also empties what was read, so
 * a later check sees only what came after it. Tests that need a playable track write a tone to the
 * temp folder, and those on the game's own tracks look at what was asked for, so they do not
 * depend on the assets being there.
 */
#include <SDL_mixer.h>

#include <set>

#include "audio/sound_manager.hpp"
#include "audio_fixture.hpp"
#include "core/constants.hpp"
#include "platform/random.hpp"

namespace astravex::testing {
namespace {

constexpr const char* MISSING_TRACK = "assets/audio/no_such_track.mp3";

class MusicTest : public AudioDeviceTest {
protected:
    void SetUp() override {
        AudioDeviceTest::SetUp();
        // Whatever start-up found in assets/audio, each test starts from a silent stream.
        sound().stop_music();
        // Drops the lines and log entries of start-up and of the stop above; the tests compare
        // whole outputs and logs, which these would spoil.
        take_output();
        log.take();
    }
};

TEST_F(MusicTest, ALoadedTrackStartsLoopingAtItsVolumeAndFadesOut) {
    const std::string track = write_test_track("loop.wav");
    sound().load_background_music_file(track);
    EXPECT_TRUE(sound().music_loaded);
    EXPECT_EQ(Mix_PlayingMusic(), 0);  // loading does not start it

    sound().start_background_music_file(0.5);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // -1 asks for the volume without changing it. The mixer counts up to 128, so 0.5 gives 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    sound().fade_out_music(1000);
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
    EXPECT_EQ(take_output(), "Music file loaded successfully: " + track + "\nBackground music started!\n");
    EXPECT_EQ(log.entries(), (std::vector<SoundEntry>{{SoundCall::LoadMusic, track, 0},
                                                      {SoundCall::StartMusic, "", 0.5},
                                                      {SoundCall::FadeOutMusic, "", 1000}}));
}

// The log records what was asked and not what was heard, so the start and the fade appear in it
// although neither had an effect.
TEST_F(MusicTest, AMissingTrackLeavesTheFlagDownAndStartAndFadeDoNothing) {
    sound().load_background_music_file(MISSING_TRACK);
    EXPECT_FALSE(sound().music_loaded);
    const std::string out = take_output();
    // Only the beginning is compared, because the reason that follows comes from the audio
    // library. The newline count then makes sure it was a single line.
    EXPECT_EQ(out.rfind(std::string("Could not load music file ") + MISSING_TRACK + ": ", 0), 0u) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);

    sound().start_background_music_file(0.5);
    sound().fade_out_music(2000);
    EXPECT_EQ(take_output(), "");
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(log.entries(), (std::vector<SoundEntry>{{SoundCall::LoadMusic, MISSING_TRACK, 0},
                                                      {SoundCall::StartMusic, "", 0.5},
                                                      {SoundCall::FadeOutMusic, "", 2000}}));
}

// A boss track that fails to load must not cut the stage track's fade short: it runs out
// on its own, and the boss battle is silent.
TEST_F(MusicTest, AFailedLoadLeavesTheFadingTrackAsItWas) {
    sound().load_background_music_file(write_test_track("stage.wav"));
    sound().start_background_music_file(0.3);
    sound().fade_out_music(1000);
    sound().load_background_music_file(MISSING_TRACK);
    // The flag speaks of the last load, not of the stream: it is down while the stage track is
    // still fading.
    EXPECT_FALSE(sound().music_loaded);
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
    sound().start_background_music_file(0.5);
    // Had the start acted on the old track, the fade would have ended here.
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
}

// A successful load cuts a running fade at once, so the new track starts without a wait.
TEST_F(MusicTest, ANewTrackReplacesAFadingOne) {
    sound().load_background_music_file(write_test_track("stage.wav"));
    sound().start_background_music_file(0.3);
    sound().fade_out_music(1000);
    sound().load_background_music_file(write_test_track("boss.wav"));
    // The load silences the old track but does not start the new one.
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    sound().start_background_music_file(0.5);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_FadingMusic(), MIX_NO_FADING);
}

struct StageTrack {
    int stage;
    const char* track;
};

class StageTrackTest : public MusicTest, public ::testing::WithParamInterface<StageTrack> {};

// Stages 0 and 7 have no track of their own and fall back to stage 1's, yet the message names the
// stage asked for: stage 7 reports "Stage 7 music" with stage1.mp3.
TEST_P(StageTrackTest, LoadsTheStagesTrackAndNamesTheStageAsked) {
    const StageTrack& row = GetParam();
    sound().play_music(MusicCue::Stage, row.stage);
    // Stops the test here, since front() on an empty list is undefined.
    ASSERT_FALSE(log.entries().empty());
    EXPECT_EQ(log.entries().front(), (SoundEntry{SoundCall::LoadMusic, row.track, 0}));
    const std::string stage = std::to_string(row.stage);
    // Either outcome passes, as the track may be absent where the test runs; the flag decides
    // which message must have been printed.
    const std::string expected = sound().music_loaded
                                     ? "Stage " + stage + " music loaded successfully: " + row.track + "\n"
                                     : "Could not load stage " + stage + " music: ";
    EXPECT_EQ(take_output().rfind(expected, 0), 0u) << expected;
}

INSTANTIATE_TEST_SUITE_P(Stages, StageTrackTest,
                         ::testing::Values(StageTrack{1, "assets/audio/stage1.mp3"},
                                           StageTrack{5, "assets/audio/stage5.mp3"},
                                           StageTrack{6, "assets/audio/stage6.mp3"},
                                           StageTrack{0, "assets/audio/stage1.mp3"},
                                           StageTrack{7, "assets/audio/stage1.mp3"}),
                         [](const auto& row) { return "Stage" + std::to_string(row.param.stage); });

TEST_F(MusicTest, TheBossTrackIsEitherAlternative) {
    // If both tracks are equally likely, the chance that 20 draws all give the same one is 2 /
    // 2^20, about 2 in a million.
    for (int i = 0; i < 20; ++i) sound().play_music(MusicCue::Boss, 1);
    std::set<std::string> chosen;
    for (const SoundEntry& entry : log.entries())
        if (entry.call == SoundCall::LoadMusic) chosen.insert(entry.name);
    // Comparing the whole set also shows that no third track was asked for.
    EXPECT_EQ(chosen,
              (std::set<std::string>{"assets/audio/finalboss_1.mp3", "assets/audio/finalboss_2.mp3"}));
    const std::string out = take_output();
    EXPECT_TRUE(out.rfind("Boss music loaded successfully: assets/audio/finalboss_", 0) == 0 ||
                out.rfind("Could not load boss music: ", 0) == 0)
        << out;
}

TEST_F(MusicTest, ASwitchOnTheStreamLeavesTheFlagAndReportsFailure) {
    const std::string track = write_test_track("shop.wav");
    sound().music_loaded = false;  // whatever start-up found, the switch must not touch it
    sound().switch_music_track(track, 0.6);
    EXPECT_FALSE(sound().music_loaded);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // 0.6 * 128 is 76.8, so the volume is rounded to the nearest step; cutting it off would give
    // 76.
    EXPECT_EQ(Mix_VolumeMusic(-1), 77);
    EXPECT_THROW(sound().switch_music_track(MISSING_TRACK, 0.6), std::runtime_error);
    EXPECT_EQ(Mix_PlayingMusic(), 0);  // the stop came first
    EXPECT_EQ(take_output(), "");
    // The second switch has no StartMusic entry because the load threw before the start was
    // reached.
    EXPECT_EQ(log.entries(), (std::vector<SoundEntry>{{SoundCall::StopMusic, "", 0},
                                                      {SoundCall::LoadMusic, track, 0},
                                                      {SoundCall::StartMusic, "", 0.6},
                                                      {SoundCall::StopMusic, "", 0},
                                                      {SoundCall::LoadMusic, MISSING_TRACK, 0}}));
}

// The browser's tracks come after the game starts: a cue waits, silent, for its own track and
// plays it once it is in; from then on the track's cues play at once.
TEST_F(MusicTest, ACueWaitsForItsTrackAndPlaysItWhenItComes) {
    const std::string title = "assets/audio/stage1.mp3", shop = "assets/audio/shop.mp3";
    // From here on the manager treats both tracks as still to come, until track_settled names
    // them.
    sound().await_tracks({title, shop});
    sound().play_music(MusicCue::Title, FIRST_STAGE);
    // The cue stops the old music at once; only the load and the start wait for the track.
    EXPECT_EQ(log.take(), (std::vector<SoundEntry>{{SoundCall::StopMusic, "", 0}}));
    sound().track_settled(shop);  // another track coming in leaves the cue waiting
    EXPECT_TRUE(log.entries().empty());
    sound().track_settled(title);
    EXPECT_EQ(log.take(),
              (std::vector<SoundEntry>{{SoundCall::LoadMusic, title, 0}, {SoundCall::StartMusic, "", 0.4}}));
    sound().play_music(MusicCue::Title, FIRST_STAGE);
    // The load is now the first entry, so the cue no longer waits for anything.
    EXPECT_EQ(log.take().front(), (SoundEntry{SoundCall::LoadMusic, title, 0}));
}

// Only the last cue may start when its track comes: an older one would play over the moment
// that replaced it.
TEST_F(MusicTest, ALaterCueAStopOrAFadeReplacesTheWaitingOne) {
    const std::string title = "assets/audio/stage1.mp3", second = "assets/audio/stage2.mp3";
    const std::string shop = "assets/audio/shop.mp3";
    sound().await_tracks({title, second, shop});
    sound().play_music(MusicCue::Title, FIRST_STAGE);
    // Takes the place of the waiting title cue, so the title track coming in next starts nothing.
    sound().play_music(MusicCue::Stage, 2);
    sound().track_settled(title);
    // Drops the stage 2 cue before its track settles, as the fade below does with the game over
    // cue.
    sound().stop_music();
    sound().track_settled(second);
    sound().play_music(MusicCue::GameOver, 2);
    sound().fade_out_music(1000);
    sound().track_settled(shop);
    // Stops and fades may stand in the log; a load would mean that a replaced cue had come back.
    for (const SoundEntry& entry : log.entries()) EXPECT_NE(entry.call, SoundCall::LoadMusic) << entry;
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

}  // namespace
}  // namespace astravex::testing
