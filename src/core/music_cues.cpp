#include "core/music_cues.hpp"

#include "core/assets.hpp"
#include "core/constants.hpp"

namespace astravex {

namespace {

static_assert(STAGE_TRACK_PATHS.size() == FINAL_STAGE - FIRST_STAGE + 1, "one track for each stage");

constexpr double TITLE_VOLUME = 0.4;
constexpr double STAGE_VOLUME = 0.3;
constexpr int LOUD_STAGE = 5;
constexpr double LOUD_STAGE_VOLUME = 0.39;
constexpr double BOSS_VOLUME = 0.5;
constexpr double SHOP_VOLUME = 0.6;
constexpr double FINAL_VOLUME = 0.5;
// After stage 5 the run heads for the finale whether or not the last stage was bought.
constexpr int FINAL_MUSIC_FROM_STAGE = FINAL_STAGE - 1;
constexpr double CREDITS_VOLUME = 0.4;

// Stages outside the game's range take the first stage's track, under their own name.
MusicTrack stage_track(int stage, double volume) {
    const int track = stage >= FIRST_STAGE && stage <= FINAL_STAGE ? stage : FIRST_STAGE;
    return {std::span(STAGE_TRACK_PATHS).subspan(static_cast<size_t>(track - FIRST_STAGE), 1), volume,
            MusicLoad::Announced, "Stage " + std::to_string(stage)};
}

}  // namespace

MusicTrack music_for(MusicCue cue, int stage) {
    switch (cue) {
        case MusicCue::Title:
            return stage_track(FIRST_STAGE, TITLE_VOLUME);
        case MusicCue::Stage:
            return stage_track(stage, stage == LOUD_STAGE ? LOUD_STAGE_VOLUME : STAGE_VOLUME);
        case MusicCue::Boss:
            return {BOSS_TRACK_PATHS, BOSS_VOLUME, MusicLoad::Announced, "Boss"};
        case MusicCue::StageCompleted:
            if (stage >= FINAL_MUSIC_FROM_STAGE)
                return {FINAL_TRACK_PATH, FINAL_VOLUME, MusicLoad::Switched, "final"};
            return {SHOP_TRACK_PATH, SHOP_VOLUME, MusicLoad::Switched, "shop"};
        case MusicCue::GameOver:
            return {SHOP_TRACK_PATH, SHOP_VOLUME, MusicLoad::Switched, "shop"};
        case MusicCue::Credits:
            return {FINAL_TRACK_PATH, CREDITS_VOLUME, MusicLoad::File, "final"};
    }
    return stage_track(FIRST_STAGE, STAGE_VOLUME);  // not reached: every cue has its case above
}

}  // namespace astravex
