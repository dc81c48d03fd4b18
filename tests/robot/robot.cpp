#include "robot/robot.hpp"

#include <SDL.h>
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

// psapi.h needs the types windows.h declares.
#include <psapi.h>
#else
#include <malloc.h>
#include <sys/resource.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <set>
#include <sstream>

#include "platform/clock.hpp"
#include "platform/keyboard.hpp"
#include "platform/random.hpp"
#include "play/shop_entries.hpp"
#include "shell/game.hpp"
#include "support/shell/game_fixture.hpp"

namespace astravex::robot {
namespace {

constexpr uint64_t START_MS = 1'000'000;
constexpr size_t MAX_FAULT_LINES = 20;
// Far above anything a stage puts on screen: a list past this only grows.
constexpr size_t LIST_BOUND = 20'000;
// The shop entries the robot sets out to buy: the homing missiles, and more often the
// sixth stage.
constexpr std::array<int, 3> ERRANDS{3, 7, 7};

// ---------------------------------------------------------------- fingerprints

class Fnv {
public:
    void add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
    }
    template <class T>
    void add(T value) {
        add(&value, sizeof value);
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 1469598103934665603ull;
};

uint64_t canvas_checksum(const Surface& canvas) {
    Fnv fnv;
    const SDL_Surface* raw = canvas.sdl();
    const auto* row = static_cast<const unsigned char*>(raw->pixels);
    for (int y = 0; y < raw->h; ++y, row += raw->pitch) fnv.add(row, static_cast<size_t>(raw->w) * 4);
    return fnv.value();
}

uint64_t field_checksum(Game& game) {
    Fnv fnv;
    const Player& ship = game.parts().context.ship();
    fnv.add(ship.x), fnv.add(ship.y), fnv.add(ship.health), fnv.add(game.parts().context.run_state.score);
    for (const Bullet& b : ship.bullets) fnv.add(b.x), fnv.add(b.y);
    for (const Enemy& e : game.parts().stage.field().enemies) {
        fnv.add(e.x), fnv.add(e.y);
        for (const Bullet& b : e.bullets) fnv.add(b.x), fnv.add(b.y);
    }
    for (const PowerUp& p : game.parts().stage.field().powerups) fnv.add(p.x), fnv.add(p.y);
    for (const Missile& m : game.parts().stage.field().missiles) fnv.add(m.x), fnv.add(m.y);
    for (const Particle& p : game.parts().stage.field().particles) fnv.add(p.x), fnv.add(p.y);
    if (const auto& boss = game.parts().stage.battle().boss)
        fnv.add(boss->x), fnv.add(boss->y), fnv.add(boss->health);
    fnv.add(game.parts().context.run_state.current_stage);
    return fnv.value();
}

// Where the game's generator stands: a draw from a copy, leaving the game's own untouched.
uint64_t random_checksum() {
    std::mt19937_64 copy = random_generator();
    return copy();
}

// ---------------------------------------------------------------- invariants

class Invariants {
public:
    explicit Invariants(RobotReport& report) : report_(report) {}

    void check(Game& game, long frame) {
        frame_ = frame;
        const Player& ship = game.parts().context.ship();
        // Hits are not clamped, so health may end a frame below zero; by then the ship's
        // death has begun.
        expect(ship.health <= ship.max_health, "player health above its maximum", ship.health);
        expect(ship.health > 0 || game.state() != ScreenState::Playing ||
                   game.parts().stage.field().player_death_explosion,
               "player without health still flying", ship.health);
        const long long score = game.parts().context.run_state.score;
        expect(score >= 0, "negative score", static_cast<double>(score));
        expect(static_cast<int>(game.state()) >= 0 && static_cast<int>(game.state()) <= 8, "unknown state",
               static_cast<int>(game.state()));
        const int stage = game.parts().context.run_state.current_stage;
        expect(stage >= 1 && stage <= 6, "stage outside 1..6", stage);

        finite_all("player bullet", ship.bullets);
        finite_all("enemy", game.parts().stage.field().enemies);
        for (const Enemy& e : game.parts().stage.field().enemies) finite_all("enemy bullet", e.bullets);
        finite_all("power-up", game.parts().stage.field().powerups);
        finite_all("missile", game.parts().stage.field().missiles);
        finite_all("particle", game.parts().stage.field().particles);
        finite_all("explosion effect", game.parts().stage.field().explosion_effects);
        finite_all("celebration text", game.parts().stage.field().celebration_texts);
        finite_all("death particle", game.parts().stage.field().death_explosion_particles);
        if (const auto& boss = game.parts().stage.battle().boss) {
            finite("boss", boss->x, boss->y);
            finite_all("boss bullet", boss->bullets);
            bounded("boss bullets", boss->bullets.size());
        }
        bounded("player bullets", ship.bullets.size());
        bounded("engine particles", ship.engine_particles.size());
        bounded("enemies", game.parts().stage.field().enemies.size());
        bounded("power-ups", game.parts().stage.field().powerups.size());
        bounded("missiles", game.parts().stage.field().missiles.size());
        bounded("particles", game.parts().stage.field().particles.size());
        bounded("explosion effects", game.parts().stage.field().explosion_effects.size());
        bounded("celebration texts", game.parts().stage.field().celebration_texts.size());
        bounded("death particles", game.parts().stage.field().death_explosion_particles.size());
        bounded("beat rings", game.parts().context.beat.beat_effects.size());
    }

private:
    void expect(bool holds, const char* what, double value) {
        if (holds) return;
        report_.fault_count += 1;
        if (report_.faults.size() >= MAX_FAULT_LINES) return;
        std::ostringstream line;
        line << "frame " << frame_ << ": " << what << " (" << value << ")";
        report_.faults.push_back(line.str());
    }
    void finite(const char* what, double x, double y) {
        expect(std::isfinite(x) && std::isfinite(y), what, std::isfinite(x) ? y : x);
    }
    template <class List>
    void finite_all(const char* what, const List& list) {
        for (const auto& item : list) finite(what, item.x, item.y);
    }
    void bounded(const char* what, size_t size) {
        expect(size <= LIST_BOUND, what, static_cast<double>(size));
    }

