#include "platform/window_manager.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

namespace astravex {

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
// A running window manager names its check window on the root window. Xlib is reached
// through the library SDL has already loaded rather than linked a second time.
bool x11_without_window_manager(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
    void* xlib = SDL_LoadObject("libX11.so.6");
    if (xlib == nullptr) return false;
    using InternAtom = Atom (*)(::Display*, const char*, int);
    using GetWindowProperty = int (*)(::Display*, Window, Atom, long, long, int, Atom, Atom*, int*,
                                      unsigned long*, unsigned long*, unsigned char**);
    using Free = int (*)(void*);
    const auto intern_atom = reinterpret_cast<InternAtom>(SDL_LoadFunction(xlib, "XInternAtom"));
    const auto get_property =
        reinterpret_cast<GetWindowProperty>(SDL_LoadFunction(xlib, "XGetWindowProperty"));
    const auto x_free = reinterpret_cast<Free>(SDL_LoadFunction(xlib, "XFree"));
    bool missing = false;
    if (intern_atom != nullptr && get_property != nullptr && x_free != nullptr) {
        ::Display* x = info.info.x11.display;
        // Only-if-exists: an atom no client ever made means no manager ever ran.
        const Atom check = intern_atom(x, "_NET_SUPPORTING_WM_CHECK", 1);
        missing = check == 0;
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* value = nullptr;
        if (check != 0 && get_property(x, DefaultRootWindow(x), check, 0, 1, 0, XA_WINDOW, &type, &format,
                                       &items, &after, &value) == Success) {
            missing = items == 0;
            if (value != nullptr) x_free(value);
        }
    }
    SDL_UnloadObject(xlib);
    return missing;
}
#else
bool x11_without_window_manager(SDL_Window*) { return false; }
#endif

}  // namespace astravex
