/*
 * Turns small constant models into spinning solids on a flat screen. A solid lists bodies, and a
 * body pairs vertices with faces, a scale and two colour rules; each public function hands one
 * solid to the shared routine. That routine scales, shifts and turns every vertex, drops the
 * depth, then fills and outlines the faces in order. The bodies of a solid share its spin, so
 * composite parts stay locked together. Nothing is kept between calls: the pose depends on
 * `rotation` alone.
 */
#include <array>
#include <cmath>
#include <span>

#include "core/constants.hpp"
#include "entities/enemy_look_kit.hpp"
#include "entities/enemy_looks.hpp"

namespace astravex {
namespace {

using namespace enemy_look;

// The rotating solids are wire-frame models: vertex lists and faces walked by one
// routine. Faces are painted in list order with no depth sort and no back-face removal;
// the overlap that gives is part of their look.
struct Vec3 {
    // Added to the screen centre without a sign change, so +y in the model is +y on the screen
    // before turning.
    double x, y, z;
};
struct Face {
    // Either 3 or 4. A triangle leaves the fourth index at 0, and it must not be read.
    int count;
    std::array<int, 4> v;
};
// A colour derived from the health colour c.
struct Tone {
    // `n` counts for Plus only; the other rules ignore it.
    enum Op { Plus, Half, ThreeQuarters, White } op;
    int n = 0;
    // Plus 60 on {0, 100, 255} gives {60, 160, 255}: a full channel can't rise, so the outline
    // stands out through the others.
    Color of(Color c) const {
        switch (op) {
            case Plus:
                return brighten(c, n);
            case Half:
                return halve(c);
            case ThreeQuarters:
                return three_quarters(c);
            case White:
                return WHITE;
        }
        return c;
    }
};
struct Body {
    // The spans don't own their data, so they must point at arrays that outlive the body, as the
    // constants here do.
    std::span<const Vec3> vertices;
    std::span<const Face> faces;
    double scale;    // model units to pixels, as a share of the size
    double shift_y;  // added in model space before turning, as a share of the size
    Tone fill, outline;
    int outline_width;
};
struct Solid {
    std::span<const Body> bodies;  // painted completely one after another
    double spin_x, spin_y;         // degrees about each axis per degree of rotation
    // Turns about two axes don't commute, so swapping the order gives another pose from the same
    // angles.
    bool horizontal_first;         // which axis turns first
};

// Must be at least the longest vertex list, since the drawing routine fills a fixed array of this
// size without checking.
constexpr int MAX_VERTICES = 8;

// The tip comes first and the three base corners follow. SPIKE keeps this order, which lets it
// share TETRA_FACES.
constexpr std::array<Vec3, 4> TETRA{{{0, 1, 0}, {-1, -0.5, -1}, {1, -0.5, -1}, {0, -0.5, 1}}};
constexpr std::array<Face, 4> TETRA_FACES{{{3, {0, 1, 2}}, {3, {0, 2, 3}}, {3, {0, 3, 1}}, {3, {1, 2, 3}}}};

// Corners 0 to 3 go round the z = -1 side and 4 to 7 repeat them at z = 1, so i and i + 4 are
// joined by an edge.
constexpr std::array<Vec3, 8> CUBE{
    {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}};
// The same six sides as BOX_FACES in another order. As later faces cover earlier ones, exchanging
// the two lists would change the picture.
constexpr std::array<Face, 6> CUBE_FACES{{{4, {0, 1, 2, 3}},
                                          {4, {4, 5, 6, 7}},
                                          {4, {0, 1, 5, 4}},
                                          {4, {2, 3, 7, 6}},
                                          {4, {0, 3, 7, 4}},
                                          {4, {1, 2, 6, 5}}}};
// The composite solids walk their boxes around the sides in order.
constexpr std::array<Face, 6> BOX_FACES{{{4, {0, 1, 2, 3}},
                                         {4, {4, 5, 6, 7}},
                                         {4, {0, 1, 5, 4}},
                                         {4, {1, 2, 6, 5}},
                                         {4, {2, 3, 7, 6}},
                                         {4, {3, 0, 4, 7}}}};

// Opposite tips are neighbours in the list: 0 and 1 on y, 2 and 3 on x, 4 and 5 on z. SMALL_OCTA
// follows the same order at half the reach and uses the same faces.
constexpr std::array<Vec3, 6> OCTA{{{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}}};
constexpr std::array<Vec3, 6> SMALL_OCTA{
    {{0, 0.5, 0}, {0, -0.5, 0}, {0.5, 0, 0}, {-0.5, 0, 0}, {0, 0, 0.5}, {0, 0, -0.5}}};
constexpr std::array<Face, 8> OCTA_FACES{{{3, {0, 2, 4}},
                                          {3, {0, 4, 3}},
                                          {3, {0, 3, 5}},
                                          {3, {0, 5, 2}},
                                          {3, {1, 2, 5}},
                                          {3, {1, 5, 3}},
                                          {3, {1, 3, 4}},
                                          {3, {1, 4, 2}}}};

constexpr std::array<Vec3, 5> PYRAMID{
    {{0, -0.8, 0}, {-0.6, 0, -0.6}, {0.6, 0, -0.6}, {0.6, 0, 0.6}, {-0.6, 0, 0.6}}};
// Four sides and no base: the open bottom lies at y = 0, where the narrower prism begins.
constexpr std::array<Face, 4> PYRAMID_FACES{{{3, {0, 1, 2}}, {3, {0, 2, 3}}, {3, {0, 3, 4}}, {3, {0, 4, 1}}}};
constexpr std::array<Vec3, 8> PRISM{{{-0.4, 0, -0.4},
                                     {0.4, 0, -0.4},
                                     {0.4, 0, 0.4},
                                     {-0.4, 0, 0.4},
                                     {-0.4, 0.8, -0.4},
                                     {0.4, 0.8, -0.4},
                                     {0.4, 0.8, 0.4},
                                     {-0.4, 0.8, 0.4}}};
constexpr std::array<Vec3, 8> SMALL_CUBE{{{-0.6, -0.6, -0.6},
                                          {0.6, -0.6, -0.6},
                                          {0.6, 0.6, -0.6},
                                          {-0.6, 0.6, -0.6},
                                          {-0.6, -0.6, 0.6},
                                          {0.6, -0.6, 0.6},
                                          {0.6, 0.6, 0.6},
                                          {-0.6, 0.6, 0.6}}};
// A spike standing on the cube's +z face.
constexpr std::array<Vec3, 4> SPIKE{{{0, 0, 1.2}, {-0.4, -0.4, 0.6}, {0.4, -0.4, 0.6}, {0, 0.4, 0.6}}};

constexpr Tone plus(int n) { return {Tone::Plus, n}; }
// Adding 0 leaves a colour with channels from 0 to 255 as it is.
constexpr Tone SAME{Tone::Plus, 0};

// At size 112 one model unit is 112 * 0.7 = 78.4 pixels, which is the distance of the tip from the
// centre.
constexpr std::array<Body, 1> TETRAHEDRON_BODY{{{TETRA, TETRA_FACES, 0.7, 0, SAME, plus(50), 2}}};
// Scale 0.5 makes the cube's edge, two units long, exactly `size` pixels.
constexpr std::array<Body, 1> CUBE_BODY{{{CUBE, CUBE_FACES, 0.5, 0, SAME, plus(60), 2}}};
constexpr std::array<Body, 1> OCTAHEDRON_BODY{{{OCTA, OCTA_FACES, 0.6, 0, SAME, plus(80), 2}}};
// Both parts need the same scale to keep meeting at y = 0.
constexpr std::array<Body, 2> PYRAMID_PRISM_BODIES{{
    {PYRAMID, PYRAMID_FACES, 0.7, 0, SAME, plus(60), 2},
    {PRISM, BOX_FACES, 0.7, 0, {Tone::Half}, SAME, 2},
}};
// The small octahedron hangs below the big one in model space, so it orbits with the spin.
constexpr std::array<Body, 2> DOUBLE_OCTAHEDRON_BODIES{{
    {OCTA, OCTA_FACES, 0.8, 0, SAME, plus(50), 2},
    {SMALL_OCTA, OCTA_FACES, 0.5, 0.3, plus(80), {Tone::White}, 1},
}};
// The equal scales hold the spike's base on the cube's z = 0.6 face. The spike is painted second,
// so it shows even when turned behind the cube.
constexpr std::array<Body, 2> CUBE_TETRAHEDRON_BODIES{{
    {SMALL_CUBE, BOX_FACES, 0.6, 0, {Tone::ThreeQuarters}, SAME, 2},
    {SPIKE, TETRA_FACES, 0.6, 0, plus(100), {Tone::White}, 2},
}};

// The tetrahedron alone tips about the horizontal axis before it turns.
constexpr Solid TETRAHEDRON{TETRAHEDRON_BODY, 1.0, 1.3, true};
// At rotation 90 the cube has turned 108 degrees about y and then 90 about x. The unequal rates
// keep it from repeating with every full turn of `rotation`.
constexpr Solid CUBE_SOLID{CUBE_BODY, 1.0, 1.2, false};
constexpr Solid OCTAHEDRON{OCTAHEDRON_BODY, 0.8, 1.5, false};
constexpr Solid PYRAMID_PRISM{PYRAMID_PRISM_BODIES, 1.2, 0.9, false};
constexpr Solid DOUBLE_OCTAHEDRON{DOUBLE_OCTAHEDRON_BODIES, 1.8, 1.3, false};
constexpr Solid CUBE_TETRAHEDRON{CUBE_TETRAHEDRON_BODIES, 0.7, 1.1, false};

// Turns about the y axis by radians, leaving y alone: a quarter turn takes (1, 0, 0) to (0, 0,
// -1).
Vec3 turn_vertical(Vec3 p, double ry) {
    return {p.x * std::cos(ry) + p.z * std::sin(ry), p.y, -p.x * std::sin(ry) + p.z * std::cos(ry)};
}
// Turns about the x axis by radians, leaving x alone: a quarter turn takes (0, 1, 0) to (0, 0, 1).
Vec3 turn_horizontal(Vec3 p, double rx) {
    return {p.x, p.y * std::cos(rx) - p.z * std::sin(rx), p.y * std::sin(rx) + p.z * std::cos(rx)};
}

void draw_body(Surface& screen, const Body& body, const Solid& solid, double cx, double cy, int size, Color c,
               double rotation) {
    const double rx = solid.spin_x * rotation * DEG;
    const double ry = solid.spin_y * rotation * DEG;
    const double scale = size * body.scale;
    // Vertices are projected once and then looked up by index, so faces that share a corner get
    // the very same point and their edges meet.
    std::array<Vec2, MAX_VERTICES> screen_points{};
    for (size_t i = 0; i < body.vertices.size(); ++i) {
        const Vec3 v = body.vertices[i];
        // The shift uses the plain size, not the body's scale. For the small octahedron at size 84
        // it is 25.2 pixels, while its tips reach 21 pixels from its own centre. That puts it
        // inside the big one's 67.2 pixel reach, so it is visible only because it is painted
        // later.
        Vec3 p{v.x * scale, v.y * scale + size * body.shift_y, v.z * scale};
        p = solid.horizontal_first ? turn_vertical(turn_horizontal(p, rx), ry)
                                   : turn_horizontal(turn_vertical(p, ry), rx);
        screen_points[i] = {cx + p.x, cy + p.y};  // seen straight on: depth is dropped
    }
    // Worked out once per body, as the faces carry no colours of their own.
    const Color fill_color = body.fill.of(c);
    const Color outline_color = body.outline.of(c);
    for (const Face& face : body.faces) {
        std::array<Vec2, 4> corners{};
        for (int k = 0; k < face.count; ++k)
            corners[static_cast<size_t>(k)] =
                screen_points[static_cast<size_t>(face.v[static_cast<size_t>(k)])];
        // Passes just the corners in use; with all four, a triangle would gain a stray corner at
        // (0, 0).
        const std::span<const Vec2> outline(corners.data(), static_cast<size_t>(face.count));
        // Fill comes before outline so that a face doesn't cover its own edge. The fill of a later
        // face may still cover edges drawn earlier.
        fill_polygon(screen, outline, fill_color);
        polygon(screen, outline, outline_color, body.outline_width);
    }
}

void draw_solid(Surface& screen, const Solid& solid, double cx, double cy, int size, Color c,
                double rotation) {
    // The list order decides which part ends up in front.
    for (const Body& body : solid.bodies) draw_body(screen, body, solid, cx, cy, size, c, rotation);
}

}  // namespace

// This and the functions after it tie one model to the EnemyDrawer signature, which has no
// parameter for a solid, so that a plain function pointer can select it.
void draw_3d_tetrahedron(Surface& screen, double cx, double cy, int size, Color c, double rotation) {
    draw_solid(screen, TETRAHEDRON, cx, cy, size, c, rotation);
}
void draw_3d_cube(Surface& screen, double cx, double cy, int size, Color c, double rotation) {
    draw_solid(screen, CUBE_SOLID, cx, cy, size, c, rotation);
}
void draw_3d_octahedron(Surface& screen, double cx, double cy, int size, Color c, double rotation) {
    draw_solid(screen, OCTAHEDRON, cx, cy, size, c, rotation);
}
void draw_3d_pyramid_prism(Surface& screen, double cx, double cy, int size, Color c, double rotation) {
    draw_solid(screen, PYRAMID_PRISM, cx, cy, size, c, rotation);
}
void draw_3d_double_octahedron(Surface& screen, double cx, double cy, int size, Color c, double rotation) {
    draw_solid(screen, DOUBLE_OCTAHEDRON, cx, cy, size, c, rotation);
}
void draw_3d_cube_tetrahedron(Surface& screen, double cx, double cy, int size, Color c, double rotation) {
    draw_solid(screen, CUBE_TETRAHEDRON, cx, cy, size, c, rotation);
}

}  // namespace astravex
