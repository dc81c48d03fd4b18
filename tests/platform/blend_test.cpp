/*
 * Checks pixel blending by comparing painted surfaces with colours worked out independently of the
 * drawing code. The hand-made tables paint one small patch on a uniform ground, read a pixel
 * inside it within a tolerance of one step, and read a pixel outside it exactly. The two sweeps
 * instead build varied grounds, clone them for each combination of settings and demand equality at
 * each pixel, so that a grouped path and a single-pixel path cannot drift apart even by rounding.
 * A last test counts painted pixels to check where a blit is cut off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "platform/blit.hpp"
#include "platform/draw.hpp"
#include "platform/pen.hpp"

namespace astravex {
namespace {

// Channels within one step of the expected value: the blends round to nearest.
void expect_near(Color got, Color want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 1) << what;
    EXPECT_NEAR(got.g, want.g, 1) << what;
    EXPECT_NEAR(got.b, want.b, 1) << what;
    EXPECT_NEAR(got.a, want.a, 1) << what;
}

// The default 4 by 4 size leaves a one-pixel border around a 2 by 2 patch placed at (1, 1), which
// is what the tables use to detect painting outside the patch.
Surface filled(Color c, int w = 4, int h = 4) {
    Surface s(w, h);
    fill(s, c);
    return s;
}

TEST(ShapeBlend, NormalAndAddArithmetic) {
    struct Case {
        const char* what;
        Color dst, ink;
        Blend blend;
        Color want;
    };
    // The wanted values are rounded by hand. For "over half-transparent" the destination keeps a
    // weight of 128 * 127 / 255, about 64, so the resulting alpha is 128 + 64 = 192. Red is then
    // 255 * 128 / 192 = 170 and blue 255 * 64 / 192 = 85. The colours are divided by the resulting
    // alpha because surfaces hold them unmultiplied.
    const Case cases[] = {
        {"opaque overwrites", {10, 20, 30, 255}, {200, 100, 0, 255}, Blend::Normal, {200, 100, 0, 255}},
        {"opaque overwrites transparent",
         {0, 0, 0, 0},
         {200, 100, 0, 255},
         Blend::Normal,
         {200, 100, 0, 255}},
        {"over opaque", {0, 0, 255, 255}, {255, 0, 0, 128}, Blend::Normal, {128, 0, 127, 255}},
        {"over transparent keeps colour and alpha",
         {0, 0, 0, 0},
         {255, 100, 0, 128},
         Blend::Normal,
         {255, 100, 0, 128}},
        {"over half-transparent", {0, 0, 255, 128}, {255, 0, 0, 128}, Blend::Normal, {170, 0, 85, 192}},
        {"transparent ink changes nothing",
         {1, 2, 3, 255},
         {255, 255, 255, 0},
         Blend::Normal,
         {1, 2, 3, 255}},
        {"add clips at 255", {200, 100, 50, 255}, {100, 200, 10, 255}, Blend::Add, {255, 255, 60, 255}},
        {"add weights by alpha, keeps dst alpha",
         {10, 10, 10, 77},
         {200, 100, 0, 128},
         Blend::Add,
         {110, 60, 10, 77}},
    };
    for (const Case& c : cases) {
        Surface s = filled(c.dst);
        fill_rect(s, {1, 1, 2, 2}, c.ink, c.blend);
        // The rectangle covers columns and rows 1 to 2, so (1, 2) is one of its corners and (0, 0)
        // lies just outside.
        expect_near(s.get_at(1, 2), c.want, c.what);
        EXPECT_EQ(s.get_at(0, 0), c.dst) << c.what << ": outside the rectangle";
    }
}

// Spans blend four opaque pixels at a time and everything else one by one; each pixel
// must come out as the one-pixel formulas give it, whichever way it went.
TEST(ShapeBlend, WideSpansMatchThePlainFormulasPixelByPixel) {
    constexpr int W = 39, H = 3;  // odd width: groups of four and a tail
    Surface dst(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Mostly opaque ground, every seventh pixel translucent, one row transparent.
            const int alpha = y == 2 ? 0 : (x % 7 == 6 ? 90 + x : 255);
            // Blue falls by 6 per column and ends at 255 - 228 = 27 in column 38, so it needs no
            // wrap; the other two channels do.
            dst.set_at(x, y, Color((x * 37) % 256, (x * 11 + y * 50) % 256, 255 - 6 * x, alpha));
        }
    // Alphas 0 and 255 are left out here because the table above covers them. 1 and 254 are the
    // nearest values that still need real blending.
    for (const Blend blend : {Blend::Normal, Blend::Add})
        for (const int alpha : {1, 77, 128, 200, 254})
            for (const Color ink :
                 {Color(255, 0, 40, alpha), Color(3, 250, 128, alpha), Color(255, 255, 255, alpha)}) {
                // A fresh clone per combination keeps the results from piling up, and leaves dst
                // as the untouched input for the expected value.
                Surface out = dst.clone();
                fill_rect(out, {0, 0, W, H}, ink, blend);
                const auto a = static_cast<uint32_t>(alpha);
                // The ink is weighted by alpha once, without dividing yet. The products reach at
                // most 255 * 254 = 64770, and rounding happens in one place, inside the formulas
                // below.
                const uint32_t r = ink.r * a, g = ink.g * a, b = ink.b * a;
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x) {
                        const uint32_t d = dst.row(y)[x];
                        uint32_t want = detail::over_pixel(d, r, g, b, a, pack(ink));
                        if (blend == Blend::Add) {
                            // Add leaves the destination's alpha byte alone and sums the three
                            // colour bytes. Each sum is clipped before it is shifted back, since
                            // 200 + 100 = 300 would otherwise carry into the neighbouring channel.
                            want = d & 0xFF000000u;
                            for (const auto& [shift, weighted] : {std::pair{16, r}, {8, g}, {0, b}})
                                want |=
                                    std::min<uint32_t>(((d >> shift) & 0xFF) + detail::div255(weighted), 255)
                                    << shift;
                        }
                        // Packed values are compared without tolerance: a difference of one step
                        // between the grouped and the single path would show as a seam in a flat
                        // area.
                        ASSERT_EQ(out.row(y)[x], want) << (blend == Blend::Add ? "add" : "over") << " alpha "
                                                       << alpha << " at " << x << "," << y;
                    }
            }
}

TEST(Blit, ModesArithmetic) {
    struct Case {
        const char* what;
        Color dst, src;
        int opacity;
        BlitMode mode;
        Color want;
    };
    // Opacity scales the source's alpha before the mode is applied. In "pixel alpha times opacity"
    // 128 * 128 / 255 gives 64, and white at 64 over black gives 64 per channel. Multiply scales
    // channel by channel: 200 * 128 / 255 is about 100.
    const Case cases[] = {
        {"alpha, opaque", {0, 0, 255, 255}, {255, 0, 0, 255}, 255, BlitMode::Alpha, {255, 0, 0, 255}},
        {"alpha, opacity halves",
         {0, 0, 255, 255},
         {255, 0, 0, 255},
         128,
         BlitMode::Alpha,
         {128, 0, 127, 255}},
        {"alpha, pixel alpha times opacity",
         {0, 0, 0, 255},
         {255, 255, 255, 128},
         128,
         BlitMode::Alpha,
         {64, 64, 64, 255}},
        {"alpha, onto transparent", {0, 0, 0, 0}, {40, 50, 60, 200}, 255, BlitMode::Alpha, {40, 50, 60, 200}},
        {"alpha, invisible source", {9, 9, 9, 255}, {255, 255, 255, 0}, 255, BlitMode::Alpha, {9, 9, 9, 255}},
        {"add clips", {200, 100, 0, 255}, {100, 100, 100, 255}, 255, BlitMode::Add, {255, 200, 100, 255}},
        {"add with opacity", {0, 0, 0, 255}, {200, 200, 200, 255}, 128, BlitMode::Add, {100, 100, 100, 255}},
        {"multiply", {200, 100, 50, 255}, {128, 255, 0, 255}, 255, BlitMode::Multiply, {100, 100, 0, 255}},
        {"copy keeps alpha", {1, 2, 3, 255}, {40, 50, 60, 10}, 255, BlitMode::Copy, {40, 50, 60, 10}},
    };
    for (const Case& c : cases) {
        Surface dst = filled(c.dst);
        Surface src = filled(c.src, 2, 2);
        src.set_opacity(c.opacity);
        blit(dst, src, 1, 1, c.mode);
        // The 2 by 2 source placed at (1, 1) ends at (2, 2), so this reads its last pixel and the
        // next line the first one diagonally beyond it.
        expect_near(dst.get_at(2, 2), c.want, c.what);
        EXPECT_EQ(dst.get_at(3, 3), c.dst) << c.what << ": outside the source";
    }
}

// The reference "over" of one pixel, written out plainly: the blit's runs of four must
// give exactly this, whatever mix of opaque and translucent destination pixels a run holds.
Color over_reference(Color d, Color s, int opacity) {
    // Rounds to nearest, so a faint source can vanish: at opacity 1 a pixel alpha of 127 gives 254
    // / 255 = 0 and the destination stays, while 128 gives 1.
    const int a = (s.a * opacity + 127) / 255;
    if (a == 0) return d;
    // Reached only when pixel alpha and opacity are both 255; 254 with 255 still gives 254 and is
    // blended.
    if (a == 255) return s;
    const auto mix = [&](int sc, int dc, int dst_weight, int out) {
        return (sc * a + dc * dst_weight + out / 2) / out;
    };
    if (d.a == 255)
        return {(s.r * a + d.r * (255 - a) + 127) / 255, (s.g * a + d.g * (255 - a) + 127) / 255,
                (s.b * a + d.b * (255 - a) + 127) / 255, 255};
    if (d.a == 0) return s.with_alpha(a);
    const int dst_weight = (d.a * (255 - a) + 127) / 255;
    // Cannot be zero, since a is at least 1 here, so the division in mix is defined. It cannot
    // pass 255 either, as the destination's share is at most 255 - a.
    const int out = a + dst_weight;
    return {mix(s.r, d.r, dst_weight, out), mix(s.g, d.g, dst_weight, out), mix(s.b, d.b, dst_weight, out),
            out};
}

TEST(Blit, AlphaMatchesThePlainFormulaForEveryAlphaAndOpacity) {
    constexpr int W = 255, H = 4;  // odd width: runs of four and a tail
    Surface src(W, H), dst(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Every fifth run of eight source pixels clear, as most of a text's box is, and
            // another solid, as inside a glyph.
            const int run = (x / 8) % 5;
            // The shift of 64 per row brings back alphas that the clear and solid runs hide: 16 to
            // 23 fall in a solid run in row 0 but appear in row 1 at columns 208 to 215.
            const int src_alpha = run == 4 ? 0 : run == 2 ? 255 : (x + 64 * y) % 256;
            src.set_at(x, y, Color((x * 7 + y) % 256, (x * 13) % 256, 255 - x, src_alpha));
            // Every tenth destination pixel translucent and one row transparent, so runs
            // mix both kinds.
            const int dst_alpha = y == 3 ? 0 : (x % 10 == 9 ? 100 + y : 255);
            dst.set_at(x, y, Color(x, 255 - x, (x * 5) % 256, dst_alpha));
        }
    for (const int opacity : {255, 254, 205, 128, 55, 5, 1}) {
        Surface out = dst.clone();
        // Opacity belongs to the surface and not to its pixels, so one source serves all the
        // rounds, and the reference takes the opacity as a separate argument.
        src.set_opacity(opacity);
        blit(out, src, 0, 0);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                ASSERT_EQ(out.get_at(x, y), over_reference(dst.get_at(x, y), src.get_at(x, y), opacity))
                    << "opacity " << opacity << " at " << x << "," << y;
    }
}

TEST(Blit, ClipsAtEveryEdgeAndBeyond) {
    struct Case {
        int x, y, painted;
    };
    // The painted count is the overlap of a 4 by 4 source with the 8 by 8 target: at (5, -3) three
    // columns and one row remain, giving 3. At (-4, 0) and (8, 0) the two only touch. The huge
    // offsets would make a loop over the unclipped span or a careless sum go wrong.
    const Case cases[] = {{-2, -2, 4}, {5, -3, 3}, {-3, 5, 3},          {6, 6, 4},         {-4, 0, 0},
                          {8, 0, 0},   {0, 8, 0},  {-1000000000, 3, 0}, {2, 2000000000, 0}};
    for (const Case& c : cases) {
        Surface dst(8, 8);
        blit(dst, filled(Color(255, 255, 255), 4, 4), c.x, c.y);
        int n = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) n += dst.get_at(x, y).a != 0 ? 1 : 0;
        EXPECT_EQ(n, c.painted) << "at " << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace astravex
