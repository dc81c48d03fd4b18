/*
 * Draws the seven vector looks of the player's ship. Most of each look is a table of shapes in
 * fractions of the ship's box; a Frame turns those fractions into screen points, and draw_shapes
 * walks the table, picking the main or the accent colour for each entry. Parts that need
 * trigonometry, such as the wings of design 2 and the turning arms of design 5, are computed in
 * their own functions between two table passes. The functions share one signature, so
 * DESIGN_DRAWERS can select them by design number.
 */
#include "entities/ship_designs.hpp"

#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "platform/draw.hpp"

namespace astravex {
namespace {

// Every design is a list of outlined shapes whose points are fractions of the ship's box
// measured from its centre; one routine walks the list.
enum class Ink { Main, Accent };
enum class Kind {
    Outline,  // closed polygon through the points
    Segment,  // line between the two points
    Ring,     // circle around the one point, radius a fraction of the box height
    Disc,     // filled circle, likewise
    Oval,     // ellipse outline in the box: points are its top-left corner and size
    Box,      // rectangle outline, likewise
};

// The kind decides how many points are read: two for Segment, Oval and Box, one for Ring and Disc,
// and the whole list for Outline. draw_shape indexes them without checking, so an entry with too
// few reads past its end.
struct Shape {
    Kind kind;
    Ink ink;
    int width;  // outline width; unused by Disc
    std::vector<Vec2> points;
    // Read only for Ring and Disc; the default lets the other kinds leave it out.
    double radius = 0;
};

// Where a design's fractional points land on the screen.
struct Frame {
    double cx, cy;
    // Usually the box's width and height, so that fractions from -0.5 to 0.5 cover the box
    // exactly.
    double span_x, span_y;  // pixels per unit fraction
    // Subtracted from both coordinates: 0 suits tables measured from the centre, 0.5 suits those
    // on a grid running from 0 to 1.
    double origin = 0;      // the fraction that maps onto the centre
    bool whole_pixels = false;

