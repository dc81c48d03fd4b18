/*
 * Builds the star fields and wire-frame solids, then moves and draws them in separate passes.
 * create_sky fills one Sky, and the functions here never add or remove an element afterwards. The
 * move functions change a set by one frame per call, while the draw functions take it as const.
 * The play and stage-screen functions combine these helpers; both work on the same spectral_stars
 * and leave them out on BARE_STAGE.
 */
#include "effects/sky.hpp"

#include <string>

#include "core/constants.hpp"
#include "platform/draw.hpp"

namespace astravex {

namespace {

// Seconds in one frame. The step is fixed, so motion depends on how many frames were stepped and
// not on the time that really passed.
constexpr double FRAME_STEP = 1.0 / FPS;
constexpr int CREDITS_STARS = 300;
constexpr int PLAY_STARS = 200;
constexpr int TUNNEL_STARS = 250;
constexpr int SPECTRAL_STARS = 50;
constexpr Color TUNNEL_BLUE{100, 150, 255};

constexpr int BARE_STAGE = 2;  // a stage flown in plain black with only the drifting stars
constexpr double PLAY_SPECTRAL_SPEED = 200;
constexpr double PLAY_SPECTRAL_BEAT_BOOST = 0.5;
constexpr double STAGE_SCREEN_SPECTRAL_SPEED = 100;

struct SolidGroup {
    const char* obj_type;
    int count;
};
constexpr SolidGroup INTRO_SOLIDS[] = {{"cube", 8}, {"diamond", 6}, {"tetrahedron", 4}};
constexpr SolidGroup PLAY_SOLIDS[] = {{"cube", 3}, {"diamond", 2}, {"tetrahedron", 2}};

// Each element is constructed from the same arguments, so differences between elements come from
// their constructors. The count must not be negative: the cast to size_t would turn it into a huge
// reservation.
template <class T, class... Args>
std::vector<T> make_many(int count, const Args&... args) {
    std::vector<T> items;
    items.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) items.emplace_back(args...);
    return items;
}

// Solids stand in table order: INTRO_SOLIDS gives cubes at 0 to 7, diamonds at 8 to 13 and
// tetrahedra at 14 to 17.
std::vector<Background3DObject> make_solids(std::span<const SolidGroup> groups) {
    std::vector<Background3DObject> solids;
    for (const SolidGroup& group : groups)
        for (int i = 0; i < group.count; ++i) solids.emplace_back(group.obj_type);
    return solids;
}

}  // namespace

Sky create_sky() {
    // Each member is filled in its own statement so the random draws keep this order.
    Sky sky;
    // The flag picks the direction in Star::update: false falls, true moves left.
    sky.stars = make_many<Star>(CREDITS_STARS, false);
    sky.game_stars = make_many<Star>(PLAY_STARS, true);
    sky.intro_white_stars = make_many<DemoStar>(TUNNEL_STARS, WHITE);
    sky.intro_red_stars = make_many<DemoStar>(TUNNEL_STARS, RED);
    sky.intro_blue_stars = make_many<DemoStar>(TUNNEL_STARS, TUNNEL_BLUE);
    sky.background_3d_objects = make_solids(INTRO_SOLIDS);
    sky.gameplay_3d_objects = make_solids(PLAY_SOLIDS);
    sky.spectral_stars = make_many<SpectralStar>(SPECTRAL_STARS);
    return sky;
}

void move_demo_stars(std::vector<DemoStar>& field, double speed) {
    for (DemoStar& star : field) star.update(speed, FRAME_STEP);
}

void draw_demo_stars(Surface& screen, const std::vector<DemoStar>& field) {
    for (const DemoStar& star : field) star.draw(screen);
}

void move_spectral_stars(std::vector<SpectralStar>& field, double speed) {
    for (SpectralStar& star : field) star.update(speed, FRAME_STEP);
}

void draw_spectral_stars(Surface& screen, const std::vector<SpectralStar>& field, double now,
                         double beat_pulse) {
    for (const SpectralStar& star : field) star.draw(screen, now, beat_pulse);
}

void tumble_objects(std::vector<Background3DObject>& objects, bool is_gameplay) {
    for (Background3DObject& object : objects) object.update(FRAME_STEP, is_gameplay);
}

void draw_objects(Surface& screen, const std::vector<Background3DObject>& objects, double beat_factor) {
    for (const Background3DObject& object : objects) object.draw(screen, beat_factor);
}

// No time step is passed because a Star's speed is in pixels per frame, so call this once per
// frame.
void drift_stars(std::vector<Star>& field) {
    for (Star& star : field) star.update();
}

void draw_stars(Surface& screen, const std::vector<Star>& field, double beat_pulse) {
    for (const Star& star : field) star.draw(screen, beat_pulse);
}

void move_play_sky(Sky& sky, int stage, double beat_pulse) {
    if (stage == BARE_STAGE) return;
    // The beat speeds the flight up: a pulse of 0 gives 200, 0.5 gives 250 and 1 gives 300 depth
    // units per second.
    move_spectral_stars(sky.spectral_stars,
                        PLAY_SPECTRAL_SPEED * (1 + beat_pulse * PLAY_SPECTRAL_BEAT_BOOST));
    tumble_objects(sky.gameplay_3d_objects, true);
}

void draw_play_sky(Surface& screen, const Sky& sky, int stage, double now, double beat_pulse) {
    if (stage != BARE_STAGE) {
        draw_spectral_stars(screen, sky.spectral_stars, now, beat_pulse);
        draw_objects(screen, sky.gameplay_3d_objects, beat_pulse);
    }
    // Drawn last, so these stars lie over the solids, and outside the condition, so the bare stage
    // still has them.
    draw_stars(screen, sky.game_stars, beat_pulse);
}

void move_stage_screen_sky(Sky& sky, int stage) {
    // These are the stars the play screen uses, so play goes on from wherever this slower flight
    // left them.
    if (stage != BARE_STAGE) move_spectral_stars(sky.spectral_stars, STAGE_SCREEN_SPECTRAL_SPEED);
}

void draw_stage_screen_sky(Surface& screen, const Sky& sky, int stage, double now, double beat_pulse) {
    if (stage == BARE_STAGE) {
        fill(screen, BLACK);
        return;
    }
    // The gradient goes first so that the stars lie on top of it.
    draw_gradient_background(screen, sky.backdrops);
    draw_spectral_stars(screen, sky.spectral_stars, now, beat_pulse);
}

}  // namespace astravex
