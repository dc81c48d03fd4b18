// The game drawn through SDL's OpenGL renderer in a real window, as players with a GPU see
// it. It runs under Xvfb, where Mesa's llvmpipe rasterises OpenGL on the CPU; the game itself
// would decline that, so the tests take it through Display::take_gl_on_the_cpu. Each picture
// read back from the window is held against what the software path shows for the same game
// frame, and saved in the folder ASTRAVEX_GPU_PICTURES names for a look by eye.
#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>
#include <glob.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/keyboard.hpp"
#include "platform/random.hpp"
#include "platform/screen_scaler.hpp"
#include "platform/system.hpp"
#include "shell/game.hpp"

namespace astravex {
namespace {

constexpr uint64_t START_MS = 1'000'000;
constexpr uint64_t SEED = 20261217;

// How far OpenGL's bilinear filter may stray from our scaler's: both sample at pixel centres
// and repeat the edge, but round their weights differently.
constexpr int FILTER_TOLERANCE = 6;
constexpr double MOST_PIXELS_BEYOND = 0.001;  // the share allowed past it, where rounding meets an edge
constexpr int SHAKE_REACH = 20;               // past the beat's shakes and the test's own, in pixels each way

struct Difference {
    int worst = 0;
    double beyond = 0;  // the share of pixels past FILTER_TOLERANCE in some channel
};

int channel_difference(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8)
        most = std::max(
            most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return most;
}

Difference compare(const Surface& shown, const Surface& expected) {
    Difference d;
    long long beyond = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const int most = channel_difference(shown.row(y)[x], expected.row(y)[x]);
            d.worst = std::max(d.worst, most);
            beyond += most > FILTER_TOLERANCE ? 1 : 0;
        }
    d.beyond = static_cast<double>(beyond) / (static_cast<double>(shown.width()) * shown.height());
    return d;
}

// What the software path puts in a window of this size: our scaler, straight into it.
Surface software_picture(const Surface& canvas, int width, int height, int dx, int dy) {
    Surface out(width, height);
    ScreenScaler scaler;
    scaler.scale(canvas, {out.row(0), width, height, out.row(height > 1 ? 1 : 0) - out.row(0)}, dx, dy);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out.row(y)[x] |= 0xFF000000u;
    return out;
}

void save(const Surface& picture, const std::string& name) {
    const char* folder = std::getenv("ASTRAVEX_GPU_PICTURES");
    if (folder == nullptr) return;
    const std::string path = std::string(folder) + "/" + std::to_string(picture.width()) + "x" +
                             std::to_string(picture.height()) + "-" + name + ".png";
    EXPECT_EQ(IMG_SavePNG(picture.sdl(), path.c_str()), 0) << path << ": " << IMG_GetError();
}

std::string renderer_name(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "none";
}

// Mesa's driver keeps a few allocations of its own for good, and is unloaded when a window's
// OpenGL closes: the leak check would then find them in a module without a name, beyond the
// reach of a suppression. Loaded once more, for good, it keeps its name.
void keep_gl_driver_loaded() {
    static const bool kept = [] {
        glob_t found{};
        const bool any = glob("/usr/lib*/{,*/}dri/swrast_dri.so", GLOB_BRACE, nullptr, &found) == 0 &&
                         dlopen(found.gl_pathv[0], RTLD_NOW | RTLD_NODELETE) != nullptr;
        globfree(&found);
        return any;
    }();
    (void)kept;
}

// SDL on the real X display (Xvfb), with OpenGL taken even on the CPU rasteriser.
class GpuTest : public ::testing::Test {
protected:
    void SetUp() override {
        keep_gl_driver_loaded();
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        std::string error;
        ASSERT_TRUE(init_platform(false, &error)) << error;
        Display::take_gl_on_the_cpu(true);
    }
    void TearDown() override {
        Display::take_gl_on_the_cpu(false);
        shutdown_platform();
    }
};

using GpuDisplayTest = GpuTest;

// Where the driver grants a swap interval the presents wait for the display's frames, which
// Xvfb gives 60 a second: twelve of them cannot take much less than 200 ms. Where it refuses
// (as SDL does when told not to ask), the display says so and the loop keeps the timer.
TEST_F(GpuDisplayTest, VsyncIsTakenWhereGrantedAndThePresentsWaitForTheDisplay) {
    std::string error;
    auto display = Display::open("vsync", &error);
    ASSERT_TRUE(display) << error;
    ASSERT_EQ(display->renderer_name(), "opengl");
    ASSERT_TRUE(display->presents_wait_for_display());
    Surface canvas(REF_WIDTH, REF_HEIGHT);
    const auto [w, h] = display->size();
    display->present(canvas, {}, w, h, 0, 0);
    display->show_at_display_frame();
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 12; ++frame) display->show_at_display_frame();
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));

    display.reset();
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    auto refused = Display::open("no vsync", &error);
    SDL_ResetHint(SDL_HINT_RENDER_VSYNC);
    ASSERT_TRUE(refused) << error;
    EXPECT_EQ(refused->renderer_name(), "opengl");
    EXPECT_FALSE(refused->presents_wait_for_display());
}

// The whole game on the OpenGL path, at the size of the X screen the test runs in.
class GpuGameTest : public GpuTest {
protected:
    void SetUp() override {
        GpuTest::SetUp();
        if (HasFatalFailure()) return;
        use_manual_clock(START_MS);
        seed_random(SEED);
        set_test_keys({});
        GameOptions options;
        options.on_program_end = [] {};
        game_ = std::make_unique<Game>(std::move(options));
        window_ = SDL_GL_GetCurrentWindow();
        renderer_ = window_ != nullptr ? SDL_GetRenderer(window_) : nullptr;
        ASSERT_EQ(renderer_name(renderer_), "opengl") << "the game fell back from OpenGL";
    }
    void TearDown() override {
        game_.reset();
        clear_test_keys();
        use_real_clock();
        GpuTest::TearDown();
    }

