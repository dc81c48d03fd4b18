#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "astravex/entities/boss.hpp"
#include "audio/sound_manager.hpp"
#include "effects/beat_ring.hpp"
#include "effects/camera_fx.hpp"
#include "effects/celebration_text.hpp"
#include "effects/collision_combo_text.hpp"
#include "effects/explosion_effect.hpp"
#include "effects/particle.hpp"
#include "entities/enemy.hpp"
#include "entities/missile.hpp"
#include "entities/player.hpp"
#include "entities/power_up.hpp"
#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/events.hpp"
#include "platform/font.hpp"
#include "platform/gamepad.hpp"
#include "platform/surface.hpp"
#include "platform/timers.hpp"
#include "core/assets.hpp"
#include "core/constants.hpp"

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
};

// The one owner of a program run: the window and canvas, the screen state, the run, the
// entities, the effects and the sound. Operations live in the folder of their subsystem.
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
    void leave_shop(bool by_key);

    // ---- intro and farewell (screens/intro.cpp)
    void handle_intro_events(const Event& event);
    void draw_intro();
    void draw_bye();
    void draw_intro_text_clean(Surface& surface, const std::string& text, const Font& font,
                               double tip, Color color, bool no_effects = false);

    // ---- beat (effects/beat.cpp)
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

    // ---- screens outside play (screens/)
    void draw_continue_screen();
    void draw_game_over();
    void draw_stage_completed();
    void draw_stage_screen();
    void draw_upgrade_shop();
    void draw_credits();

    // ---- options and loop
    GameOptions options;
    bool running = true;       // false once the window was closed: the loop ends after the frame
    bool program_ended = false;
    FrameClock clock;
    Timers timers;
    std::string state = "INTRO";
    int gamepad_nav_cooldown = 0;

    // ---- display
    std::unique_ptr<Display> display;
    bool fullscreen = true;
    int window_width = 1280, window_height = 720;
    int WIDTH = REF_WIDTH, HEIGHT = REF_HEIGHT;
    Surface main_surface{REF_WIDTH, REF_HEIGHT};
    Surface& screen = main_surface;

    // ---- intro and farewell
    double intro_start_time = 0;
    int intro_phase = 0;
    std::array<double, 3> intro_phase_duration{5.6, 4.5, 3.0};
    double intro_phase_start_time = 0;
    std::vector<std::string> bye_messages{"BYE", "COWARD", "SERIOUSLY?", "NOW?", "TIRED?"};
    std::string selected_bye_message;
    double bye_start_time = 0;
    bool fade_started = false;

    // ---- stage clock
    double game_start_time = 0;
    double music_duration = 120.0;
    bool timer_paused = false;
    double pause_time = 0;

    // ---- sound (created before the player, which keeps a reference to it)
    SoundManager sound_manager;

    // ---- input devices and cheats
    std::unique_ptr<Gamepad> gamepad;
    double gamepad_axis_deadzone = 0.3;
    bool cheat_mode_active = false;
    int cheat_key_press_count = 0;
    double cheat_key_last_press_time = 0;
    int cheat_0_mode = 0;

    // ---- the run
    int current_stage = 1;
    std::map<int, bool> boss_enabled_stages{{1, false}, {2, true}, {3, true}, {4, true}, {5, true}, {6, true}};
    bool stage6_unlocked = false;
    std::unique_ptr<Player> player;
    int max_health_upgrades = 0;
    bool auto_fire_upgrade = false;
    bool spread_shot_upgrade = false;
    bool missile_upgrade = false;
    bool missile_top_upgrade = false;
    bool missile_bottom_upgrade = false;
    bool damage_upgrade = false;
    int max_continues = 5;
    int continues_remaining = 5;
    double continue_timer = 10.0;
    double continue_start_time = 0;
    bool using_continue = false;
    int shop_selected_option = 0;
    int shop_option_count = 9;
    bool shop_music_loaded = false;
    bool game_over_shop_music_loaded = false;
    std::optional<double> stage_screen_start_time;
    std::optional<double> stage_completed_start_time;

    // ---- entities of the play field
    std::vector<Enemy> enemies;
    std::vector<PowerUp> powerups;
    std::vector<Missile> missiles;
    int enemy_spawn_timer = 0;
    int powerup_spawn_timer = 0;
    int missile_spawn_timer = 0;

    // ---- effects of the play field
    std::vector<Particle> particles;
    std::vector<ExplosionEffect> explosion_effects;
    std::vector<Particle> death_explosion_particles;
    std::vector<CelebrationText> celebration_texts;
    std::optional<CollisionComboText> collision_combo_text;
    int collision_combo_timer = 0;
    int total_invincible_kills = 0;
    int stage_invincible_kills = 0;

    // ---- boss battle
    std::unique_ptr<entities::Boss> boss;
    bool boss_battle_active = false;
    bool boss_defeated_this_stage = false;

    // ---- the player's death
    bool player_death_explosion = false;
    int death_explosion_timer = 0;

    // ---- credits
    double final_start_time = 0;
    double credits_offset = 0;
    double credits_ship_x = -300;
    double credits_ship_y = REF_HEIGHT / 2;
    double credits_ship_angle = 0;

    // ---- beat pulse
    double beat_pulse = 0;
    double last_beat_time = 0;
    std::vector<BeatRing> beat_effects;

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
    void draw_placeholder(const char* name);
};

}  // namespace astravex
