#include "platform/display.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw.hpp"
#include "platform/system.hpp"
#include "stretch_reference.hpp"

namespace astravex {
namespace {

constexpr int W = 1024, H = 768;  // the dummy driver's desktop, so the window opens 1:1

// A canvas whose every pixel differs from its neighbours and from black, with a
// translucent alpha the window must not care about.
Surface pattern() {
    Surface canvas(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            canvas.set_at(x, y, Color(x & 0xFF, y & 0xFF, (x >> 8) * 16 + (y >> 8) + 1, 77));
    return canvas;
}

Color opaque(Color c) { return {c.r, c.g, c.b, 255}; }

// Which presenter a machine gets, and whether OpenGL is even tried: starting it where it could
// only run on the CPU costs the start-up for nothing.
TEST(PresenterChoice, OpenGlWhereAGpuDrawsItOrWhereTestsTakeItOnTheCpu) {
    struct Case {
        bool gpu_device, take_gl_on_the_cpu;
        GlStart start;
        bool tried;
        Presenter presenter;
    };
    const std::vector<Case> cases{
        {false, false, GlStart::OnCpu, false, Presenter::Software},
        {true, false, GlStart::OnGpu, true, Presenter::OpenGl},
        {true, false, GlStart::OnCpu, true, Presenter::Software},
        {true, false, GlStart::Failed, true, Presenter::Software},
        {false, true, GlStart::OnCpu, true, Presenter::OpenGl},
        {false, true, GlStart::Failed, true, Presenter::Software},
        {true, true, GlStart::OnGpu, true, Presenter::OpenGl},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gpu_device) + std::to_string(c.take_gl_on_the_cpu) +
                     std::to_string(static_cast<int>(c.start)));
        int tries = 0;
        const Presenter presenter = choose_presenter(c.gpu_device, c.take_gl_on_the_cpu, [&] {
            ++tries;
            return c.start;
        });
        EXPECT_EQ(presenter, c.presenter);
        EXPECT_EQ(tries, c.tried ? 1 : 0);
    }
}

class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef _WIN32
        // Under Wine the window's pixels read back black here; windows/play_test.sh checks
        // the picture the Windows program puts on the screen instead.
        GTEST_SKIP() << "window read-back under Wine";
#endif
        std::string error;
        ASSERT_TRUE(init_platform(true, &error)) << error;
        display_ = Display::open("test", &error);
        ASSERT_TRUE(display_) << error;
        ASSERT_EQ(display_->size(), std::make_pair(W, H));
    }
    std::unique_ptr<Display> display_;
};

// At 1:1 the window shows the canvas moved by the camera's shake, black where the move
// uncovers it; a shake followed by a still frame leaves no trace of the shake.
TEST_F(DisplayTest, OneToOneShowsTheCanvasAtItsShakeOffset) {
    Surface canvas = pattern();
    struct Offset {
        int dx, dy;
    };
    for (const Offset offset : {Offset{0, 0}, Offset{7, -5}, Offset{-3, 4}, Offset{0, 0}}) {
        SCOPED_TRACE(std::to_string(offset.dx) + "," + std::to_string(offset.dy));
        display_->present(canvas, {}, W, H, offset.dx, offset.dy);
        const Surface shown = display_->shown();
        int wrong = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const int cx = x - offset.dx, cy = y - offset.dy;
                const bool inside = cx >= 0 && cx < W && cy >= 0 && cy < H;
                const Color expected = inside ? opaque(canvas.get_at(cx, cy)) : Color(0, 0, 0, 255);
                wrong += shown.get_at(x, y) != expected ? 1 : 0;
            }
        EXPECT_EQ(wrong, 0);
    }
}

// A window of another size gets the whole canvas scaled into it.
TEST_F(DisplayTest, AnotherWindowSizeShowsTheWholeCanvasScaled) {
    Surface canvas(W, H);
    fill(canvas, Color(200, 0, 0));
    fill_rect(canvas, {W / 2, 0, W / 2, H / 2}, Color(0, 200, 0));
    fill_rect(canvas, {0, H / 2, W / 2, H / 2}, Color(0, 0, 200));
    ASSERT_TRUE(display_->set_windowed(W / 2, H / 2));
    ASSERT_EQ(display_->size(), std::make_pair(W / 2, H / 2));
    display_->present(canvas, {}, W / 2, H / 2, 0, 0);
    const Surface shown = display_->shown();
    EXPECT_EQ(shown.get_at(W / 8, H / 8), Color(200, 0, 0, 255));
    EXPECT_EQ(shown.get_at(3 * W / 8, H / 8), Color(0, 200, 0, 255));
    EXPECT_EQ(shown.get_at(W / 8, 3 * H / 8), Color(0, 0, 200, 255));
    EXPECT_EQ(shown.get_at(3 * W / 8, 3 * H / 8), Color(200, 0, 0, 255));
}

// A window of another size, shaken: the whole canvas filtered to it at the offset, as SDL's
// software stretch showed it, black where the shake uncovers the window.
TEST_F(DisplayTest, AScaledShakenFrameShowsTheFilteredCanvasAtItsOffset) {
    constexpr int WW = 701, WH = 499, DX = -9, DY = 4;
    Surface canvas = pattern();
    ASSERT_TRUE(display_->set_windowed(WW, WH));
    ASSERT_EQ(display_->size(), std::make_pair(WW, WH));
    display_->present(canvas, {}, WW, WH, DX, DY);
    const Surface shown = display_->shown();
    const Surface expected = reference(canvas, WW, WH, DX, DY);
    int worst = 0;
    for (int y = 0; y < WH; ++y)
        for (int x = 0; x < WW; ++x)
            worst = std::max(
                worst, channel_difference(shown.row(y)[x] | 0xFF000000u, expected.row(y)[x] | 0xFF000000u));
    EXPECT_LE(worst, 3);
}

}  // namespace
}  // namespace astravex