    // Runs the frames, then reads the window back.
    Surface frames(int count) {
        for (int i = 0; i < count; ++i) {
            advance_manual_clock(16);
            game_->run_frame();
        }
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        Surface shown(w, h);
        EXPECT_EQ(SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shown.row(0), w * 4), 0)
            << SDL_GetError();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) shown.row(y)[x] |= 0xFF000000u;
        return shown;
    }

    const Surface& canvas() { return game_->parts().context.screen; }

    // The picture shown is the software path's picture of the same frame, within the filter's
    // rounding, at the camera's shake offset; both are saved. Answers the offset.
    std::pair<int, int> expect_software_picture(const Surface& shown, const std::string& name) {
        SCOPED_TRACE(name);
        const auto [dx, dy] = shake_offset(shown);
        const Surface expected = software_picture(canvas(), shown.width(), shown.height(), dx, dy);
        save(shown, name + "-gpu");
        save(expected, name + "-software");
        const Difference d = compare(shown, expected);
        EXPECT_LE(d.beyond, MOST_PIXELS_BEYOND) << "worst channel difference " << d.worst;
        if (shown.width() == REF_WIDTH && shown.height() == REF_HEIGHT) {
            EXPECT_EQ(d.worst, 0) << "at 1:1";
        }
        return {dx, dy};
    }

    // The beat shakes the frames of play. The software picture at an offset is the still one
    // moved by it, so each offset within a shake's reach is judged on a sparse grid of the
    // still picture: the offset is the one that matches best.
    std::pair<int, int> shake_offset(const Surface& shown) {
        const Surface still = software_picture(canvas(), shown.width(), shown.height(), 0, 0);
        std::pair<int, int> best{0, 0};
        long long fewest = -1;
        for (int dy = -SHAKE_REACH; dy <= SHAKE_REACH; ++dy)
            for (int dx = -SHAKE_REACH; dx <= SHAKE_REACH; ++dx) {
                long long wrong = 0;
                for (int y = SHAKE_REACH; y < shown.height() - SHAKE_REACH; y += 8)
                    for (int x = SHAKE_REACH; x < shown.width() - SHAKE_REACH; x += 8)
                        wrong +=
                            channel_difference(shown.row(y)[x], still.row(y - dy)[x - dx]) > FILTER_TOLERANCE;
                if (fewest < 0 || wrong < fewest) fewest = wrong, best = {dx, dy};
            }
        return best;
    }

    static void push(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        SDL_PushEvent(&event);
    }

    // Another X client resizes the window, as a window manager does for the user; the game
    // hears of it through its events only.
    void resize_as_a_user_would(int width, int height) {
        const std::string command = "xdotool search --name '^ASTRAVEX$' windowsize --sync %@ " +
                                    std::to_string(width) + " " + std::to_string(height);
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        for (int frame = 0; frame < 60 && game_->display_mode().WIDTH != width; ++frame) frames(1);
    }

    std::pair<int, int> desktop() const {
        SDL_DisplayMode mode{};
        EXPECT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
        return {mode.w, mode.h};
    }

    std::unique_ptr<Game> game_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// The intro and the first seconds of stage 1 fill the whole screen, as the software path
// fills it.
TEST_F(GpuGameTest, TheIntroAndStageOneFillTheScreenAsTheSoftwarePathDoes) {
    const Surface intro = frames(30);
    EXPECT_EQ(std::make_pair(intro.width(), intro.height()), desktop());
    expect_software_picture(intro, "intro");
    push(SDLK_a);
    const Surface stage1 = frames(90);
    ASSERT_EQ(game_->state(), ScreenState::Playing);
    expect_software_picture(stage1, "stage1");
}

// The camera's shake moves the whole picture, black where it uncovers the window.
TEST_F(GpuGameTest, AShakenFrameShowsTheCanvasAtTheShakeOffset) {
    push(SDLK_a);
    frames(30);
    game_->parts().context.camera_fx.trigger_shake(12, 1.0);
    const auto offset = expect_software_picture(frames(1), "shaken");
    EXPECT_NE(offset, std::make_pair(0, 0)) << "the frame was not shaken";
}

// F11 leaves full screen for a window of the windowed size and comes back to the desktop's;
// a window resized by the user gets the whole canvas at its new size.
TEST_F(GpuGameTest, FullScreenToAWindowAndBackAndAResize) {
    push(SDLK_a);
    frames(30);
    // A window the X screen holds whole: Xvfb keeps no pixels for a part outside it.
    DisplayMode& mode = game_->display_mode();
    mode.window_width = 800;
    mode.window_height = 600;
    push(SDLK_F11);
    const Surface windowed = frames(3);
    ASSERT_FALSE(mode.fullscreen);
    EXPECT_EQ(std::make_pair(windowed.width(), windowed.height()),
              std::make_pair(mode.window_width, mode.window_height));
    expect_software_picture(windowed, "windowed");

    resize_as_a_user_would(701, 499);
    const Surface resized = frames(3);
    ASSERT_EQ(std::make_pair(resized.width(), resized.height()), std::make_pair(701, 499));
    EXPECT_EQ(std::make_pair(mode.WIDTH, mode.HEIGHT), std::make_pair(701, 499));
    expect_software_picture(resized, "resized");

    push(SDLK_F11);
    const Surface full = frames(3);
    EXPECT_TRUE(mode.fullscreen);
    EXPECT_EQ(std::make_pair(full.width(), full.height()), desktop());
    expect_software_picture(full, "fullscreen-again");
}

}  // namespace
}  // namespace astravex
