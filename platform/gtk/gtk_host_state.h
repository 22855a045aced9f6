// What the GTK host keeps per window and for all windows. Shared by the host's sources only.
#pragma once

#include <gtk/gtk.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gtk/gtk_host.h"
#include "platform/wnd.h"

struct GtkHost::Window {
    GtkHost* host = nullptr;
    CWnd* wnd = nullptr;
    Window* owner = nullptr;
    GtkWidget* toplevel = nullptr;  // the GtkWindow
    GtkWidget* layer = nullptr;     // GtkFixed: the surface area below, web views above it
    GtkWidget* area = nullptr;      // GtkDrawingArea presenting the surface
    CRect rect;                     // screen position as placed
    std::optional<Region> shape;
    bool shown = false;
    bool dead = false;  // destroyed; the record lives until no handler runs any more

    // The surface as cairo sees it; remade when the surface's pixels move or resize.
    cairo_surface_t* image = nullptr;
    const void* imagePixels = nullptr;
    int imageWidth = 0;
    int imageHeight = 0;

    std::map<unsigned, GSource*> timers;
    GdkPixbuf* bigIcon = nullptr;
    GdkPixbuf* smallIcon = nullptr;
    GdkCursor* appliedCursor = nullptr;  // owned by the cursor cache
};

struct GtkHost::State {
    struct CachedCursor {
        const IconImage* key = nullptr;
        IconImage copy;  // what the cursor was made from: the key may be reused
        GdkCursor* cursor = nullptr;
    };

    std::vector<std::unique_ptr<Window>> windows;
    // Destroyed windows wait here until no handler is running, which may still hold them.
    std::vector<std::unique_ptr<Window>> graveyard;
    int dispatchDepth = 0;
    guint paintIdle = 0;

    Window* cursorTarget = nullptr;  // the window whose set-cursor message is being handled
    bool cursorChosen = false;
    Window* pointerWindow = nullptr;  // the window last under the pointer
    // The last left press that may start a double click.
    Window* clickWindow = nullptr;
    guint32 clickTime = 0;
    CPoint clickPoint;
    std::vector<CachedCursor> cursors;
    GdkCursor* arrow = nullptr;

    GObject* webContext = nullptr;  // the WebKitWebContext of all web views, made on first use
};

// HostWindow is an opaque handle; the host's record stands behind it.
inline HostWindow* AsHandle(GtkHost::Window* w) { return reinterpret_cast<HostWindow*>(w); }

// The live window behind a handle, or null (unknown, stale or destroyed).
inline GtkHost::Window* FindWindow(GtkHost::State& state, HostWindow* handle) {
    for (const auto& w : state.windows)
        if (AsHandle(w.get()) == handle) return w->dead ? nullptr : w.get();
    return nullptr;
}
