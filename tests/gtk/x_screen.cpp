/*
 * Gives tests a view of the X display behind GDK. Each input helper takes the Xlib display from
 * GDK's default display, injects events through XTest and flushes at once, so the server has them
 * before the caller starts waiting. ScreenPixel copies one root-window pixel through a GdkPixbuf,
 * and CurrentCursor copies the XFixes cursor image into owned storage. WaitUntil lets GTK handle
 * the injected input between checks; Pump is WaitUntil with a condition that never holds.
 */
#include "tests/gtk/x_screen.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace {

Display* XDisplayOf() { return gdk_x11_display_get_xdisplay(gdk_display_get_default()); }

}  // namespace

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    // Monotonic time is in microseconds; widening to gint64 before multiplying keeps large
    // timeouts from overflowing int.
    const gint64 end = g_get_monotonic_time() + gint64{timeoutMs} * 1000;
    for (;;) {
        // Every pending event is dispatched without blocking before done() is checked, so the
        // check sees their effects; the 2 ms sleep keeps the loop from spinning.
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        if (done()) return true;
        if (g_get_monotonic_time() >= end) return false;
        g_usleep(2000);
    }
}

void Pump(int ms) {
    WaitUntil([] { return false; }, ms);
}

std::optional<uint32_t> ScreenPixel(int x, int y) {
    GdkWindow* root = gdk_get_default_root_window();
    if (x < 0 || y < 0 || x >= gdk_window_get_width(root) || y >= gdk_window_get_height(root))
        return std::nullopt;
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(root, x, y, 1, 1);
    if (!pixbuf) return std::nullopt;
    const guchar* p = gdk_pixbuf_get_pixels(pixbuf);
    // The pixbuf's first three bytes are red, green and blue; for example, bytes 0x12, 0x34, 0x56
    // pack to 0x123456.
    const uint32_t rgb = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    g_object_unref(pixbuf);
    return rgb;
}

void MovePointer(int x, int y) {
    // Screen -1 makes XTest use the screen the pointer is on now.
    XTestFakeMotionEvent(XDisplayOf(), -1, x, y, CurrentTime);
    XFlush(XDisplayOf());
}

void PressButton(bool down) {
    XTestFakeButtonEvent(XDisplayOf(), 1, down ? True : False, CurrentTime);
    XFlush(XDisplayOf());
}

void Click() {
    PressButton(true);
    PressButton(false);
}

void PressKey(unsigned keysym) {
    Display* display = XDisplayOf();
    const KeyCode code = XKeysymToKeycode(display, keysym);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}

std::optional<CursorPicture> CurrentCursor() {
    XFixesCursorImage* image = XFixesGetCursorImage(XDisplayOf());
    if (!image) return std::nullopt;
    CursorPicture picture{image->width, image->height, image->xhot, image->yhot, {}};
    // XFixes stores each ARGB pixel in an unsigned long, which is wider on 64-bit hosts; only its
    // low 32 bits are kept.
    for (int i = 0; i < image->width * image->height; ++i)
        picture.pixels.push_back(static_cast<uint32_t>(image->pixels[i]));
    XFree(image);
    return picture;
}
