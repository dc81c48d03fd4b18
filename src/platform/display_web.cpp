// The display in a page: the game's canvas shown on the page's <canvas> element through its
// own 2D context, and the page's full screen. SDL's window surface would cost every frame a
// JavaScript loop over each pixel's alpha byte and its texture path a WebGL upload; here one
// vector pass lays the camera's shade and writes the frame as the page's opaque RGBA bytes, and
// the browser takes them straight from the module's memory.
#ifdef __EMSCRIPTEN__
#include <emscripten/em_asm.h>
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <vector>

#include "platform/display.hpp"
#include "platform/log.hpp"

// Shows w x h RGBA pixels at `pixels` on the page's canvas, moved by (dx, dy), black where the
// move uncovers it. The canvas keeps the game's own size; the page's style scales it. The view
// on the module's memory is made again when the memory grows (the old one is then detached)
// or the frame moves.
// clang-format off
EM_JS(void, astravex_show_frame, (const uint8_t* pixels, int w, int h, int dx, int dy), {
    const canvas = Module['canvas'];
    let shown = Module['astravexShown'];
    if (!shown || shown.canvas !== canvas) {
        shown = Module['astravexShown'] = {canvas: canvas, context: canvas.getContext('2d', {alpha: false})};
    }
    if (canvas.width !== w || canvas.height !== h) {
        canvas.width = w;
        canvas.height = h;
    }
    if (!shown.image || shown.image.data.buffer !== HEAPU8.buffer || shown.pixels !== pixels ||
        shown.image.width !== w || shown.image.height !== h) {
        shown.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, w * h * 4), w, h);
        shown.pixels = pixels;
    }
    if (dx !== 0 || dy !== 0) {
        shown.context.fillStyle = '#000';
        shown.context.fillRect(0, 0, w, h);
    }
    shown.context.putImageData(shown.image, dx, dy);
});
// clang-format on

namespace astravex {
namespace {

struct Presented {
    const Surface* canvas = nullptr;
    Shade shade;
    int dx = 0, dy = 0;
};
Presented presented;
std::vector<uint32_t> page_pixels;  // the frame as the page's canvas takes it

}  // namespace

void Display::cover_screen(int, int) {}

bool Display::open_presenter() { return true; }

// A browser frame may run several of the game's steps, each presenting, and the page shows only
// the last: each present only notes the canvas, and the page's frame ends by showing it (web/page.js
// calls astravex_show_presented). The canvas is the game's own screen, alive and left as the last
// step drew it until the next step, and the shade's tables live as long as the game's camera.
void Display::present(Surface& canvas, const Shade& shade, int, int, int dx, int dy) {
    presented = {&canvas, shade, dx, dy};
}
// A page may go full screen only while the user's gesture lasts. SDL, and Emscripten's own
// call, put the request off to the next input event, a key press late; the game's frame runs
// just after the F11 press, while the browser still counts it as the user's, so the canvas
// asks at once. Whether the browser agrees comes later: a refusal is told on the console.
bool Display::set_fullscreen() {
    // The JavaScript is kept out of the layout tool's hands: it would part "=>".
    // clang-format off
    const bool asked = EM_ASM_INT({
        if (!document.fullscreenEnabled) return 0;
        Module.canvas.requestFullscreen().catch((e) => console.warn('Full screen refused: ' + e.message));
        return 1;
    });
    // clang-format on
    if (!asked) say("Could not switch to full screen: the browser does not allow it here");
    return asked;
}

bool Display::set_windowed(int, int) {
    const EMSCRIPTEN_RESULT result = emscripten_exit_fullscreen();
    if (result == EMSCRIPTEN_RESULT_SUCCESS) return true;
    say("Could not leave full screen: the browser refused (", result, ")");
    return false;
}

bool Display::fullscreen() const {
    EmscriptenFullscreenChangeEvent status{};
    return emscripten_get_fullscreen_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.isFullscreen;
}

}  // namespace astravex
// The frame last presented, shaded and converted in one sweep and put on the page's canvas once
// per browser frame.
extern "C" EMSCRIPTEN_KEEPALIVE void astravex_show_presented() {
    using astravex::presented;
    if (presented.canvas == nullptr || presented.canvas->empty()) return;
    const astravex::Surface& canvas = *presented.canvas;
    presented.canvas = nullptr;
    const int w = canvas.width(), h = canvas.height();
    astravex::page_pixels.resize(static_cast<size_t>(w) * h);
    astravex::shade_to_rgba(canvas, presented.shade, astravex::page_pixels.data());
    astravex_show_frame(reinterpret_cast<const uint8_t*>(astravex::page_pixels.data()), w, h, presented.dx,
                        presented.dy);
}
#endif
