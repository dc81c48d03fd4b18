// Preloaded into the game by tools/measure/measure_latency.sh: at every present it reads where
// the ship stands in the frame being shown and notes, in the file ASTRAVEX_PRESENT_LOG names,
// a line "RETURNED CALLED SHIP_Y HOW" (CLOCK_MONOTONIC, nanoseconds; -1 where no ship is seen;
// "surface" for the software path's window surface, "renderer" for SDL's renderer).
// The ship is the run's silver body near the left edge of the 1024 x 768 canvas, shown 1:1: the
// median row of the grey, bright pixels of its column band.
//
// With ASTRAVEX_SHIM_GPU set it also makes the game believe it has a GPU: /dev/nvidiactl is
// there, and OpenGL names its renderer after no CPU rasteriser, so the game draws through
// SDL's OpenGL renderer, in step with the display, on Mesa's llvmpipe under Xvfb. The game
// itself reads no variable; only this measuring tool does.
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

enum { BAND_X = 45, BAND_WIDTH = 85, HEIGHT = 768, FEWEST_SHIP_PIXELS = 80 };

static int log_fd = -2;

static long long now_ns(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

static int gpu_faked(void) {
    const char* value = getenv("ASTRAVEX_SHIM_GPU");
    return value != NULL && *value != '\0';
}

static void note(long long called, int ship_y, const char* how) {
    if (log_fd == -2) {
        const char* path = getenv("ASTRAVEX_PRESENT_LOG");
        log_fd = path != NULL ? open(path, O_WRONLY | O_CREAT | O_APPEND, 0644) : -1;
    }
    if (log_fd < 0) return;
    char line[80];
    const int length = snprintf(line, sizeof line, "%lld %lld %d %s\n", now_ns(), called, ship_y, how);
    if (write(log_fd, line, (size_t)length) != length) log_fd = -1;
}

// The median row of the ship's pixels in a band of rows `stride` pixels apart.
static int ship_row(const Uint32* band, int stride, int height) {
    int per_row[HEIGHT] = {0}, total = 0;
    for (int y = 0; y < height && y < HEIGHT; ++y)
        for (int x = 0; x < BAND_WIDTH; ++x) {
            const Uint32 p = band[y * stride + x];
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            const int high = r > g ? (r > b ? r : b) : (g > b ? g : b);
            const int low = r < g ? (r < b ? r : b) : (g < b ? g : b);
            if (low >= 110 && high - low <= 60) ++per_row[y], ++total;
        }
    if (total < FEWEST_SHIP_PIXELS) return -1;
    for (int y = 0, seen = 0; y < HEIGHT; ++y)
        if ((seen += per_row[y]) * 2 >= total) return y;
    return -1;
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
    static int (*next)(SDL_Window*) = NULL;
    if (next == NULL) next = (int (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    const long long called = now_ns();
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    int ship_y = -1;
    if (surface != NULL && surface->format->BytesPerPixel == 4 && surface->w >= BAND_X + BAND_WIDTH)
        ship_y = ship_row((const Uint32*)surface->pixels + BAND_X, surface->pitch / 4, surface->h);
    const int result = next(window);
    note(called, ship_y, "surface");
    return result;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*next)(SDL_Renderer*) = NULL;
    static Uint32 band[HEIGHT * BAND_WIDTH];
    if (next == NULL) next = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    const long long called = now_ns();
    // The frame about to be shown is still in the back buffer.
    const SDL_Rect rect = {BAND_X, 0, BAND_WIDTH, HEIGHT};
    const int ship_y = SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_ARGB8888, band, BAND_WIDTH * 4) == 0
                           ? ship_row(band, BAND_WIDTH, HEIGHT)
                           : -1;
    next(renderer);
    note(called, ship_y, "renderer");
}

// ---- the pretended GPU

int stat(const char* restrict path, struct stat* restrict buf) {
    static int (*next)(const char*, struct stat*) = NULL;
    if (next == NULL) next = (int (*)(const char*, struct stat*))dlsym(RTLD_NEXT, "stat");
    if (gpu_faked() && strcmp(path, "/dev/nvidiactl") == 0) {
        memset(buf, 0, sizeof *buf);
        buf->st_mode = S_IFCHR | 0666;
        return 0;
    }
    return next(path, buf);
}

static const unsigned char* (*real_get_string)(unsigned) = NULL;

static const unsigned char* pretended_get_string(unsigned name) {
    enum { GL_RENDERER_NAME = 0x1F01 };
    return name == GL_RENDERER_NAME ? (const unsigned char*)"a GPU, as the measuring shim pretends"
                                    : real_get_string(name);
}

void* SDL_GL_GetProcAddress(const char* proc) {
    static void* (*next)(const char*) = NULL;
    if (next == NULL) next = (void* (*)(const char*))dlsym(RTLD_NEXT, "SDL_GL_GetProcAddress");
    void* found = next(proc);
    if (!gpu_faked() || found == NULL || strcmp(proc, "glGetString") != 0) return found;
    real_get_string = (const unsigned char* (*)(unsigned))found;
    return (void*)pretended_get_string;
}
