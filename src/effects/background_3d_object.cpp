/*
 * Moves and draws wireframe solids that float behind the scene, swelling and brightening with the
 * beat. Construction and reset draw a random place, depth, spin and size; update turns the solid
 * and, in gameplay, drifts it left and recycles it at the right. draw then picks the model,
 * rotates and projects its vertices, and joins them with lines. Positions are measured from the
 * canvas centre and scaled by depth only when drawn.
 */
#include "effects/background_3d_object.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <utility>

#include "core/constants.hpp"
#include "platform/draw.hpp"
#include "platform/random.hpp"

namespace astravex {

namespace {

constexpr double TWO_PI = 2 * std::numbers::pi;
constexpr double MAX_SPIN = 1;                                 // radians per second either way
constexpr double SPREAD_X = REF_WIDTH, SPREAD_Y = REF_HEIGHT;  // start anywhere within these either way
constexpr double INTRO_MIN_DEPTH = 768, INTRO_MAX_DEPTH = 1536;
constexpr double INTRO_MIN_SIZE = 20, INTRO_MAX_SIZE = 80;
constexpr double PLAY_MIN_SIZE = 10, PLAY_MAX_SIZE = 40;  // re-created solids are smaller and nearer
constexpr double DRIFT_SPEED = 100;                       // pixels per second, play mode only
constexpr double LEAVE_X = -REF_WIDTH - 100;
constexpr double REENTRY_SPREAD = 200;  // how far beyond the right edge it comes back
constexpr double PLAY_MIN_DEPTH = 384, PLAY_MAX_DEPTH = 768;
constexpr double FOCAL = 400;
constexpr double BEAT_SWELL = 0.3;
constexpr double TETRA_SCALE = 0.8;
constexpr double FADE_DEPTH = 1536;  // depth at which the brightness has lost FADE_RANGE
constexpr int FADE_RANGE = 200;
constexpr int MIN_BRIGHTNESS = 30;
constexpr int BEAT_BRIGHTNESS = 100;

struct Vertex {
    double x, y, z;
};
using Edge = std::pair<int, int>;

// Unit models: coordinates are multiplied by the projected half-edge.
constexpr std::array<Vertex, 8> CUBE_VERTICES{
    {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, -1}, {-1, 1, 1}, {1, -1, -1}, {1, -1, 1}, {1, 1, -1}, {1, 1, 1}}};
// The vertex order counts in binary, x as 4, y as 2 and z as 1, so an edge joins indices that
// differ in one bit. Reordering the vertices means rewriting these pairs.
constexpr std::array<Edge, 12> CUBE_EDGES{
    {{0, 1}, {0, 2}, {0, 4}, {1, 3}, {1, 5}, {2, 3}, {2, 6}, {3, 7}, {4, 5}, {4, 6}, {5, 7}, {6, 7}}};
constexpr std::array<Vertex, 6> DIAMOND_VERTICES{
    {{0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}}};
// Each pair of vertices except the three opposite ones: 0 and 2, 1 and 3, 4 and 5.
constexpr std::array<Edge, 12> DIAMOND_EDGES{
    {{0, 1}, {0, 3}, {0, 4}, {0, 5}, {1, 2}, {1, 4}, {1, 5}, {2, 3}, {2, 4}, {2, 5}, {3, 4}, {3, 5}}};
constexpr std::array<Vertex, 4> TETRA_VERTICES{{{TETRA_SCALE, TETRA_SCALE, TETRA_SCALE},
                                                {-TETRA_SCALE, -TETRA_SCALE, TETRA_SCALE},
                                                {-TETRA_SCALE, TETRA_SCALE, -TETRA_SCALE},
                                                {TETRA_SCALE, -TETRA_SCALE, -TETRA_SCALE}}};
constexpr std::array<Edge, 6> TETRA_EDGES{{{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}};

// Views into the constant tables above, which live as long as the program, so a Model can be
// returned by value without copying them.
struct Model {
    std::span<const Vertex> vertices;
    std::span<const Edge> edges;
};

// Any other name, a misspelt one included, yields the tetrahedron.
Model model_of(const std::string& obj_type) {
    if (obj_type == "cube") return {CUBE_VERTICES, CUBE_EDGES};
    if (obj_type == "diamond") return {DIAMOND_VERTICES, DIAMOND_EDGES};
    return {TETRA_VERTICES, TETRA_EDGES};
}

// About y, then x, then z, each step turning the result of the one before.
Vertex rotate(Vertex v, const std::array<double, 3>& angle) {
    const double cx = std::cos(angle[0]), sx = std::sin(angle[0]);
    const double cy = std::cos(angle[1]), sy = std::sin(angle[1]);
    const double cz = std::cos(angle[2]), sz = std::sin(angle[2]);
    v = {v.x * cy + v.z * sy, v.y, -v.x * sy + v.z * cy};
    v = {v.x, v.y * cx - v.z * sx, v.y * sx + v.z * cx};
    return {v.x * cz - v.y * sz, v.x * sz + v.y * cz, v.z};
}

bool strictly_inside(Vec2 p) { return p.x > 0 && p.x < REF_WIDTH && p.y > 0 && p.y < REF_HEIGHT; }

Color warm_white(double z, double beat_factor) {
    // At depth 768 the base is 255 - 100 = 155, giving (155, 124, 93) off the beat. At depth 384 a
    // full beat lifts 205 to 305, so red needs its clamp while green reaches 244 and blue 183.
    const int base = std::max(MIN_BRIGHTNESS, 255 - static_cast<int>(z / FADE_DEPTH * FADE_RANGE));
    const int i = base + static_cast<int>(BEAT_BRIGHTNESS * beat_factor);
    return {std::min(255, i), std::min(255, static_cast<int>(0.8 * i)),
            std::min(255, static_cast<int>(0.6 * i))};
}

}  // namespace

Background3DObject::Background3DObject(std::string obj_type_) : obj_type(std::move(obj_type_)) { reset(); }

void Background3DObject::reset(bool is_gameplay) {
    x = rand_real(-SPREAD_X, SPREAD_X);
    y = rand_real(-SPREAD_Y, SPREAD_Y);
    // Must stay above zero, because draw divides by the depth.
    z = rand_real(INTRO_MIN_DEPTH, INTRO_MAX_DEPTH);
    for (double& a : angle) a = rand_real(0, TWO_PI);
    for (double& s : rotation_speed) s = rand_real(-MAX_SPIN, MAX_SPIN);
    size = is_gameplay ? rand_real(PLAY_MIN_SIZE, PLAY_MAX_SIZE) : rand_real(INTRO_MIN_SIZE, INTRO_MAX_SIZE);
}

void Background3DObject::update(double dt, bool is_gameplay) {
    // The drift comes before projection, so nearer solids cross faster: about 104 canvas pixels a
    // second at depth 384, but 52 at 768.
    if (is_gameplay) x -= DRIFT_SPEED * dt;
    for (size_t i = 0; i < angle.size(); ++i) angle[i] += rotation_speed[i] * dt;
    if (is_gameplay && x < LEAVE_X) {
        // Resetting comes first because it scatters x, y and z over the wide starting ranges; the
        // next three lines then override them, keeping the new spin and the smaller size. Even at
        // the far depth of 768, x = 1024 projects to 533 + 512 = 1045, so the centre returns
        // beyond the right edge.
        reset(true);
        x = REF_WIDTH + rand_real(0, REENTRY_SPREAD);
        y = rand_real(-REF_HEIGHT / 2, REF_HEIGHT / 2);
        z = rand_real(PLAY_MIN_DEPTH, PLAY_MAX_DEPTH);
    }
}

void Background3DObject::draw(Surface& surface, double beat_factor) const {
    const double f = FOCAL / z;
    // Half the cube's edge in pixels: size 40 at depth 768 gives about 20.8, or 27.1 on a full
    // beat.
    const double e = f * size * (1 + BEAT_SWELL * beat_factor);
    const Model model = model_of(obj_type);
    // The rotated solid is placed at its projected centre without a second perspective
    // divide, so near and far corners keep the same scale.
    std::array<Vec2, CUBE_VERTICES.size()> points{};
    // The buffer has room for the cube's eight vertices, the most of the three models; a model
    // with more would need a larger one.
    for (size_t i = 0; i < model.vertices.size(); ++i) {
        const Vertex& m = model.vertices[i];
        const Vertex r = rotate({m.x * e, m.y * e, m.z * e}, angle);
        points[i] = {double(static_cast<int>(r.x + x * f + REF_WIDTH / 2)),
                     double(static_cast<int>(r.y + y * f + REF_HEIGHT / 2))};
    }
    const Color color = warm_white(z, beat_factor);
    // Two pixels wide at rest and five on a full beat.
    const int width = std::max(1, static_cast<int>(2 + 3 * beat_factor));
    // An edge reaching off the canvas is left out whole rather than clipped.
    for (const auto& [a, b] : model.edges)
        if (strictly_inside(points[a]) && strictly_inside(points[b]))
            line(surface, points[a], points[b], color, width);
}

}  // namespace astravex
