/*
 * Checks the game's sound from three sides: the lines it prints, the effect slots of its sound
 * manager, and the calls gathered in the fixture's log. The fixture has already started the game
 * when a test body begins, so the first take_output returns the start-up text and later calls
 * return only what came after. One start-up test runs with an audio device and one without; the
 * echo test needs no device because it reads the log.
 */
#include <string>
#include <vector>

#include "platform/events.hpp"
#include "sound_game_fixture.hpp"

// The game's own sound: what start-up makes and starts, and the death echoes its loop plays.
namespace astravex::testing {
namespace {

// Asserts that the lines appear in the output in this order.
void expect_in_order(const std::string& out, const std::vector<std::string>& lines) {
    // The search resumes just past the previous match, so a line that stands only earlier in the
    // output counts as missing. A miss returns from this helper alone; the calling test runs on.
    size_t from = 0;
    for (const std::string& line : lines) {
        const size_t at = out.find(line, from);
        ASSERT_NE(at, std::string::npos) << "missing, or out of order: " << line;
        from = at + line.size();
    }
}

TEST_F(AudioDeviceTest, StartUpMakesTheEffectsThenLoadsAndStartsStageOne) {
    const std::string out = take_output();
    // The test passes with or without the music file: this flag picks which load message is
    // expected and whether the started line must appear.
    const bool track_present = game().parts().sound_manager.music_loaded;
    expect_in_order(out,
                    {"[SOUND] Creando sonidos procedurales...\n", "[SOUND] player_shoot creado\n",
                     "[SOUND] enemy_shoot creado\n", "[SOUND] explosion creado\n", "[SOUND] hit creado\n",
                     track_present ? "Stage 1 music loaded successfully: assets/audio/stage1.mp3\n"
                                   : "Could not load stage 1 music: ",
                     "No gamepad detected."});
    EXPECT_EQ(out.find("menu_beep creado"), std::string::npos);
    EXPECT_EQ(out.find("powerup creado"), std::string::npos);
    EXPECT_EQ(out.find("Error creating sounds"), std::string::npos);
    EXPECT_EQ(out.find("Background music started!") != std::string::npos, track_present);
    for (const SoundId sound : ALL_SOUNDS)
        EXPECT_NE(game().parts().sound_manager.sounds[static_cast<size_t>(sound)], nullptr)
            << sound_name(sound);
    // The whole log is compared, so one extra start-up call would fail. Both entries are expected
    // even when the track did not load.
    EXPECT_EQ(log.entries(), (std::vector<SoundEntry>{{SoundCall::LoadMusic, "assets/audio/stage1.mp3", 0},
                                                      {SoundCall::StartMusic, "", 0.4}}));
}

TEST_F(SilentGameTest, WithoutADeviceEveryEffectIsSilentAndTheGameGoesOn) {
    const std::string out = take_output();
    expect_in_order(
        out, {"[SOUND] Creando sonidos procedurales...\n", "Error creating sounds: no audio device is open\n",
              "Could not load stage 1 music: no audio device is open\n", "No gamepad detected."});
    EXPECT_EQ(out.find("creado"), std::string::npos);
    EXPECT_EQ(out.find("Background music started!"), std::string::npos);
    for (const SoundId sound : ALL_SOUNDS)
        EXPECT_EQ(game().parts().sound_manager.sounds[static_cast<size_t>(sound)], nullptr)
            << sound_name(sound);

    // With every slot null, these calls must neither crash nor print.
    game().parts().sound_manager.play_sound(SoundId::Explosion, 1.0);
    game().parts().sound_manager.fade_out_music(1000);
    game().parts().sound_manager.stop_music();
    EXPECT_EQ(take_output(), "");
    // The calls are still seen.
    EXPECT_EQ(calls_of(SoundCall::PlayEffect),
              (std::vector<SoundEntry>{{SoundCall::PlayEffect, "explosion", 1.0}}));
}

TEST_F(SilentGameTest, TheFiveDeathEchoesPlayExplosionsFromLoudToSoft) {
    // The codes are queued in rising order and one frame must handle all five, so the first gives
    // 0.8 and the last 0.3.
    for (int code = DEATH_ECHO_FIRST_EVENT; code <= DEATH_ECHO_LAST_EVENT; ++code) push_user_event(code);
    game().run_frame();
    EXPECT_EQ(calls_of(SoundCall::PlayEffect),
              (std::vector<SoundEntry>{{SoundCall::PlayEffect, "explosion", 0.8},
                                       {SoundCall::PlayEffect, "explosion", 0.6},
                                       {SoundCall::PlayEffect, "explosion", 0.5},
                                       {SoundCall::PlayEffect, "explosion", 0.4},
                                       {SoundCall::PlayEffect, "explosion", 0.3}}));
}

}  // namespace
}  // namespace astravex::testing
