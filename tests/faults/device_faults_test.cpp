// Odd machines: no audio device, an audio device that insists on its own format, a gamepad
// pulled out or plugged in late, a window resized and switched without pause.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <random>
#include <string>

#include "platform/keyboard.hpp"
#include "platform/system.hpp"
#include "play/shop_entries.hpp"
#include "support/shell/game_fixture.hpp"

namespace astravex::testing {
namespace {

class DeviceFaultTest : public GameFixture {
protected:
    void play_frames(int frames, bool fire = true) {
        for (int frame = 0; frame < frames; ++frame) {
            if (fire && frame % 10 == 0) push_key(SDLK_SPACE);
            advance(1.0 / 60);
            game().run_frame();
        }
    }
};

// With no audio device the game says so once, in the audio start-up's words, and plays
// silent: every sound call still goes through.
TEST_F(DeviceFaultTest, NoAudioDeviceLeavesASilentGame) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no_such_audio_driver", SDL_HINT_OVERRIDE);
    EXPECT_FALSE(open_audio());
    start_game();
    const std::string out = take_output();
    EXPECT_NE(out.find("[SOUND] No se pudo abrir el dispositivo de audio"), std::string::npos) << out;
    SoundLog log;
    play_frames(120);
    EXPECT_EQ(game().state(), ScreenState::Playing);
    EXPECT_GT(game().parts().context.ship().bullets.size(), 0u);
    EXPECT_TRUE(std::any_of(log.entries().begin(), log.entries().end(), [](const SoundEntry& entry) {
        return entry.call == SoundCall::PlayEffect && entry.name == "player_shoot";
    }));
}

struct DeviceFormat {
    int rate;
    Uint16 format;
    int channels;
    const char* name;  // for the test's name: rate, sample format, channels
};

class OtherAudioFormatTest : public DeviceFaultTest, public ::testing::WithParamInterface<DeviceFormat> {};

// A device that opened at another rate, sample format or channel count still gets every
// effect, made for the format it has, and they play.
TEST_P(OtherAudioFormatTest, EffectsAreMadeForTheDevicesFormatAndPlay) {
    const DeviceFormat device = GetParam();
    ASSERT_EQ(Mix_OpenAudio(device.rate, device.format, device.channels, 1024), 0) << Mix_GetError();
    start_game();
    for (const SoundId sound : ALL_SOUNDS)
        EXPECT_TRUE(game().parts().sound_manager.sounds[static_cast<size_t>(sound)] != nullptr)
            << sound_name(sound);
    game().parts().sound_manager.play_sound(SoundId::Explosion, 0.8);
    EXPECT_GT(Mix_Playing(-1), 0);
    play_frames(60);
    Mix_CloseAudio();
}

INSTANTIATE_TEST_SUITE_P(Devices, OtherAudioFormatTest,
                         ::testing::Values(DeviceFormat{44100, AUDIO_F32SYS, 2, "Rate44100Float32Stereo"},
                                           DeviceFormat{48000, AUDIO_S16SYS, 1, "Rate48000Signed16Mono"},
                                           DeviceFormat{11025, AUDIO_U8, 2, "Rate11025Unsigned8Stereo"}),
                         [](const ::testing::TestParamInfo<DeviceFormat>& case_info) {
                             return std::string(case_info.param.name);
                         });

TEST_F(DeviceFaultTest, GamepadPulledOutDuringPlayLeavesTheKeyboard) {
    with_gamepad();
    start_game();
    push_key(SDLK_SPACE);
    play_frames(10, false);
    ASSERT_EQ(game().state(), ScreenState::Playing);
    pad().set_button(0, true);
    EXPECT_TRUE(game().parts().context.controls.check_gamepad_button_pressed());
    unplug_gamepad();
    play_frames(60, false);
    EXPECT_FALSE(game().parts().context.controls.check_gamepad_button_pressed());
    EXPECT_EQ(game().parts().context.controls.check_gamepad_hat(), (std::pair<int, int>{0, 0}));
    set_test_keys({Key::Right});
    const int x_before = game().parts().context.ship().x;
    play_frames(30);
    EXPECT_GT(game().parts().context.ship().x, x_before);
    EXPECT_FALSE(game().parts().context.ship().bullets.empty());
}

TEST_F(DeviceFaultTest, GamepadPulledOutInTheShopLeavesTheKeys) {
    with_gamepad();
    start_game();
    game().go_to(ScreenState::UpgradeShop);
    pad().set_axis(1, 1.0);
    game().run_frame();
    unplug_gamepad();
    const Controls::Navigation nav = game().parts().context.controls.handle_gamepad_navigation();
    EXPECT_FALSE(nav.up || nav.down || nav.left || nav.right || nav.action);
    const int before = game().parts().screens.shop.cursor();
    push_key(SDLK_DOWN);
    play_frames(30, false);
    EXPECT_EQ(game().parts().screens.shop.cursor(), (before + 1) % SHOP_OPTION_COUNT);
    EXPECT_EQ(game().state(), ScreenState::UpgradeShop);
}

// Only the pad found at start-up counts: a held button on a pad plugged in later does
// not start play from the intro.
TEST_F(DeviceFaultTest, GamepadPluggedInAfterStartUpIsIgnored) {
    start_game();
    EXPECT_NE(take_output().find("No gamepad detected. Using keyboard controls."), std::string::npos);
    VirtualPad late;
    late.set_button(0, true);
    game().handle_event(other_event());
    play_frames(30, false);
    EXPECT_EQ(game().state(), ScreenState::Intro);
    EXPECT_FALSE(game().parts().context.controls.check_gamepad_button_pressed());
}

// Resizes of every size down to 1 x 1, and a hundred display switches in a row: the
// recorded size follows the window and frames keep coming.
TEST_F(DeviceFaultTest, ResizeStormAndAHundredDisplaySwitches) {
    start_game();
    push_key(SDLK_SPACE);
    play_frames(5, false);
    for (int i = 0; i < 100; ++i) push_key(SDLK_F11);
    play_frames(1, false);
    EXPECT_TRUE(game().display_mode().fullscreen);  // an even number of switches
    game().toggle_fullscreen();
    ASSERT_FALSE(game().display_mode().fullscreen);
    std::mt19937 sizes(5);
    for (int i = 0; i < 300; ++i) {
        const int w = std::uniform_int_distribution<int>(1, 3000)(sizes);
        const int h = std::uniform_int_distribution<int>(1, 2000)(sizes);
        game().handle_window_resize(w, h);
        if (i % 10 == 0) game().run_frame();
        EXPECT_EQ(std::make_pair(game().display_mode().WIDTH, game().display_mode().HEIGHT),
                  std::make_pair(w, h));
    }
    game().handle_window_resize(1, 1);
    play_frames(30);
    EXPECT_EQ(std::make_pair(game().display_mode().WIDTH, game().display_mode().HEIGHT),
              std::make_pair(1, 1));
    EXPECT_EQ(game().state(), ScreenState::Playing);
    for (int i = 0; i < 100; ++i) {
        push_key(SDLK_F11);
        play_frames(1, false);
    }
    EXPECT_FALSE(game().display_mode().fullscreen);
    EXPECT_EQ(game().state(), ScreenState::Playing);
}

}  // namespace
}  // namespace astravex::testing
