#include "effects/camera_fx.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "core/constants.hpp"
#include "platform/blit.hpp"
#include "platform/draw.hpp"
#include "platform/random.hpp"

namespace astravex {
namespace {

constexpr double DT = 1.0 / 60;

// One camera for the whole suite: building the overlays is the costly part.
class CameraFX : public ::testing::Test {
protected:
    static void SetUpTestSuite() { camera_ = new AdvancedCameraFX(REF_WIDTH, REF_HEIGHT); }
    static void TearDownTestSuite() { delete camera_; }
    void SetUp() override {
        camera_->shake_intensity = 0;
        camera_->shake_duration = 0;
    }
    static Surface canvas_of(Color c) {
        Surface s(REF_WIDTH, REF_HEIGHT);
        fill(s, c);
        return s;
    }
    static AdvancedCameraFX* camera_;
};
AdvancedCameraFX* CameraFX::camera_ = nullptr;

TEST_F(CameraFX, ShakeRequestsMergeByTheirMaxima) {
    camera_->trigger_shake(40, 2.0);
    camera_->trigger_shake(5, 0.2);
    EXPECT_DOUBLE_EQ(camera_->shake_intensity, 40);
    EXPECT_DOUBLE_EQ(camera_->shake_duration, 2.0);
    camera_->trigger_shake(50, 0.5);
    EXPECT_DOUBLE_EQ(camera_->shake_intensity, 50);
    EXPECT_DOUBLE_EQ(camera_->shake_duration, 2.0);
}

TEST_F(CameraFX, BeatShakeMovesThePictureOnExactlySevenFrames) {
    // Amplitudes 2.6 and 2.25, then five frames between 1 and 2, then the duration runs out.
    constexpr int LIMITS[] = {2, 2, 1, 1, 1, 1, 1, 0, 0, 0};
    bool moved[10] = {};
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        seed_random(seed);
        camera_->shake_intensity = 0;
        camera_->shake_duration = 0;
        camera_->trigger_shake(3, 0.1);
        for (int frame = 0; frame < 10; ++frame) {
            const auto [dx, dy] = camera_->advance(DT);
            ASSERT_LE(std::abs(dx), LIMITS[frame]) << "frame " << frame;
            ASSERT_LE(std::abs(dy), LIMITS[frame]) << "frame " << frame;
            moved[frame] |= dx != 0 || dy != 0;
        }
        EXPECT_EQ(camera_->shake_intensity, 0);
    }
    for (int frame = 0; frame < 7; ++frame) EXPECT_TRUE(moved[frame]) << "frame " << frame;
}

TEST_F(CameraFX, WithoutAShakeTheOffsetIsZero) {
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(camera_->advance(DT), (std::pair<int, int>{0, 0}));
}

TEST_F(CameraFX, OverlaysDarkenTheCentreAndTheScanLines) {
    Surface canvas = canvas_of(WHITE);
    camera_->darken(canvas);
    // Next to the centre, off the scan lines: the vignette alone, about 36 % darker.
    const Color centre = canvas.get_at(REF_WIDTH / 2, REF_HEIGHT / 2 + 2);
    EXPECT_GE(centre.r, 255 * 0.625);
    EXPECT_LE(centre.r, 255 * 0.65);
    // The centre row also lies on a scan line.
    EXPECT_LT(canvas.get_at(REF_WIDTH / 2 + 1, REF_HEIGHT / 2).r, centre.r * 0.8);
    // The corner is outside the vignette: only the scan line of row 0 touches it.
    EXPECT_NEAR(canvas.get_at(0, 0).r, 195, 1);
    EXPECT_NEAR(canvas.get_at(0, 1).r, 195, 1);
    EXPECT_EQ(canvas.get_at(0, 2), WHITE);
    EXPECT_EQ(canvas.get_at(REF_WIDTH - 1, REF_HEIGHT - 1), WHITE);
}

// The page's vector path multiplies by half of each factor: an odd one would darken the page a
// level apart from the window.
TEST_F(CameraFX, EveryFactorOfTheShadeIsEven) {
    const Shade shade = camera_->shade();
    for (int i = 0; i < shade.width * shade.height; ++i) ASSERT_EQ(shade.factors[i] % 2, 0) << "pixel " << i;
}

TEST_F(CameraFX, VignetteDarkensSmoothlyTowardsTheCentre) {
    const int cx = REF_WIDTH / 2, cy = REF_HEIGHT / 2;
    const Surface& v = camera_->vignette;
    EXPECT_NEAR(v.get_at(cx + 192, cy).a, 50, 2);
    EXPECT_NEAR(v.get_at(cx - 100, cy).a, 109, 2);
    EXPECT_EQ(v.get_at(cx + 390, cy).a, 0);
    EXPECT_EQ(v.get_at(0, 0).a, 0);
    EXPECT_EQ(v.get_at(cx, cy + 100).r, 0);  // the shade is black
    // No ring leaves a gap, and each ring replaces rather than piles onto its neighbour.
    for (int d = 2; d < 380; ++d) {
        const int here = v.get_at(cx + d, cy).a;
        ASSERT_LE(here, v.get_at(cx + d - 1, cy).a) << "distance " << d;
        if (d < 350) {
            ASSERT_GT(here, 0) << "distance " << d;
        }
    }
}

TEST_F(CameraFX, FastPassMatchesBlendingBothOverlays) {
    Surface vignette = camera_->vignette.clone();
    vignette.set_opacity(120);
    seed_random(21);
    Surface noise(REF_WIDTH, REF_HEIGHT);
    for (int y = 0; y < REF_HEIGHT; ++y)
        for (int x = 0; x < REF_WIDTH; ++x) {
            const int r = rand_int(0, 255);
            const int g = rand_int(0, 255);
            const int b = rand_int(0, 255);
            noise.set_at(x, y, Color{r, g, b});
        }
    Surface gradient(REF_WIDTH, REF_HEIGHT);
    for (int y = 0; y < REF_HEIGHT; ++y)
        for (int x = 0; x < REF_WIDTH; ++x) gradient.set_at(x, y, Color{x % 256, y % 256, (x + y) % 256});

    for (Surface* source : {&noise, &gradient}) {
        Surface fast = source->clone();
        camera_->darken(fast);
        Surface reference = source->clone();
        blit(reference, vignette, 0, 0, BlitMode::Alpha);
        blit(reference, camera_->scanlines, 0, 0, BlitMode::Alpha);
        int worst = 0;
        for (int y = 0; y < REF_HEIGHT; ++y)
            for (int x = 0; x < REF_WIDTH; ++x) {
                const Color a = fast.get_at(x, y), b = reference.get_at(x, y);
                worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                ASSERT_EQ(a.a, b.a);
            }
        EXPECT_LE(worst, 1);
    }
}

// The pass darkens eight, four or one pixel at a time, as far as each run of a row
// reaches; a narrower canvas moves every pixel near a row's end from one kind of run to
// another. Each pixel must come out the same whichever run took it.
TEST_F(CameraFX, EveryRunWidthDarkensToTheSameBits) {
    seed_random(22);
    Surface wide(REF_WIDTH, REF_HEIGHT);
    for (int y = 0; y < REF_HEIGHT; ++y)
        for (int x = 0; x < REF_WIDTH; ++x)
            wide.row(y)[x] =
                static_cast<uint32_t>(rand_int(0, 0xFFFF)) << 16 | static_cast<uint32_t>(rand_int(0, 0xFFFF));
    Surface reference = wide.clone();
    camera_->darken(reference);
    for (int trim = 1; trim < 8; ++trim) {
        const int width = REF_WIDTH - trim;
        Surface narrow(width, REF_HEIGHT);
        for (int y = 0; y < REF_HEIGHT; ++y) std::copy_n(wide.row(y), width, narrow.row(y));
        camera_->darken(narrow);
        for (int y = 0; y < REF_HEIGHT; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(narrow.row(y)[x], reference.row(y)[x])
                    << "trim " << trim << " at " << x << "," << y;
    }
}

// Groups of black pixels are passed over, as darkening cannot change them. A group with one
// coloured pixel, whatever its alpha, must still be darkened as it would be among coloured
// neighbours, and black must stay black with its own alpha.
TEST_F(CameraFX, BlackGroupsAreLeftAndEveryOtherPixelDarkensAsAmongColour) {
    Surface sparse(REF_WIDTH, REF_HEIGHT), dense(REF_WIDTH, REF_HEIGHT);
    for (int y = 0; y < REF_HEIGHT; ++y)
        for (int x = 0; x < REF_WIDTH; ++x) {
            // Runs of black of every length from 0 to 12, broken by one coloured pixel.
            const bool coloured = x % (y % 13 + 1) == 0;
            const uint32_t alpha = (x + y) % 3 == 0 ? 0 : ((x + y) % 3 == 1 ? 0xFF000000u : 0x80000000u);
            const uint32_t colour = alpha | (static_cast<uint32_t>(x * 7 + y) & 0xFFFFFFu) | 1u;
            sparse.row(y)[x] = coloured ? colour : alpha;
            dense.row(y)[x] = coloured ? colour : 0xFF404040u;
        }
    const Surface before = sparse.clone();
    camera_->darken(sparse);
    camera_->darken(dense);
    for (int y = 0; y < REF_HEIGHT; ++y)
        for (int x = 0; x < REF_WIDTH; ++x) {
            const bool black = (before.row(y)[x] & 0xFFFFFFu) == 0;
            ASSERT_EQ(sparse.row(y)[x], black ? before.row(y)[x] : dense.row(y)[x]) << "at " << x << "," << y;
        }
}

// A screen that lays its own pass under the frame's asks for two in one sweep; the picture
// must be bit for bit that of two sweeps, each rounding on its own, on every kind of
// picture and at every run width (eight, four and one pixel at a time).
TEST_F(CameraFX, TwoPassesInOneSweepMatchTwoSweeps) {
    seed_random(23);
    struct Case {
        const char* name;
        uint32_t (*pixel)(int x, int y);
    };
    const Case cases[] = {
        {"noise with any alpha",
         [](int, int) {
             return static_cast<uint32_t>(rand_int(0, 0xFFFF)) << 16 |
                    static_cast<uint32_t>(rand_int(0, 0xFFFF));
         }},
        {"white", [](int, int) { return 0xFFFFFFFFu; }},
        {"gradient",
         [](int x, int y) { return 0xFF000000u | (x % 256) << 16 | (y % 256) << 8 | (x + y) % 256; }},
        {"black broken by colour",
         [](int x, int y) {
             return x % (y % 13 + 1) == 0 ? 0xFF000000u | static_cast<uint32_t>(x * 7 + y) : 0xFF000000u;
         }},
    };
    for (const Case& c : cases)
        for (int trim = 0; trim < 8; ++trim) {
            const int width = REF_WIDTH - trim;
            Surface one_sweep(width, REF_HEIGHT);
            for (int y = 0; y < REF_HEIGHT; ++y)
                for (int x = 0; x < width; ++x) one_sweep.row(y)[x] = c.pixel(x, y);
            Surface two_sweeps = one_sweep.clone();
            camera_->darken(one_sweep, 2);
            camera_->darken(two_sweeps);
            camera_->darken(two_sweeps);
            for (int y = 0; y < REF_HEIGHT; ++y)
                for (int x = 0; x < width; ++x)
                    ASSERT_EQ(one_sweep.row(y)[x], two_sweeps.row(y)[x])
                        << c.name << ", trim " << trim << " at " << x << "," << y;
        }
}

}  // namespace
}  // namespace astravex