    // Maps a position, not a length. In a 76 by 50 box centred on (100, 100), the point (0.45, 0)
    // lands at (134.2, 100), or at (134, 100) with whole_pixels set.
    Vec2 at(Vec2 p) const {
        Vec2 q{cx + (p.x - origin) * span_x, cy + (p.y - origin) * span_y};
        if (whole_pixels) q = {std::trunc(q.x), std::trunc(q.y)};
        return q;
    }
};

// Leaves origin at 0 and whole_pixels off, the setup for tables measured from the centre.
Frame box_frame(double cx, double cy, double w, double h) { return {cx, cy, w, h}; }

// Draws a single shape in the colour it is given; the choice of ink has already been made by
// draw_shapes.
void draw_shape(Surface& screen, const Frame& frame, const Shape& shape, Color color) {
    switch (shape.kind) {
        case Kind::Outline: {
            std::vector<Vec2> corners;
            for (Vec2 p : shape.points) corners.push_back(frame.at(p));
            polygon(screen, corners, color, shape.width);
            break;
        }
        case Kind::Segment:
            line(screen, frame.at(shape.points[0]), frame.at(shape.points[1]), color, shape.width);
            break;
        case Kind::Ring:
        case Kind::Disc: {
            // Circle centres and radii are whole pixels, truncated.
            const Vec2 c = frame.at(shape.points[0]);
            // Scaled by the height alone, so circles stay round in a box that is not square: 0.08
            // of a height of 50 gives 4 pixels.
            const int r = px(shape.radius * frame.span_y);
            if (shape.kind == Kind::Ring) {
                circle(screen, px(c.x), px(c.y), r, color, shape.width);
            } else {
                fill_circle(screen, px(c.x), px(c.y), r, color);
            }
            break;
        }
        case Kind::Oval:
        case Kind::Box: {
            const Vec2 corner = frame.at(shape.points[0]);
            // The second point is a size, so it is only scaled and does not go through at(), which
            // would add the centre to it. In a 76 by 50 box, (0.8, 0.16) becomes 60 by 8 pixels.
            const Rect box{px(corner.x), px(corner.y), px(shape.points[1].x * frame.span_x),
                           px(shape.points[1].y * frame.span_y)};
            if (shape.kind == Kind::Oval) {
                ellipse(screen, box, color, shape.width);
            } else {
                rect(screen, box, color, shape.width);
            }
            break;
        }
    }
}

void draw_shapes(Surface& screen, const Frame& frame, std::span<const Shape> shapes, Color main,
                 Color accent) {
    // Table order is drawing order, so a later entry covers an earlier one where they cross.
    for (const Shape& shape : shapes)
        draw_shape(screen, frame, shape, shape.ink == Ink::Main ? main : accent);
}

// The nose points along +x, and negative y is the upper side. The four exhaust lines end at -0.52,
// slightly outside the box's left edge at -0.5, so the drawing is a little wider than the ship's
// box.
const std::vector<Shape> HEXAGON{
    {Kind::Outline,
     Ink::Main,
     3,
     {{0.45, 0}, {0.15, -0.18}, {-0.25, -0.18}, {-0.45, 0}, {-0.25, 0.18}, {0.15, 0.18}}},
    {Kind::Outline,
     Ink::Main,
     2,
     {{0.25, 0}, {0, -0.12}, {-0.15, -0.12}, {-0.25, 0}, {-0.15, 0.12}, {0, 0.12}}},
    {Kind::Ring, Ink::Accent, 2, {{0.05, 0}}, 0.08},
    {Kind::Outline, Ink::Main, 2, {{-0.35, -0.22}, {-0.15, -0.35}, {0.05, -0.35}, {-0.05, -0.2}}},
    {Kind::Outline, Ink::Main, 2, {{-0.35, 0.22}, {-0.15, 0.35}, {0.05, 0.35}, {-0.05, 0.2}}},
    {Kind::Outline, Ink::Main, 2, {{0.45, 0}, {0.25, -0.12}, {0.25, 0.12}}},
    {Kind::Segment, Ink::Accent, 2, {{-0.45, -0.12}, {-0.52, -0.12}}},
    {Kind::Segment, Ink::Accent, 2, {{-0.45, -0.04}, {-0.52, -0.04}}},
    {Kind::Segment, Ink::Accent, 2, {{-0.45, 0.04}, {-0.52, 0.04}}},
    {Kind::Segment, Ink::Accent, 2, {{-0.45, 0.12}, {-0.52, 0.12}}},
};

// Apart from the shapes on the centre line, entries come in pairs that differ only in the sign of
// y; change both or the ship turns lopsided.
const std::vector<Shape> ARROW{
    {Kind::Outline, Ink::Main, 3, {{0.5, 0}, {-0.3, -0.35}, {-0.5, 0}, {-0.3, 0.35}}},
    {Kind::Outline, Ink::Accent, 2, {{0.3, 0}, {-0.1, -0.2}, {-0.3, 0}, {-0.1, 0.2}}},
    {Kind::Ring, Ink::Accent, 2, {{0.15, 0}}, 0.1},
    {Kind::Segment, Ink::Main, 3, {{-0.3, -0.35}, {-0.4, -0.4}}},
    {Kind::Segment, Ink::Main, 3, {{-0.3, 0.35}, {-0.4, 0.4}}},
    {Kind::Ring, Ink::Accent, 2, {{-0.45, -0.12}}, 0.05},
    {Kind::Ring, Ink::Accent, 2, {{-0.45, 0}}, 0.05},
    {Kind::Ring, Ink::Accent, 2, {{-0.45, 0.12}}, 0.05},
};

const std::vector<Shape> XWING_BODY{
    {Kind::Box, Ink::Main, 3, {{-0.4, -0.08}, {0.8, 0.16}}},
    {Kind::Outline, Ink::Main, 3, {{0.4, 0}, {0.25, -0.08}, {0.25, 0.08}}},
};
const std::vector<Shape> XWING_COCKPIT{
    {Kind::Ring, Ink::Accent, 2, {{0.1, 0}}, 0.1},
};

// The two short lines at the end start on the rear corners of the first outline, so moving those
// corners means moving the lines too.
const std::vector<Shape> STEALTH{
    {Kind::Outline,
     Ink::Main,
     3,
     {{0.45, 0}, {0.15, -0.25}, {-0.35, -0.3}, {-0.5, 0}, {-0.35, 0.3}, {0.15, 0.25}}},
    {Kind::Outline, Ink::Accent, 2, {{0.25, 0}, {0, -0.15}, {-0.2, 0}, {0, 0.15}}},
    {Kind::Outline, Ink::Accent, 2, {{0.2, -0.05}, {0.1, -0.08}, {0.1, 0.08}, {0.2, 0.05}}},
    {Kind::Segment, Ink::Accent, 3, {{-0.35, -0.3}, {-0.45, -0.35}}},
    {Kind::Segment, Ink::Accent, 3, {{-0.35, 0.3}, {-0.45, 0.35}}},
};

// The oval starts at y -0.08 and is 0.16 high, which centres it on the hull's axis; a change to
// its height needs half that change in the corner. The discs sit near the rear tips of the two
// side pods and carry a width of 0 because a filled circle ignores it.
const std::vector<Shape> VIPER{
    {Kind::Outline, Ink::Main, 3, {{0.5, 0}, {-0.3, -0.1}, {-0.5, 0}, {-0.3, 0.1}}},
    {Kind::Outline, Ink::Main, 3, {{0.1, -0.2}, {-0.4, -0.3}, {-0.5, -0.25}, {-0.4, -0.15}}},
    {Kind::Disc, Ink::Accent, 0, {{-0.48, -0.25}}, 0.06},
    {Kind::Outline, Ink::Main, 3, {{0.1, 0.2}, {-0.4, 0.3}, {-0.5, 0.25}, {-0.4, 0.15}}},
    {Kind::Disc, Ink::Accent, 0, {{-0.48, 0.25}}, 0.06},
    {Kind::Oval, Ink::Accent, 2, {{0.05, -0.08}, {0.2, 0.16}}},
    {Kind::Segment, Ink::Accent, 3, {{0.3, 0}, {0.5, 0}}},
};

// Drawn before the arms, whose lines start at the centre and so run across both rings.
const std::vector<Shape> STARFURY_HUB{
    {Kind::Ring, Ink::Main, 3, {{0, 0}}, 0.12},
    {Kind::Ring, Ink::Accent, 2, {{0, 0}}, 0.06},
};
// Drawn after the arms, so the nose line stays on top whenever an arm sweeps past it.
const std::vector<Shape> STARFURY_NOSE{
    {Kind::Segment, Ink::Accent, 4, {{0.15, 0}, {0.5, 0}}},
};

// Drawn on a unit grid whose centre (0.5, 0.5) sits on the ship's centre, stretched
// 1.2 x 1.8 over the box; the fins are deliberately not mirror images.
const std::vector<Shape> NEON{
    {Kind::Outline,
     Ink::Main,
     3,
     {{0.12, 0.53},
      {0.24, 0.62},
      {0.44, 0.62},
      {0.6, 0.67},
      {0.9, 0.5},
      {0.6, 0.33},
      {0.44, 0.38},
      {0.24, 0.38},
      {0.12, 0.47}}},
    {Kind::Outline, Ink::Main, 3, {{0.3, 0.38}, {0.38, 0.22}, {0.52, 0.22}, {0.44, 0.38}}},
    {Kind::Outline, Ink::Main, 3, {{0.3, 0.62}, {0.44, 0.78}, {0.52, 0.78}, {0.38, 0.62}}},
    {Kind::Outline,
     Ink::Main,
     2,
     {{0.22, 0.5}, {0.34, 0.58}, {0.56, 0.58}, {0.72, 0.5}, {0.56, 0.42}, {0.34, 0.42}}},
    {Kind::Ring, Ink::Accent, 3, {{0.72, 0.5}}, 0.045},
    {Kind::Segment, Ink::Accent, 3, {{0.1, 0.48}, {0.18, 0.48}}},
    {Kind::Segment, Ink::Accent, 3, {{0.08, 0.5}, {0.18, 0.5}}},
    {Kind::Segment, Ink::Accent, 3, {{0.1, 0.52}, {0.18, 0.52}}},
    {Kind::Segment, Ink::Main, 2, {{0.8, 0.465}, {0.89, 0.5}}},
    {Kind::Segment, Ink::Main, 2, {{0.8, 0.535}, {0.89, 0.5}}},
};
// With the stretch, the nose at 0.9 lies (0.9 - 0.5) × 1.2 = 0.48 of the width right of the
// centre, and a fin tip at 0.78 lies 0.28 × 1.8 = 0.504 of the height below it, just over the
// box's edge. Radii grow with the vertical stretch as well: 0.045 becomes 0.081 of the height.
constexpr double NEON_STRETCH_X = 1.2;
constexpr double NEON_STRETCH_Y = 1.8;

constexpr double DEG = std::numbers::pi / 180.0;

// In degrees, with y growing downward, so 35 points to the lower right. The four values mirror
// each other across both axes, which keeps the wings symmetric.
constexpr double XWING_WING_ANGLES[] = {35, 145, 215, 325};
// The wings spread from a point behind the ship's centre, not from the centre itself.
constexpr double XWING_WING_ROOT_X = -0.15;
constexpr double XWING_WING_INNER = 0.1;
constexpr double XWING_WING_OUTER = 0.25;
constexpr int XWING_WING_WIDTH = 4;
constexpr double XWING_TIP_RADIUS = 0.06;
constexpr int XWING_TIP_WIDTH = 2;

constexpr double STARFURY_SPIN_MS = 50;     // one spin unit per 50 ms, wrapping at 360
constexpr double STARFURY_SPIN_RATE = 0.2;  // degrees of arm turn per spin unit
constexpr int STARFURY_ARMS = 4;
constexpr double STARFURY_ARM_LENGTH = 0.35;
constexpr int STARFURY_ARM_WIDTH = 3;
constexpr double STARFURY_POD_RADIUS = 0.08;
constexpr int STARFURY_POD_WIDTH = 2;
constexpr int STARFURY_POD_CORNERS = 6;

}  // namespace

// The time parameter has no name because this look does not move; it is there to fit the signature
// shared by the drawer table.
void draw_design_0_hexagon(Surface& screen, double cx, double cy, double w, double h, Color main,
                           Color accent, uint64_t) {
    draw_shapes(screen, box_frame(cx, cy, w, h), HEXAGON, main, accent);
}

void draw_design_1_arrow(Surface& screen, double cx, double cy, double w, double h, Color main, Color accent,
                         uint64_t) {
    draw_shapes(screen, box_frame(cx, cy, w, h), ARROW, main, accent);
}

// Draws the body, then the wings with their tip rings, then the cockpit, so the cockpit ring lies
// over the wing lines.
void draw_design_2_xwing(Surface& screen, double cx, double cy, double w, double h, Color main, Color accent,
                         uint64_t) {
    const Frame frame = box_frame(cx, cy, w, h);
    draw_shapes(screen, frame, XWING_BODY, main, accent);
    const double root_x = cx + XWING_WING_ROOT_X * w;
    for (double degrees : XWING_WING_ANGLES) {
        const double c = std::cos(degrees * DEG), s = std::sin(degrees * DEG);
        // The wing starts a short way out from the root, which leaves a gap in the middle: in a 76
        // by 50 box the 35 degree wing begins about 6 pixels right of the root and 3 below.
        const Vec2 inner{root_x + XWING_WING_INNER * w * c, cy + XWING_WING_INNER * h * s};
        // The wing tips reach out by the box width on both axes, so they splay wider than the hull.
        const Vec2 outer{root_x + XWING_WING_OUTER * w * c, cy + XWING_WING_OUTER * w * s};
        line(screen, inner, outer, main, XWING_WING_WIDTH);
        circle(screen, px(outer.x), px(outer.y), px(XWING_TIP_RADIUS * h), accent, XWING_TIP_WIDTH);
    }
    draw_shapes(screen, frame, XWING_COCKPIT, main, accent);
}

void draw_design_3_stealth(Surface& screen, double cx, double cy, double w, double h, Color main,
                           Color accent, uint64_t) {
    draw_shapes(screen, box_frame(cx, cy, w, h), STEALTH, main, accent);
}

void draw_design_4_viper(Surface& screen, double cx, double cy, double w, double h, Color main, Color accent,
                         uint64_t) {
    draw_shapes(screen, box_frame(cx, cy, w, h), VIPER, main, accent);
}

// Draws the hub, then four arms a quarter turn apart with a pod at each end, then the fixed nose.
// Only the arms and pods depend on now_ms.
void draw_design_5_starfury(Surface& screen, double cx, double cy, double w, double h, Color main,
                            Color accent, uint64_t now_ms) {
    const Frame frame = box_frame(cx, cy, w, h);
    draw_shapes(screen, frame, STARFURY_HUB, main, accent);
    const double spin = std::fmod(static_cast<double>(now_ms) / STARFURY_SPIN_MS, 360.0);
    for (int i = 0; i < STARFURY_ARMS; ++i) {
        const double angle = (90.0 * i + STARFURY_SPIN_RATE * spin) * DEG;
        // Width and height scale the two axes separately, so the arm ends travel along an ellipse
        // in a box that is not square and the arms change length as they turn.
        const Vec2 end{cx + STARFURY_ARM_LENGTH * w * std::cos(angle),
                       cy + STARFURY_ARM_LENGTH * h * std::sin(angle)};
        line(screen, {cx, cy}, end, main, STARFURY_ARM_WIDTH);
        std::vector<Vec2> pod;
        for (int j = 0; j < STARFURY_POD_CORNERS; ++j) {
            // The angle is already in radians, so only the 60 degree corner step is multiplied by
            // DEG. Starting from the arm's own angle makes the pod turn with it, its first corner
            // pointing outward.
            const double corner = angle + 360.0 / STARFURY_POD_CORNERS * j * DEG;
            pod.push_back({end.x + STARFURY_POD_RADIUS * w * std::cos(corner),
                           end.y + STARFURY_POD_RADIUS * h * std::sin(corner)});
        }
        polygon(screen, pod, accent, STARFURY_POD_WIDTH);
    }
    draw_shapes(screen, frame, STARFURY_NOSE, main, accent);
}

void draw_design_6_neon(Surface& screen, double cx, double cy, double w, double h, Color main, Color accent,
                        uint64_t) {
    // The fields are given by position: centre, the two stretched spans, origin 0.5 for the unit
    // grid, and whole_pixels on. Leaving out the 0.5 would shift the ship right and down by half a
    // span.
    const Frame grid{cx, cy, NEON_STRETCH_X * w, NEON_STRETCH_Y * h, 0.5, true};
    draw_shapes(screen, grid, NEON, main, accent);
}

// The position in this table is the design number that the player stores, so the order must match
// DESIGN_NAMES in player.cpp. The static_assert in player_draw.cpp compares only the count, so two
// swapped entries would compile and show a ship under the wrong name.
const std::array<DesignDrawer, 7> DESIGN_DRAWERS{
    draw_design_0_hexagon, draw_design_1_arrow,    draw_design_2_xwing, draw_design_3_stealth,
    draw_design_4_viper,   draw_design_5_starfury, draw_design_6_neon,
};

}  // namespace astravex
