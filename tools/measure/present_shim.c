// Preloaded into the game by tools/measure/measure_frames.sh: notes the moment of every
// present (CLOCK_MONOTONIC, nanoseconds, one line each) in the file that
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

static void note_present(void) {
    if (log_fd == -2) {
        const char* path = getenv("ASTRAVEX_PRESENT_LOG");
        log_fd = path != NULL ? open(path, O_WRONLY | O_CREAT | O_APPEND, 0644) : -1;
    }
    if (log_fd < 0) return;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[32];
    const int length = snprintf(line, sizeof line, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    if (write(log_fd, line, (size_t)length) != length) log_fd = -1;
}

#define PASS_ON(ret, name, params, args)                              \
    ret name params {                                                 \
        static ret(*next) params = NULL;                              \
        if (next == NULL) next = (ret(*) params)dlsym(RTLD_NEXT, #name); \
        ret result = next args;                                       \
        note_present();                                               \
        return result;                                                \
    }

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Window SDL_Window;
typedef struct SDL_Rect SDL_Rect;

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*next)(SDL_Renderer*) = NULL;
    if (next == NULL) next = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    next(renderer);
    note_present();
}

PASS_ON(int, SDL_UpdateWindowSurface, (SDL_Window * window), (window))
PASS_ON(int, SDL_UpdateWindowSurfaceRects, (SDL_Window * window, const SDL_Rect* rects, int count),
        (window, rects, count))