    RobotReport& report_;
    long frame_ = 0;
};

// ---------------------------------------------------------------- memory

#ifdef _WIN32
// Windows's C runtime tells the bytes in use only by walking every block, too slow for every
// frame: the process's private committed memory is the nearest figure it gives cheaply.
PROCESS_MEMORY_COUNTERS_EX memory_counters() {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                         sizeof counters);
    return counters;
}
long heap_in_use_kb() { return static_cast<long>(memory_counters().PrivateUsage / 1024); }
long peak_rss_kb() { return static_cast<long>(memory_counters().PeakWorkingSetSize / 1024); }
#else
// The bytes the game holds from the allocator, in every arena and in mapped blocks. The
// resident size also counts what the allocator keeps after a free and hands back only
// now and then, which swings by several megabytes with the order of the scenes.
long heap_in_use_kb() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

long peak_rss_kb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
#endif

// ---------------------------------------------------------------- the player

// Seeded random input that acts like an impatient, curious player: it waits a random
// while on each screen, then presses what that screen answers to, plays stages with
// held moves and shots, and reaches for the cheats so that runs get to the later stages.
class RobotPlayer {
public:
    explicit RobotPlayer(uint64_t seed) : rng_(seed) {}

    void act(Game& game) {
        if (game.state() != last_state_ || game.parts().context.run_state.current_stage != last_stage_)
            enter(game);
        frames_here_ += 1;
        if (!queued_.empty() && frames_here_ % 4 == 0) {
            press(queued_.back());
            queued_.pop_back();
        }
        maybe_disturb();
        switch (game.state()) {
            case ScreenState::Playing:
                play(game);
                break;
            case ScreenState::UpgradeShop:
                shop(game);
                break;
            case ScreenState::ContinueScreen:
                if (frames_here_ == patience_) press(chance(0.7) ? SDLK_SPACE : SDLK_n);
                break;
            case ScreenState::Credits:
                if (chance(0.01)) press(SDLK_SPACE);
                if (frames_here_ == patience_) press(SDLK_ESCAPE);
                break;
            case ScreenState::Intro:
                if (frames_here_ == patience_) press(chance(0.1) ? SDLK_ESCAPE : SDLK_SPACE);
                break;
            case ScreenState::Bye:
                break;
            default:  // game over, stage completed, stage screen: any key
                if (frames_here_ == patience_) press(chance(0.5) ? SDLK_SPACE : SDLK_RETURN);
                break;
        }
    }

    // A gamepad for this program start, or none; it may be pulled out later.
    void plug_pad() {
        pad_.reset();
        if (chance(0.5)) pad_ = std::make_unique<testing::VirtualPad>(chance(0.5) ? 1 : 0);
    }
    void unplug_pad() { pad_.reset(); }

private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    int between(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }

    static void press(SDL_Keycode code) {
        SDL_Event raw{};
        raw.type = SDL_KEYDOWN;
        raw.key.keysym.sym = code;
        raw.key.keysym.scancode = SDL_GetScancodeFromKey(code);
        SDL_PushEvent(&raw);
    }

