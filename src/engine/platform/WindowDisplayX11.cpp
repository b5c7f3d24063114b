// Kept out of the unity build: Xlib's macros (None, Bool, Status...) must not reach other files.
#include "engine/platform/WindowDisplayX11.h"

#include <SDL.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace engine {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

// The 32-bit items of a window's property of the given type (windows, atoms); none when the window
// has no such property or does not exist.
int ReadItems(Display* display, Window window, Atom property, Atom type, unsigned long* items, int capacity) {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, window, property, 0, capacity, False, type, &actualType, &format,
                                          &count, &after, &data);
    int read = 0;
    if (status == Success && data && actualType == type && format == 32) {
        // Xlib hands 32-bit items over as longs.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        for (; read < static_cast<int>(count) && read < capacity; ++read) items[read] = values[read];
    }
    if (data) XFree(data);
    return read;
}

bool TakesFullscreen(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    if (check == None || supported == None || fullscreen == None) return false;
    const Window root = DefaultRootWindow(display);
    unsigned long managerWindow = 0;
    if (ReadItems(display, root, check, XA_WINDOW, &managerWindow, 1) != 1) return false;
    // A manager that has quit leaves its properties on the root behind; a live one's check window
    // names itself. Asking a window that is gone is an X error, which must not end the game.
    XSync(display, False);
    const auto previous = XSetErrorHandler(IgnoreXErrors);
    unsigned long named = 0;
    const bool alive = ReadItems(display, managerWindow, check, XA_WINDOW, &named, 1) == 1 && named == managerWindow;
    XSync(display, False);
    XSetErrorHandler(previous);
    if (!alive) return false;
    unsigned long atoms[1024];
    const int count = ReadItems(display, root, supported, XA_ATOM, atoms, 1024);
    for (int i = 0; i < count; ++i)
        if (atoms[i] == fullscreen) return true;
    return false;
}

}  // namespace
#endif

bool WindowManagerTakesFullscreen(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) return TakesFullscreen(info.info.x11.display);
#else
    (void)window;
#endif
    return true;
}

}  // namespace engine
