#pragma once
#include <string_view>

namespace astravex {

// The screen the game is on: it picks the event handling, the update and the drawing of
// each frame. An enum, so that a mistyped state is a compile error, not a black screen.
enum class ScreenState {
    Intro,
    Playing,
    ContinueScreen,
    GameOver,
    StageCompleted,
    UpgradeShop,
    StageScreen,
    Bye,
    Credits,
};

// The state's text, as the messages that print a state spell it.
constexpr std::string_view state_name(ScreenState state) {
    switch (state) {
        case ScreenState::Intro:
            return "INTRO";
        case ScreenState::Playing:
            return "PLAYING";
        case ScreenState::ContinueScreen:
            return "CONTINUE_SCREEN";
        case ScreenState::GameOver:
            return "GAME_OVER";
        case ScreenState::StageCompleted:
            return "STAGE_COMPLETED";
        case ScreenState::UpgradeShop:
            return "UPGRADE_SHOP";
        case ScreenState::StageScreen:
            return "STAGE_SCREEN";
        case ScreenState::Bye:
            return "BYE";
        case ScreenState::Credits:
            return "CREDITS";
    }
    return "";  // not reached: every state has its case above
}

}  // namespace astravex
