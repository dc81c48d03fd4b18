// Preloaded into the game by tools/measure/measure_frames.sh: notes the moment every
// present returns and the moment it was called (CLOCK_MONOTONIC, nanoseconds, one present a
// line) in the file that
// ASTRAVEX_PRESENT_LOG names, and passes the call on. The game itself reads no variable;
// only this measuring tool does.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static int log_fd = -2;

static long long now_ns(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

static void note_present(long long called) {
    if (log_fd == -2) {
        const char* path = getenv("ASTRAVEX_PRESENT_LOG");
        log_fd = path != NULL ? open(path, O_WRONLY | O_CREAT | O_APPEND, 0644) : -1;
    }
    if (log_fd < 0) return;
    char line[48];
    const int length = snprintf(line, sizeof line, "%lld %lld\n", now_ns(), called);
    if (write(log_fd, line, (size_t)length) != length) log_fd = -1;
}

#define PASS_ON(ret, name, params, args)                              \
    ret name params {                                                 \
        static ret(*next) params = NULL;                              \
        if (next == NULL) next = (ret(*) params)dlsym(RTLD_NEXT, #name); \
        const long long called = now_ns();                            \
        ret result = next args;                                       \
        note_present(called);                                         \
        return result;                                                \
    }

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Window SDL_Window;
typedef struct SDL_Rect SDL_Rect;

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*next)(SDL_Renderer*) = NULL;
    if (next == NULL) next = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    const long long called = now_ns();
    next(renderer);
    note_present(called);
}

PASS_ON(int, SDL_UpdateWindowSurface, (SDL_Window * window), (window))
PASS_ON(int, SDL_UpdateWindowSurfaceRects, (SDL_Window * window, const SDL_Rect* rects, int count),
        (window, rects, count))
