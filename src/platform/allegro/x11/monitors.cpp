// The monitors of the X screen, and the primary one, where the full screen goes.
// They are RandR 1.5 monitors (which also describe one output split in two, or two outputs joined), else the
// Xinerama screens of older servers.
#include "platform/allegro/x11/monitors.h"

#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

namespace {

// The Xinerama number of the screen with this rectangle, which is how window managers count monitors; fallback
// when no screen matches.
int xinerama_index(Display* display, const MonitorRect& m, int fallback) {
    int event_base = 0;
    int error_base = 0;
    if (!XineramaQueryExtension(display, &event_base, &error_base) || !XineramaIsActive(display)) return fallback;
    int count = 0;
    XineramaScreenInfo* screens = XineramaQueryScreens(display, &count);
    int index = fallback;
    for (int i = 0; screens && i < count; i++) {
        if (screens[i].x_org == m.x && screens[i].y_org == m.y && screens[i].width == m.width &&
            screens[i].height == m.height) {
            index = i;
            break;
        }
    }
    if (screens) XFree(screens);
    return index;
}

// The RandR 1.5 monitors; 0 when the server has none to tell.
int randr_primary(Display* display, MonitorRect* out) {
    int event_base = 0;
    int error_base = 0;
    int major = 0;
    int minor = 0;
    if (!XRRQueryExtension(display, &event_base, &error_base) || !XRRQueryVersion(display, &major, &minor)) return 0;
    if (major < 1 || (major == 1 && minor < 5)) return 0;
    int count = 0;
    XRRMonitorInfo* list = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
    if (!list) return 0;
    int chosen = -1;
    for (int i = 0; i < count && chosen < 0; i++) {
        if (list[i].primary && list[i].width > 0 && list[i].height > 0) chosen = i;
    }
    for (int i = 0; i < count && chosen < 0; i++) {
        if (list[i].width > 0 && list[i].height > 0) chosen = i;
    }
    if (chosen >= 0) *out = {list[chosen].x, list[chosen].y, list[chosen].width, list[chosen].height, chosen};
    XRRFreeMonitors(list);
    return chosen >= 0 ? count : 0;
}

// The Xinerama screens, the first being the primary; 0 when there are none.
int xinerama_primary(Display* display, MonitorRect* out) {
    int event_base = 0;
    int error_base = 0;
    if (!XineramaQueryExtension(display, &event_base, &error_base) || !XineramaIsActive(display)) return 0;
    int count = 0;
    XineramaScreenInfo* screens = XineramaQueryScreens(display, &count);
    if (!screens) return 0;
    if (count > 0) *out = {screens[0].x_org, screens[0].y_org, screens[0].width, screens[0].height, 0};
    XFree(screens);
    return count;
}

}  // namespace

int monitors_primary(Display* display, MonitorRect* out) {
    if (!display) return 0;
    int count = randr_primary(display, out);
    if (count > 0) {
        out->index = xinerama_index(display, *out, out->index);
        return count;
    }
    return xinerama_primary(display, out);
}

int monitor_covers_screen(Display* display, const MonitorRect& m) {
    const int screen = DefaultScreen(display);
    return m.x == 0 && m.y == 0 && m.width == DisplayWidth(display, screen) && m.height == DisplayHeight(display, screen);
}
