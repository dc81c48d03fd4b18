#pragma once
#include "core/color.hpp"
#include "platform/surface.hpp"

namespace astravex {

class Enemy;

// The enemy looks of stages 2 to 6, each centred on (cx, cy), `size` pixels across its
// main body, in the colour c (the kind's colour tinted by health), turned by the enemy's
// `rotation` in degrees.
using EnemyDrawer = void (*)(Surface& screen, double cx, double cy, int size, Color c, double rotation);

// Rotating solids (stages 2 and 3).
void draw_3d_tetrahedron(Surface& screen, double cx, double cy, int size, Color c, double rotation);
void draw_3d_cube(Surface& screen, double cx, double cy, int size, Color c, double rotation);
void draw_3d_octahedron(Surface& screen, double cx, double cy, int size, Color c, double rotation);
void draw_3d_pyramid_prism(Surface& screen, double cx, double cy, int size, Color c, double rotation);
void draw_3d_double_octahedron(Surface& screen, double cx, double cy, int size, Color c, double rotation);
void draw_3d_cube_tetrahedron(Surface& screen, double cx, double cy, int size, Color c, double rotation);

// Neon grid machines (stage 4).
void draw_tron_light_cycle(Surface& screen, double cx, double cy, int size, Color c, double rotation);
void draw_tron_recognizer(Surface& screen, double cx, double cy, int size, Color c, double rotation);
void draw_tron_disc(Surface& screen, double cx, double cy, int size, Color c, double rotation);

// Spiky nightmare forms (stage 5).
void draw_nightmare_fighter(Surface& screen, double cx, double cy, int size, Color c, double rotation);
void draw_nightmare_bomber(Surface& screen, double cx, double cy, int size, Color c, double rotation);
void draw_nightmare_elite(Surface& screen, double cx, double cy, int size, Color c, double rotation);
void draw_nightmare_ultimate(Surface& screen, double cx, double cy, int size, Color c, double rotation);

// Glowing cosmic entities (stage 6); the voidwalker entity and the nebula lord draw part
// of themselves at random every frame.
void draw_cosmic_entity(Surface& screen, double cx, double cy, int size, Color c, double rotation);
void draw_voidwalker_entity(Surface& screen, double cx, double cy, int size, Color c, double rotation);
void draw_starforge_entity(Surface& screen, double cx, double cy, int size, Color c, double rotation);
void draw_nebula_lord_entity(Surface& screen, double cx, double cy, int size, Color c, double rotation);
void draw_quantum_beast_entity(Surface& screen, double cx, double cy, int size, Color c, double rotation);

// The flat stage-1 shapes, drawn at the enemy's box at its own size and colours.
void draw_flat_shape(Surface& screen, const Enemy& enemy);

}  // namespace astravex