    void enter(Game& game) {
        const bool new_stage_visit =
            game.state() == ScreenState::Playing &&
            (last_state_ == ScreenState::StageScreen || last_state_ == ScreenState::Intro ||
             game.parts().context.run_state.current_stage != last_stage_);
        last_state_ = game.state();
        last_stage_ = game.parts().context.run_state.current_stage;
        frames_here_ = 0;
        queued_.clear();
        // Long enough now and then for the screens' own timers to run out.
        patience_ = chance(0.15) ? between(600, 1200) : between(20, 400);
        if (new_stage_visit) plan_stage();
        errand_ = game.state() == ScreenState::UpgradeShop && chance(0.6)
                      ? ERRANDS[static_cast<size_t>(between(0, 2))]
                      : -1;
    }

    // How this visit to a stage ends: played out, the clock cut to five seconds, or
    // skipped, each after a random while.
    void plan_stage() {
        plan_ = between(0, 9);
        plan_at_ = between(60, 1200);
    }

    void play(Game& game) {
        if (--hold_left_ <= 0) hold_new_keys();
        if (chance(0.12)) press(SDLK_SPACE);
        if (chance(0.002)) press(SDLK_F1 + between(0, 7));
        if (chance(0.00005)) press(SDLK_ESCAPE);
        if (chance(0.0005)) press(SDLK_0 + std::array{0, 6, 7, 8}[static_cast<size_t>(between(0, 3))]);
        if (frames_here_ == plan_at_ || frames_here_ == plan_at_ + 4000) cheat(game);
        // A player in cheat mode tops up a failing ship now and then, so runs live long
        // enough to meet the later stages and their bosses.
        const Player& ship = game.parts().context.ship();
        if (game.parts().run.cheats().cheat_mode_active && ship.health < ship.max_health / 3 && chance(0.05))
            press(SDLK_7);
    }

    void cheat(Game& game) {
        if (plan_ < 3 && frames_here_ == plan_at_) return;  // this stage is played out
        queued_.clear();
        const bool cut_clock = plan_ < 6 && frames_here_ == plan_at_;
        queued_.push_back(cut_clock ? SDLK_0 : SDLK_1);
        if (cut_clock) queued_.insert(queued_.end(), {SDLK_0, SDLK_0});
        // Switching cheat mode on takes three quick presses of the cheat key.
        if (!game.parts().run.cheats().cheat_mode_active)
            queued_.insert(queued_.end(), {SDLK_1, SDLK_1, SDLK_1});
    }

    void hold_new_keys() {
        static constexpr std::array<Key, 8> MOVES{Key::Left, Key::Right, Key::Up, Key::Down,
                                                  Key::A,    Key::D,     Key::W,  Key::S};
        std::set<Key> held;
        const int count = between(0, 2);
        for (int i = 0; i < count; ++i) held.insert(MOVES[static_cast<size_t>(between(0, 7))]);
        if (chance(0.4)) held.insert(Key::Space);
        set_test_keys(held);
        hold_left_ = between(5, 60);
        if (pad_) {
            pad_->set_button(0, chance(0.2));
            pad_->set_axis(0, between(-10, 10) / 10.0);
            pad_->set_axis(1, between(-10, 10) / 10.0);
        }
    }

    void shop(Game& game) {
        if (errand_ >= 0 && frames_here_ >= 10 && frames_here_ % 6 == 0) return run_errand(game);
        if (frames_here_ < 10 || !chance(0.08)) return;
        static constexpr std::array<SDL_Keycode, 10> SHOP_KEYS{SDLK_UP,     SDLK_DOWN,  SDLK_DOWN, SDLK_SPACE,
                                                               SDLK_SPACE,  SDLK_9,     SDLK_F3,   SDLK_F8,
                                                               SDLK_ESCAPE, SDLK_RETURN};
        press(SHOP_KEYS[static_cast<size_t>(between(0, 9))]);
    }

    // A purchase the robot sets out to make: with cheat mode on it tops up the score
    // with the shop's points key, walks the cursor to the entry and buys it, so runs
    // reach the homing missiles and the sixth stage.
    void run_errand(Game& game) {
        const auto target = static_cast<size_t>(errand_);
        if (game.parts().screens.shop.cursor() != errand_) {
            press(SDLK_DOWN);
        } else if (game.parts().context.run_state.score <
                       shop_price(SHOP_ENTRIES[target], game.parts().context.run_state) &&
                   game.parts().run.cheats().cheat_mode_active) {
            press(SDLK_9);
        } else {
            press(SDLK_SPACE);
            errand_ = -1;
        }
    }

    // What a restless player does to the window and the pad on any screen.
    void maybe_disturb() {
        if (chance(0.0005)) press(SDLK_F11);
        if (chance(0.0005)) {
            SDL_Event raw{};
            raw.type = SDL_WINDOWEVENT;
            raw.window.event = SDL_WINDOWEVENT_RESIZED;
            raw.window.data1 = between(1, 2560);
            raw.window.data2 = between(1, 1600);
            SDL_PushEvent(&raw);
        }
        if (pad_ && chance(0.00005)) unplug_pad();
        if (chance(0.00002)) {
            SDL_Event raw{};
            raw.type = SDL_QUIT;
            SDL_PushEvent(&raw);
        }
    }

