#include <exception>
#include <stdexcept>

#include "core/constants.hpp"
#include "core/geometry.hpp"
#include "core/removal.hpp"
#include "platform/log.hpp"
#include "platform/mask.hpp"
#include "platform/random.hpp"
#include "play/run.hpp"
#include "play/stage.hpp"

namespace astravex {

namespace {

// The boss is built off the right edge and glides in on its own.
constexpr double BOSS_START_X = REF_WIDTH + 100;
constexpr double BOSS_START_Y = REF_HEIGHT / 2;
// Sparks younger than this survive the clearing of the field when the boss arrives.
constexpr int FRESH_PARTICLE_AGE = 10;
constexpr int STAGE_MUSIC_FADE_MS = 1000;
constexpr double ARRIVAL_SHAKE = 15, ARRIVAL_SHAKE_SECONDS = 1.0;
constexpr double ARRIVAL_BOOM_VOLUME = 0.8;

constexpr int BULLET_SPARKS = 8;
constexpr double BULLET_HIT_VOLUME = 0.5;
constexpr int MISSILE_SPARKS = 15;
constexpr int MISSILE_DAMAGE_TO_BOSS = 1;
constexpr double MISSILE_HIT_VOLUME = 0.7;
constexpr double MISSILE_SHAKE = 8, MISSILE_SHAKE_SECONDS = 0.3;

constexpr int BOSS_BULLET_DAMAGE = 15;
constexpr int PLAYER_HIT_SPARKS = 12;
constexpr double PLAYER_HIT_VOLUME = 0.6;
constexpr double PLAYER_HIT_SHAKE = 12, PLAYER_HIT_SHAKE_SECONDS = 0.5;
constexpr int RAM_SPARKS = 30;
constexpr double RAM_SHAKE = 40, RAM_SHAKE_SECONDS = 1.5;

constexpr int DEFEAT_SPREAD_X = 50, DEFEAT_SPREAD_Y = 30;
constexpr double DEFEAT_BLAST_SCALES[] = {2.0, 2.5, 3.0};
constexpr double DEFEAT_SHAKE = 40, DEFEAT_SHAKE_SECONDS = 2.0;
constexpr int BOSS_MUSIC_FADE_MS = 2000;
constexpr uint64_t STAGE_COMPLETED_DELAY_MS = 2000;

// Points grow by stage: base × (1 + (stage − 1) × step), the step held in tenths so the
// sums stay whole numbers (50 × 1.9 in reals truncates to 94, not 95).
constexpr int BULLET_HIT_POINTS = 50, MISSILE_HIT_POINTS = 200, DEFEAT_POINTS = 5000;
constexpr int HIT_STEP_TENTHS = 3, DEFEAT_STEP_TENTHS = 8;

long long stage_points(int base, int step_tenths, int stage) {
    return static_cast<long long>(base) * (10 + step_tenths * (stage - 1)) / 10;
}

// A box against the boss's shape: its picture's opaque pixels when it has one, else its
// whole rectangle. The box is tested as a solid block.
bool touches_boss(const Boss& boss, Rect box) {
    const Rect body = boss.get_rect();
    if (!overlap(box, body)) return false;
    const Mask* mask = boss.get_mask();
    return mask == nullptr || mask->overlap(Mask(box.w, box.h, true), box.x - body.x, box.y - body.y);
}

Rect box_of(const Bullet& bullet) {
    return {static_cast<int>(bullet.x), static_cast<int>(bullet.y), bullet.width, bullet.height};
}

Rect box_of(const BossBullet& bullet) {
    return {static_cast<int>(bullet.x), static_cast<int>(bullet.y), bullet.width, bullet.height};
}

Rect box_of(const Player& player) { return {player.x, player.y, player.width, player.height}; }

// Each answers true when it defeated the boss, which is then gone.
bool shoot_boss(Stage& stage) {
    Boss& boss = *stage.battle().boss;
    const int stage_number = stage.context().run_state.current_stage;
    bool defeated = false;
    for (Bullet& bullet : stage.context().player->bullets) {
        if (bullet.removed || !touches_boss(boss, box_of(bullet))) continue;
        bullet.removed = true;
        say("Bullet hit stage ", stage_number, " boss! Boss health before: ", boss.health);
        const int damage = bullet.is_fire_bullet ? boss.fire_bullet_damage() : 1;
        defeated = boss.take_damage(damage);
        say("Boss health after bullet hit: ", boss.health, "/", boss.max_health, ", defeated: ", defeated);
        stage.create_explosion(bullet.x, bullet.y, YELLOW, BULLET_SPARKS);
        stage.context().sound.play_sound(SoundId::Hit, BULLET_HIT_VOLUME);
        stage.run().add_points(stage_points(BULLET_HIT_POINTS, HIT_STEP_TENTHS, stage_number));
        if (defeated) break;
    }
    sweep_removed(stage.context().player->bullets);
    if (defeated) {
        say("Boss defeated by bullet! Calling defeat_boss() for stage ", stage_number);
        stage.defeat_boss();
    }
    return defeated;
}

bool hit_boss_with_missiles(Stage& stage) {
    Boss& boss = *stage.battle().boss;
    const int stage_number = stage.context().run_state.current_stage;
    bool defeated = false;
    for (Missile& missile : stage.field().missiles) {
        if (missile.removed || !touches_boss(boss, missile.get_rect())) continue;
        say("Missile hit stage ", stage_number, " boss! Boss health before: ", boss.health);
        defeated = boss.take_damage(MISSILE_DAMAGE_TO_BOSS);
        say("Boss health after missile hit: ", boss.health, ", defeated: ", defeated);
        stage.create_explosion(missile.x, missile.y, ORANGE, MISSILE_SPARKS);
        stage.context().sound.play_sound(SoundId::Explosion, MISSILE_HIT_VOLUME);
        stage.context().camera_fx.trigger_shake(MISSILE_SHAKE, MISSILE_SHAKE_SECONDS);
        stage.run().add_points(stage_points(MISSILE_HIT_POINTS, HIT_STEP_TENTHS, stage_number));
        missile.removed = true;
        if (defeated) break;
    }
    sweep_removed(stage.field().missiles);
    if (defeated) {
        say("Boss defeated by missile! Calling defeat_boss() for stage ", stage_number);
        stage.defeat_boss();
    }
    return defeated;
}

// One boss bullet at most hurts the ship per frame; an invulnerable ship lets them fly on.
void hit_player_with_boss_bullets(Stage& stage) {
    Player& player = stage.context().ship();
    if (player.invulnerable) return;
    auto& bullets = stage.battle().boss->bullets;
    for (BossBullet& bullet : bullets) {
        if (bullet.removed || !overlap(box_of(bullet), box_of(player))) continue;
        bullet.removed = true;
        player.health -= BOSS_BULLET_DAMAGE;
        say("Player hit by boss bullet! Health: ", player.health);
        const auto [cx, cy] = player.center();
        stage.create_explosion(cx, cy, RED, PLAYER_HIT_SPARKS);
        stage.context().sound.play_sound(SoundId::Hit, PLAYER_HIT_VOLUME);
        stage.context().camera_fx.trigger_shake(PLAYER_HIT_SHAKE, PLAYER_HIT_SHAKE_SECONDS);
        break;
    }
    sweep_removed(bullets);
}

// Touching the boss is death, however much health the ship had.
void check_boss_ramming(Stage& stage) {
    Player& player = stage.context().ship();
    if (player.invulnerable || !touches_boss(*stage.battle().boss, box_of(player))) return;
    player.health = 0;
    say("Player collided with boss! INSTANT DEATH!");
    const auto [cx, cy] = player.center();
    stage.create_explosion(cx, cy, RED, RAM_SPARKS);
    stage.context().sound.play_sound(SoundId::Explosion, 1.0);
    stage.context().camera_fx.trigger_shake(RAM_SHAKE, RAM_SHAKE_SECONDS);
}

}  // namespace

void Stage::start_boss_battle() {
    const int stage = ctx_.run_state.current_stage;
    say("BOSS BATTLE STARTS!");
    battle_.boss = std::make_unique<Boss>(BOSS_START_X, BOSS_START_Y, ctx_.sound, stage);
    battle_.boss_battle_active = true;

    field_.enemies.clear();  // their bullets go with them
    field_.missiles.clear();
    field_.powerups.clear();
    std::erase_if(field_.particles, [](const Particle& p) { return p.age >= FRESH_PARTICLE_AGE; });

    ctx_.camera_fx.trigger_shake(ARRIVAL_SHAKE, ARRIVAL_SHAKE_SECONDS);
    ctx_.sound.play_sound(SoundId::Explosion, ARRIVAL_BOOM_VOLUME);
    // Loading the boss track cuts the stage track's fade short, so the boss music starts at once.
    ctx_.music.fade_out_music(STAGE_MUSIC_FADE_MS);
    ctx_.music.play_music(MusicCue::Boss, stage);
    say("Stage ", stage, " Boss spawned with ", battle_.boss->health, " HP!");
}

void Stage::update_boss_battle() {
    if (!battle_.boss || !battle_.boss_battle_active) return;
    battle_.boss->update();
    if (shoot_boss(*this)) return;
    if (hit_boss_with_missiles(*this)) return;
    hit_player_with_boss_bullets(*this);
    check_boss_ramming(*this);
}

void Stage::defeat_boss() {
    const int stage = ctx_.run_state.current_stage;
    try {
        say("=== BOSS DEFEATED - STAGE ", stage, " ===");
        say("Boss object exists: ", battle_.boss != nullptr);
        if (battle_.boss) {
            say("Boss health: ", battle_.boss->health);
            say("Boss position: (", battle_.boss->x, ", ", battle_.boss->y, ")");
            say("Boss width/height: ", battle_.boss->width, "x", battle_.boss->height);
        }
        run_.add_points(stage_points(DEFEAT_POINTS, DEFEAT_STEP_TENTHS, stage));
        say("Points awarded. New score: ", ctx_.run_state.score);

        say("Creating boss explosion effects...");
        if (!battle_.boss) throw std::logic_error("there is no boss to explode");
        const Boss& boss = *battle_.boss;
        const double cx = boss.x + boss.width / 2;
        const double cy = boss.y + boss.height / 2;
        say("Boss explosion center: (", cx, ", ", cy, ")");
        for (const double scale : DEFEAT_BLAST_SCALES) {
            const int dx = rand_int(-DEFEAT_SPREAD_X, DEFEAT_SPREAD_X);
            const int dy = rand_int(-DEFEAT_SPREAD_Y, DEFEAT_SPREAD_Y);
            field_.explosion_effects.emplace_back(cx + dx, cy + dy, ExplosionKind::Boss, scale);
        }

        say("Triggering camera shake...");
        ctx_.camera_fx.trigger_shake(DEFEAT_SHAKE, DEFEAT_SHAKE_SECONDS);
        say("Playing explosion sound...");
        ctx_.sound.play_sound(SoundId::Explosion, 1.0);
        say("Fading out boss music...");
        ctx_.music.fade_out_music(BOSS_MUSIC_FADE_MS);

        say("Cleaning up boss...");
        battle_.boss.reset();
        battle_.boss_battle_active = false;
        battle_.boss_defeated_this_stage = true;
        say("Boss cleanup complete");

        ctx_.timers.start(STAGE_COMPLETED_EVENT, STAGE_COMPLETED_DELAY_MS);
    } catch (const std::exception& e) {
        // The player must never be left in an empty stage: the stage is won at once.
        say("Error in defeat_boss(): ", e.what());
        ctx_.shell.report(Outcome::StageCleared);
        battle_.boss_battle_active = false;
        battle_.boss.reset();
    }
}

// Two seconds after the boss fell the stage is won, while its battle is still the one being
// played or offered a continue. Leaving play by Escape or the skip stops the timer; a win
// that comes due in the shop after a continue is taken up when the shop is left.
void Stage::handle_stage_completed_event() {
    const ScreenState shown = ctx_.shell.state();
    if (shown != ScreenState::Playing && shown != ScreenState::ContinueScreen) return;
    try {
        say("=== USEREVENT + 6 TRIGGERED - STAGE ", ctx_.run_state.current_stage, " ===");
        say("Current game state: ", state_name(ctx_.shell.state()));
        say("Boss battle active: ", battle_.boss_battle_active);
        say("Boss exists: ", battle_.boss != nullptr);
        ctx_.shell.report(Outcome::StageCleared);
        ctx_.timers.stop(STAGE_COMPLETED_EVENT);
        battle_.boss_battle_active = false;
        battle_.boss.reset();
        say("Successfully transitioned to STAGE_COMPLETED for stage ", ctx_.run_state.current_stage);
    } catch (const std::exception& e) {
        complete_stage_after_fault(e);
    }
}

// The stage is won even when its timer's handling failed: the player must never be left
// on a finished stage. The fault is reported with its kind and text.
void Stage::complete_stage_after_fault(const std::exception& e) {
    say("CRITICAL ERROR in USEREVENT + 6 handler: ", e.what());
    say("Error type: ", error_kind(e));
    report_error("handle_stage_completed_event", e);
    ctx_.shell.report(Outcome::StageCleared);
}

}  // namespace astravex
