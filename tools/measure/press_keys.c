// Presses keys on the X display as a keyboard would (the XTest extension, loaded at run time),
// and notes the moment each press was sent (CLOCK_MONOTONIC, nanoseconds): a line "KEY TIME" a
// press in the log. The presses take turns among the keys given, each held HOLD ms, then GAP to
// GAP + 17 ms of quiet, so that they land at every moment of a display's frame.
// Usage: press_keys COUNT HOLD_MS GAP_MS LOG KEY...
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef int (*FakeKeyEvent)(Display*, unsigned int, Bool, unsigned long);

static long long now_ns(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

static void sleep_ms(long ms) {
    const struct timespec pause = {ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&pause, NULL);
}

int main(int argc, char** argv) {
    if (argc < 6) {
        fprintf(stderr, "usage: press_keys COUNT HOLD_MS GAP_MS LOG KEY...\n");
        return 2;
    }
    const int count = atoi(argv[1]);
    const long hold = atol(argv[2]), gap = atol(argv[3]);
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) return fprintf(stderr, "press_keys: no X display\n"), 1;
    void* xtest = dlopen("libXtst.so.6", RTLD_NOW);
    const FakeKeyEvent fake_key = xtest != NULL ? (FakeKeyEvent)dlsym(xtest, "XTestFakeKeyEvent") : NULL;
    if (fake_key == NULL) return fprintf(stderr, "press_keys: no XTest (libXtst.so.6)\n"), 1;
    FILE* log = fopen(argv[4], "w");
    if (log == NULL) return perror(argv[4]), 1;
    srand(35);
    for (int i = 0; i < count; ++i) {
        const char* key = argv[5 + i % (argc - 5)];
        const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(key));
        if (code == 0) return fprintf(stderr, "press_keys: no key %s\n", key), 1;
        sleep_ms(gap + rand() % 17);
        const long long sent = now_ns();
        fake_key(display, code, True, 0);
        XSync(display, False);
        fprintf(log, "%s %lld\n", key, sent);
        sleep_ms(hold);
        fake_key(display, code, False, 0);
        XSync(display, False);
    }
    fclose(log);
    XCloseDisplay(display);
    return 0;
}
