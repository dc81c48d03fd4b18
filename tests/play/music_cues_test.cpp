#include <string>
#include <vector>

#include "support/play/world.hpp"

namespace astravex::testing {
namespace {

// The run and the stage on a world of their own, with the music recorded as a player would
// hear it: the music is what they ask for.
using MusicCueTest = PlayWorldTest;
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
        parts().run_state.current_stage = c.stage;
        music().heard.clear();
        parts().run.leave_shop(false);
        EXPECT_EQ(music().heard, Heard{c.heard});
    }
}

// The stage track's fade is cut short by one of the two boss tracks.
TEST_F(MusicCueTest, TheBossArrivesWithOneOfItsTracks) {
    parts().run_state.current_stage = 3;
    music().heard.clear();
    parts().stage.start_boss_battle();
    EXPECT_EQ(music().heard,
              (Heard{"fade 1000", "play assets/audio/finalboss_1.mp3|assets/audio/finalboss_2.mp3 at 0.5"}));
}

}  // namespace
}  // namespace astravex::testing
