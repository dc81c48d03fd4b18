#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "audio/sound_manager.hpp"
#include "core/constants.hpp"
#include "effects/beat.hpp"
#include "effects/sky.hpp"
#include "effects/camera_fx.hpp"
#include "entities/player.hpp"
#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/events.hpp"
#include "platform/font.hpp"
#include "platform/gamepad.hpp"
#include "platform/surface.hpp"
#include "platform/timers.hpp"
#include "play/boss_battle.hpp"
#include "play/play_field.hpp"
#include "play/stage_clock.hpp"
#include "screens/credits_state.hpp"
#include "screens/intro_state.hpp"
#include "shell/run_state.hpp"
#include "shell/screen_state.hpp"

namespace astravex {

// F1..F8 choose the ship's look: the index of such a key (0..7), or -1 for any other key.
int design_key_index(Key key);

// The game's own timer events: 1-5 echo the player's death explosion, 6 ends a stage
// two seconds after its boss fell.
constexpr int DEATH_ECHO_FIRST_EVENT = 1;
constexpr int DEATH_ECHO_LAST_EVENT = 5;
constexpr int STAGE_COMPLETED_EVENT = 6;

// Tests keep the process alive when the game asks to end.
struct GameOptions {
    std::function<void()> on_program_end;  // unset: shut down and exit with status 0
    // Runs inside the stage-completed timer's handling; tests throw from it to reach the
    // handler's fallback, which nothing in the game itself can make fail.
    std::function<void()> on_stage_completed_event;
};

// The one owner of a program run: the window and canvas, the screen state, the input
// devices, the fonts, the camera and the sound, and one room of fields for each subsystem
// (declared in that subsystem's folder). Operations live in the folder of their subsystem.
class Game {
public:
    explicit Game(GameOptions options = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // ---- main loop (shell/loop.cpp)
    void run();        // returns only when a test hook kept the process alive at its end
    void run_frame();  // one pass of the loop without the frame wait
    void handle_event(const Event& event);
    void end_program();

    // ---- display (shell/display_mode.cpp)
    void toggle_fullscreen();
    void handle_window_resize(int new_width, int new_height);

    // ---- run lifecycle (shell/lifecycle.cpp)
    void clear_stage_field();
    void reset_game();
    void reset_game_for_new_stage();
    void restart_complete_game();
    void use_continue(bool by_gamepad);
    void advance_stage(bool by_gamepad);
    void apply_stage5_rule();
    void enter_credits();

    // ---- input (shell/input.cpp)
    void handle_game_events(const Event& event);
    double check_gamepad_axis(int axis_index) const;
    std::pair<int, int> check_gamepad_hat(int hat_index = 0) const;
    bool check_gamepad_button_pressed() const;
    struct Navigation {
        bool up = false, down = false, left = false, right = false, action = false;
    };
    Navigation handle_gamepad_navigation();
    std::optional<int> choose_ship_design(int key_index, std::string_view sprite_label);
    void press_cheat_key();
    void apply_cheat_key(Key key);
    void add_cheat_points();

    // ---- shop input (shell/shop_input.cpp)
    void handle_shop_events(const Event& event);
    void move_shop_cursor(int step);
    void process_shop_selection(int option);
    void add_health_upgrade();
    void leave_shop(bool by_key);

    // ---- intro and farewell (screens/intro.cpp)
    void handle_intro_events(const Event& event);
    void draw_intro();
    void draw_bye();
    void draw_intro_text_clean(Surface& surface, const std::string& text, const Font& font,
                               double tip, Color color, bool no_effects = false);

    // ---- beat (shell/rhythm.cpp)
    void update_rhythm_effects();
    void on_beat_hit();

    // ---- stage play (play/)
    void update_game();
    void update_death_explosion();
    void check_collisions();
    void create_explosion(double x, double y, Color color, int intensity = 20);
    void create_massive_player_explosion();
    void start_boss_battle();
    void update_boss_battle();
    void defeat_boss();
    void handle_stage_completed_event();
    void draw_game();
    void draw_countdown_timer();
    void check_stage_clock_expiry();
    void complete_stage_by_clock();

    // ---- screens outside play (screens/)
    void draw_continue_screen();
    void draw_game_over();
    void draw_stage_completed();
    void start_stage_completed_music();
    void draw_stage_completed_text(Surface& surface);
    void draw_stage_screen();
    void draw_upgrade_shop();
    void render_shop_option(int option_number, const std::string& text, long long cost, bool owned, int y_pos,
                            int upgrade_center_x, const std::optional<std::string>& owned_text = std::nullopt);
    void draw_credits();
    void draw_credits_ship();

    // ---- options and loop
    GameOptions options;
    bool running = true;       // false once the window was closed: the loop ends after the frame
    bool program_ended = false;
    FrameClock clock;
    Timers timers;
    ScreenState state = ScreenState::Intro;
    int gamepad_nav_cooldown = 0;

    // ---- display
    std::unique_ptr<Display> display;
    bool fullscreen = true;
    int window_width = 1280, window_height = 720;
    int WIDTH = REF_WIDTH, HEIGHT = REF_HEIGHT;
    Surface main_surface{REF_WIDTH, REF_HEIGHT};
    Surface& screen = main_surface;

    // ---- sound (created before the player, which keeps a reference to it)
    SoundManager sound_manager;
    std::unique_ptr<Player> player;

    // ---- input devices and cheats
    std::unique_ptr<Gamepad> gamepad;
    double gamepad_axis_deadzone = 0.3;
    bool cheat_mode_active = false;
    int cheat_key_press_count = 0;
    double cheat_key_last_press_time = 0;
    int cheat_0_mode = 0;

    // ---- the rooms of the subsystems, declared after the sound manager so that the
    // enemies and the boss, which keep a reference to it, go before it
    RunState run_state;
    PlayField field;
    BossBattle battle;
    StageClock stage_clock;
    IntroState intro;
    CreditsState credits;
    BeatState beat;
    Sky sky;  // the star sets, wire-frame solids and backdrop caches, made once at start-up

    // ---- fonts and camera
    const Font* demo_font_large = nullptr;
    const Font* demo_font_medium = nullptr;
    const Font* demo_font_small = nullptr;
    const Font* demo_font_tiny = nullptr;
    AdvancedCameraFX camera_fx{REF_WIDTH, REF_HEIGHT};

private:
    void handle_global_event(const Event& event);
    void handle_state_event(const Event& event);
    void handle_timer_event(int code);
    void draw_current_state();
    void present_frame(int dx, int dy);
    void open_display();
    void open_gamepad();
};

}  // namespace astravex
