#include <memory>
#include <string>
#include <vector>

#include "effects/beat.hpp"
#include "effects/camera_fx.hpp"
#include "effects/sky.hpp"
#include "play/context.hpp"
#include "play/run.hpp"
#include "play/stage.hpp"
#include "screens/stage_screens.hpp"
#include "support/game_fixture.hpp"
#include "support/recording_music.hpp"

namespace astravex::testing {
namespace {

class QuietSound final : public SoundPlayer {
public:
    void play_sound(SoundId, double) override {}
};

class StillShell final : public Shell {
public:
    ScreenState state() const override { return ScreenState::Playing; }
    void report(Outcome) override {}
    bool cheat_mode() const override { return false; }
};

// The run, the stage and the stage screens on a context of their own, with the music
// recorded as a player would hear it. No Game: the music is what they ask for.
class MusicCueTest : public GameFixture {
protected:
    Surface canvas{REF_WIDTH, REF_HEIGHT};
    Fonts fonts;
    QuietSound sound;
    RecordingMusicPlayer music;
    AdvancedCameraFX camera{REF_WIDTH, REF_HEIGHT};
    BeatState beat;
    Sky sky;
    RunState run_state;
    std::unique_ptr<Player> player = std::make_unique<Player>(0, 0, sound);
    Controls controls;
    Timers timers;
    StillShell shell;
    Context ctx{canvas, fonts, sound, music, camera, beat, sky, run_state, player, controls, timers, shell};
    Stage stage{ctx};
    astravex::Run run{ctx, stage};
    StageScreens screens{ctx};
};

using Heard = std::vector<std::string>;

TEST_F(MusicCueTest, LeavingTheShopPlaysTheNextStagesTrack) {
    struct Case {
        int stage;
        const char* heard;
    };
    for (const Case& c :
         {Case{2, "play assets/audio/stage2.mp3 at 0.3"}, Case{5, "play assets/audio/stage5.mp3 at 0.39"},
          Case{6, "play assets/audio/stage6.mp3 at 0.3"}}) {
        SCOPED_TRACE(c.stage);
        run_state.current_stage = c.stage;
        music.heard.clear();
        run.leave_shop(false);
        EXPECT_EQ(music.heard, Heard{c.heard});
    }
}

// The stage track's fade is cut short by one of the two boss tracks.
TEST_F(MusicCueTest, TheBossArrivesWithOneOfItsTracks) {
    run_state.current_stage = 3;
    stage.start_boss_battle();
    EXPECT_EQ(music.heard,
              (Heard{"fade 1000", "play assets/audio/finalboss_1.mp3|assets/audio/finalboss_2.mp3 at 0.5"}));
}

// The shop's track between stages, the finale's from stage 5 on; once per visit.
TEST_F(MusicCueTest, TheStageCompletedScreenSwitchesOncePerVisit) {
    run_state.current_stage = 4;
    screens.start_stage_completed_music();
    screens.start_stage_completed_music();
    screens.leave_stage_completed();
    run_state.current_stage = 5;
    screens.start_stage_completed_music();
    EXPECT_EQ(music.heard,
              (Heard{"play assets/audio/shop.mp3 at 0.6", "play assets/audio/final.mp3 at 0.5"}));
}

}  // namespace
}  // namespace astravex::testing