    std::mt19937_64 rng_;
    std::unique_ptr<testing::VirtualPad> pad_;
    ScreenState last_state_ = ScreenState::Bye;
    int last_stage_ = 0;
    int frames_here_ = 0;
    int patience_ = 0;
    int hold_left_ = 0;
    int plan_ = 0;
    int plan_at_ = 0;
    int errand_ = -1;                  // the shop entry being bought, or -1
    std::vector<SDL_Keycode> queued_;  // pressed from the back, one every few frames
};

// ---------------------------------------------------------------- the session

class Session {
public:
    explicit Session(const RobotOptions& options)
        : options_(options), player_(options.seed), invariants_(report_) {}

    RobotReport run() {
        use_manual_clock(START_MS);
        for (long frame = 0; frame < options_.frames; ++frame) {
            if (!game_) start_program();
            player_.act(*game_);
            set_manual_clock(START_MS + static_cast<uint64_t>((frame + 1) * 1000 / FPS));
            game_->run_frame();
            // As the real loop does: a closed window ends the program after its frame.
            if (!game_->running() && !ended_) game_->end_program();
            observe(frame);
            if (ended_) end_program();
        }
        report_.frames = options_.frames;
        report_.peak_rss_kb = peak_rss_kb();
        game_.reset();
        player_.unplug_pad();
        use_real_clock();
        return std::move(report_);
    }

private:
    void start_program() {
        player_.plug_pad();
        GameOptions game_options;
        game_options.on_program_end = [this] { ended_ = true; };
        // One stream for the whole session: a program started after a farewell goes on with it.
        if (report_.program_starts == 0) game_options.seed = options_.seed;
        game_ = std::make_unique<Game>(std::move(game_options));
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        report_.program_starts += 1;
        last_ = game_->state();
        record(0, "start");
    }

    void end_program() {
        game_.reset();
        player_.unplug_pad();
        ended_ = false;
    }

    void observe(long frame) {
        Game& game = *game_;
        invariants_.check(game, frame);
        report_.frames_in_state[game.state()] += 1;
        report_.highest_stage = std::max(report_.highest_stage, game.parts().context.run_state.current_stage);
        if (game.state() != last_) {
            report_.transitions[{last_, game.state()}] += 1;
            if (last_ == ScreenState::Intro && game.state() == ScreenState::Playing) report_.runs += 1;
            std::ostringstream line;
            line << state_name(last_) << "->" << state_name(game.state()) << " stage "
                 << game.parts().context.run_state.current_stage;
            record(frame, line.str());
            last_ = game.state();
        }
        if (game.parts().stage.battle().boss_battle_active && !in_battle_)
            report_.boss_battles[game.parts().context.run_state.current_stage] += 1;
        in_battle_ = game.parts().stage.battle().boss_battle_active;
        if ((frame + 1) % options_.checksum_every == 0) fingerprint(game, frame);
        if (frame == options_.dump_frame) SDL_SaveBMP(game.parts().context.screen.sdl(), "robot_canvas.bmp");
    }

    void fingerprint(Game& game, long frame) {
        std::ostringstream line;
        line << std::hex << "random " << random_checksum() << " field " << field_checksum(game) << " canvas "
             << canvas_checksum(game.parts().context.screen);
        record(frame, line.str());
        track_memory(game, frame);
    }

    // A list that only grows, or a cache without a bound, keeps raising the memory in use
    // however long the robot plays; the high-water mark of the heaviest scene seen does
    // not. So the second half of the session is held against the first half's highest
    // mark, counted from the first frame past the first stage.
    void track_memory(Game& game, long frame) {
        if (report_.past_first_stage_frame < 0 && game.parts().context.run_state.current_stage > 1)
            report_.past_first_stage_frame = frame;
        if (report_.past_first_stage_frame < 0) return;
        long& peak = frame < options_.frames / 2 ? report_.first_half_heap_kb : report_.second_half_heap_kb;
        peak = std::max(peak, heap_in_use_kb());
    }

    void record(long frame, const std::string& what) {
        report_.trace.push_back(std::to_string(frame) + " " + what);
    }

    RobotOptions options_;
    RobotReport report_;
    RobotPlayer player_;
    Invariants invariants_;
    std::unique_ptr<Game> game_;
    ScreenState last_ = ScreenState::Intro;
    bool in_battle_ = false;
    bool ended_ = false;
};

}  // namespace

RobotReport play(const RobotOptions& options) {
    RobotReport report = Session(options).run();
    set_test_keys({});
    return report;
}

}  // namespace astravex::robot
