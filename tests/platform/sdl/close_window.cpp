// Test helper: asks the window of the given name to close, as a window manager's close button does
// (a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW). The title may go on after the name with
// " - " and a notice. Exit status 1 if no such window.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool named(Display* display, Window window, const std::string& name) {
    char* title = nullptr;
    bool match = false;
    if (XFetchName(display, window, &title) && title) {
        // The name alone, or the name before a notice ("NAME - screenshot saved: ...").
        const std::string shown = title;
        match = shown == name || shown.rfind(name + " - ", 0) == 0;
        XFree(title);
    }
    return match;
}

// Depth-first search of the window tree below top.
Window find(Display* display, Window top, const std::string& name) {
    if (named(display, top, name)) return top;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, top, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) found = find(display, children[i], name);
    if (children) XFree(children);
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string name = argc > 1 ? argv[1] : "Vorlandimestrak";
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "close_window: cannot open the display\n");
        return 2;
    }
    const Window window = find(display, DefaultRootWindow(display), name);
    if (!window) {
        std::fprintf(stderr, "close_window: no window named %s\n", name.c_str());
        XCloseDisplay(display);
        return 1;
    }
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return 0;
}
