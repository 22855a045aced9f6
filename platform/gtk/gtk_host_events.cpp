/*
 * Implements the GTK signal handlers and the paint, cursor and timer machinery behind them. Each
 * handler receives its Window record and does nothing once the record is dead. Otherwise it
 * forwards to the CWnd inside a Scope. Painting runs the CWnd's paint dispatch into its surface,
 * and the draw handler shows those pixels through a cairo image made over them. Pending paints run
 * from a high-priority idle and before each timer. Before each pointer message the window's
 * set-cursor handler runs, and the arrow is applied when it chooses nothing.
 */
#include "platform/gtk/gtk_host_events.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/gtk/icon_pixbuf.h"
#include "platform/wnd.h"

using Window = GtkHost::Window;
using State = GtkHost::State;

namespace {

// Key-state bits of the original desktop's pointer messages.
enum : unsigned {
    MK_LBUTTON = 0x1,
    MK_RBUTTON = 0x2,
    MK_SHIFT = 0x4,
    MK_CONTROL = 0x8,
    MK_MBUTTON = 0x10,
};

constexpr size_t kMaxCachedCursors = 8;
// Paints run once input is handled and before the toolkit redraws (GDK_PRIORITY_REDRAW).
constexpr int kPaintPriority = G_PRIORITY_HIGH_IDLE + 10;

// GDK numbers the right button 3 and the middle button 2, hence the crossed masks.
unsigned KeyFlags(guint state) {
    unsigned flags = 0;
    if (state & GDK_BUTTON1_MASK) flags |= MK_LBUTTON;
    if (state & GDK_BUTTON3_MASK) flags |= MK_RBUTTON;
    if (state & GDK_BUTTON2_MASK) flags |= MK_MBUTTON;
    if (state & GDK_SHIFT_MASK) flags |= MK_SHIFT;
    if (state & GDK_CONTROL_MASK) flags |= MK_CONTROL;
    return flags;
}

// Floors rather than truncates, so -0.5 becomes -1 instead of 0.
CPoint ClientPoint(double x, double y) {
    return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
}

// Contents are compared because the cache key is an address, which may later hold a different
// image.
bool SameImage(const IconImage& a, const IconImage& b) {
    return a.width == b.width && a.height == b.height && a.hotX == b.hotX && a.hotY == b.hotY &&
           a.pixels == b.pixels;
}

}  // namespace

// Only dispatch is given; readiness comes from the ready time set on each source.
GSourceFuncs GtkHost::Events::timerFuncs = {nullptr, nullptr, &GtkHost::Events::TimerDispatch,
                                            nullptr, nullptr, nullptr};

void GtkHost::Events::ReleaseImage(Window* w) {
    if (!w->image) return;
    // Finishing detaches cairo from the pixels, which belong to the window object.
    cairo_surface_finish(w->image);
    cairo_surface_destroy(w->image);
    w->image = nullptr;
    w->imagePixels = nullptr;
}

void GtkHost::Events::SchedulePaints(GtkHost* host) {
    State& s = host->state();
    // At most one idle is pending; PaintIdle clears the id when it runs.
    if (!s.paintIdle) s.paintIdle = g_idle_add_full(kPaintPriority, PaintIdle, host, nullptr);
}

gboolean GtkHost::Events::PaintIdle(gpointer data) {
    auto* host = static_cast<GtkHost*>(data);
    // Cleared before painting, so a paint that invalidates again can schedule a new idle.
    host->state().paintIdle = 0;
    PaintPending(host);
    return G_SOURCE_REMOVE;
}

void GtkHost::Events::PaintPending(GtkHost* host) {
    // Collected first because painting can create or destroy windows; dead is checked again for
    // each one.
    std::vector<Window*> due;
    for (const auto& w : host->state().windows)
        if (w->shown && !w->dead && w->wnd->NeedsPaint()) due.push_back(w.get());
    if (due.empty()) return;
    Scope scope(host);
    for (Window* w : due)
        if (!w->dead) w->wnd->DispatchPaint();
}

cairo_surface_t* GtkHost::Events::SurfaceImage(Window* w) {
    Surface& surface = w->wnd->GetSurface();
    const int width = surface.Width();
    const int height = surface.Height();
    // cairo reads the pixels in place, so the surface's row stride must equal cairo's RGB24 stride
    // for this width; otherwise nothing is drawn.
    if (width <= 0 || height <= 0 ||
        surface.StrideBytes() != cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width)) {
        ReleaseImage(w);
        return nullptr;
    }
    const void* pixels = surface.Row(0);
    // With the same buffer and size the wrapper is reused and marked dirty, so cairo rereads the
    // pixels.
    if (w->image && pixels == w->imagePixels && width == w->imageWidth &&
        height == w->imageHeight) {
        cairo_surface_mark_dirty(w->image);
        return w->image;
    }
    ReleaseImage(w);
    cairo_surface_t* image = cairo_image_surface_create_for_data(
        static_cast<unsigned char*>(const_cast<void*>(pixels)), CAIRO_FORMAT_RGB24, width, height,
        surface.StrideBytes());
    // On failure w->image is already null from the release above.
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return nullptr;
    }
    w->image = image;
    w->imagePixels = pixels;
    w->imageWidth = width;
    w->imageHeight = height;
    return image;
}

gboolean GtkHost::Events::Draw(GtkWidget*, cairo_t* cr, gpointer data) {
    auto* w = static_cast<Window*>(data);
    if (w->dead) return TRUE;
    // Pending invalidation is painted first, so what GTK shows is current; the paint may destroy
    // the window.
    if (w->wnd->NeedsPaint()) {
        Scope scope(w->host);
        w->wnd->DispatchPaint();
        if (w->dead) return TRUE;
    }
    if (cairo_surface_t* image = SurfaceImage(w)) {
        // SOURCE copies the pixels instead of blending them; RGB24 carries no alpha.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_paint(cr);
    }
    return TRUE;
}

bool GtkHost::Events::Accepts(const Window* w, CPoint p) {
    // The point must lie in the client rect and in the shape when one is set; pointer events
    // elsewhere are dropped.
    if (!w->wnd->GetClientRect().Contains(p)) return false;
    return !w->shape || w->shape->Contains(p);
}

GdkCursor* GtkHost::Events::CursorFor(State& s, const IconImage& image) {
    // A hit needs both the same address and equal contents.
    for (const auto& c : s.cursors)
        if (c.key == &image && SameImage(c.copy, image)) return c.cursor;
    GdkDisplay* display = gdk_display_get_default();
    GdkPixbuf* pixbuf = display ? PixbufFromIcon(image) : nullptr;
    if (!pixbuf) return nullptr;
    // The hotspot is clamped into the image; for example, hotX 40 on a 32-wide image becomes 31.
    const int hotX = std::clamp(image.hotX, 0, image.width - 1);
    const int hotY = std::clamp(image.hotY, 0, image.height - 1);
    GdkCursor* cursor = gdk_cursor_new_from_pixbuf(display, pixbuf, hotX, hotY);
    g_object_unref(pixbuf);
    if (!cursor) return nullptr;
    // At capacity the oldest cursor is released. Windows recording it as applied forget it, so the
    // next ApplyCursor sets a cursor again instead of skipping.
    if (s.cursors.size() >= kMaxCachedCursors) {
        GdkCursor* old = s.cursors.front().cursor;
        for (auto* list : {&s.windows, &s.graveyard})
            for (const auto& w : *list)
                if (w->appliedCursor == old) w->appliedCursor = nullptr;
        g_object_unref(old);
        s.cursors.erase(s.cursors.begin());
    }
    s.cursors.push_back({&image, image, cursor});
    return cursor;
}

void GtkHost::Events::ApplyCursor(Window* w, GdkCursor* cursor) {
    GdkWindow* window = w->area ? gtk_widget_get_window(w->area) : nullptr;
    // Nothing is done before the area has a GdkWindow, or when this cursor is already applied.
    if (!window || w->appliedCursor == cursor) return;
    gdk_window_set_cursor(window, cursor);
    w->appliedCursor = cursor;
}

bool GtkHost::Events::SetCursorFor(Window* w, unsigned message) {
    State& s = w->host->state();
    // The outer target and flag are saved and restored, so a set-cursor dispatch nested in
    // another, through a nested loop, leaves the outer one intact.
    Window* outerTarget = s.cursorTarget;
    const bool outerChosen = s.cursorChosen;
    s.cursorTarget = w;
    s.cursorChosen = false;
    s.pointerWindow = w;
    w->wnd->DispatchSetCursor(message);
    const bool chosen = s.cursorChosen;
    s.cursorTarget = outerTarget;
    s.cursorChosen = outerChosen;
    // False when the handler destroyed the window, so callers skip the pointer message.
    if (w->dead) return false;
    if (!chosen) ApplyCursor(w, s.arrow);
    return true;
}

gboolean GtkHost::Events::Motion(GtkWidget*, GdkEventMotion* e, gpointer data) {
    auto* w = static_cast<Window*>(data);
    const CPoint p = ClientPoint(e->x, e->y);
    if (w->dead || !Accepts(w, p)) return TRUE;
    Scope scope(w->host);
    if (SetCursorFor(w, WM_MOUSEMOVE)) w->wnd->OnMouseMove(KeyFlags(e->state), p);
    return TRUE;
}

bool GtkHost::Events::IsSecondClick(Window* w, guint32 time, CPoint p) {
    State& s = w->host->state();
    // These defaults stand when no GTK settings object exists.
    gint doubleTime = 400;
    gint distance = 5;
    if (GtkSettings* settings = gtk_settings_get_default())
        g_object_get(settings, "gtk-double-click-time", &doubleTime, "gtk-double-click-distance",
                     &distance, nullptr);
    // Unsigned subtraction survives wraparound of the event clock. For example, presses at 100 and
    // 350 ms within 5 pixels make a second click under a 400 ms limit; a negative limit gives
    // none.
    const bool second =
        s.clickWindow == w &&
        static_cast<guint32>(time - s.clickTime) < static_cast<guint32>(std::max(doubleTime, 0)) &&
        std::abs(p.x - s.clickPoint.x) <= distance && std::abs(p.y - s.clickPoint.y) <= distance;
    // After a double click the next press starts afresh, so a third quick press counts as a single
    // press.
    s.clickWindow = second ? nullptr : w;
    s.clickTime = time;
    s.clickPoint = p;
    return second;
}

gboolean GtkHost::Events::ButtonPress(GtkWidget*, GdkEventButton* e, gpointer data) {
    auto* w = static_cast<Window*>(data);
    // GDK follows the second press of a double click with a 2BUTTON_PRESS of its own;
    // the rule above already made that press the double click.
    if (w->dead || e->type != GDK_BUTTON_PRESS) return TRUE;
    if (e->button != GDK_BUTTON_PRIMARY) {
        // Any other button breaks a pending double click and is not delivered.
        w->host->state().clickWindow = nullptr;
        return TRUE;
    }
    const CPoint p = ClientPoint(e->x, e->y);
    if (!Accepts(w, p)) return TRUE;
    // Decided before SetCursorFor, so the click record is updated even if the handler destroys the
    // window.
    const bool doubleClick = IsSecondClick(w, e->time, p);
    Scope scope(w->host);
    if (!SetCursorFor(w, WM_LBUTTONDOWN)) return TRUE;
    // The left bit is added because GDK's state gives the buttons held before this press.
    const unsigned flags = KeyFlags(e->state) | MK_LBUTTON;
    if (doubleClick)
        w->wnd->OnLButtonDblClk(flags, p);
    else
        w->wnd->OnLButtonDown(flags, p);
    return TRUE;
}

gboolean GtkHost::Events::ButtonRelease(GtkWidget*, GdkEventButton* e, gpointer data) {
    auto* w = static_cast<Window*>(data);
    if (w->dead || e->button != GDK_BUTTON_PRIMARY) return TRUE;
    const CPoint p = ClientPoint(e->x, e->y);
    if (!Accepts(w, p)) return TRUE;
    Scope scope(w->host);
    // The left bit is removed because GDK's state still includes the button being released.
    if (SetCursorFor(w, WM_LBUTTONUP)) w->wnd->OnLButtonUp(KeyFlags(e->state) & ~MK_LBUTTON, p);
    return TRUE;
}

gboolean GtkHost::Events::Enter(GtkWidget*, GdkEventCrossing*, gpointer data) {
    auto* w = static_cast<Window*>(data);
    if (w->dead) return FALSE;
    Scope scope(w->host);
    // Entering records the pointer window and sets its cursor without a mouse message.
    SetCursorFor(w, WM_MOUSEMOVE);
    return FALSE;
}

gboolean GtkHost::Events::Leave(GtkWidget*, GdkEventCrossing*, gpointer data) {
    auto* w = static_cast<Window*>(data);
    State& s = w->host->state();
    // Cleared only when the pointer was recorded in this window.
    if (s.pointerWindow == w) s.pointerWindow = nullptr;
    return FALSE;
}

gboolean GtkHost::Events::KeyPress(GtkWidget* toplevel, GdkEventKey* e, gpointer data) {
    auto* w = static_cast<Window*>(data);
    if (w->dead) return FALSE;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(toplevel));
    // Keys reach the CWnd only while nothing or the drawing area has focus; another focused widget
    // keeps them.
    if (focus && focus != w->area) return FALSE;
    DialogKey key;
    switch (e->keyval) {
        case GDK_KEY_Escape:
            key = DialogKey::Escape;
            break;
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
        case GDK_KEY_ISO_Enter:
            key = DialogKey::Return;
            break;
        default:
            // Other keys return FALSE so GTK handles them.
            return FALSE;
    }
    Scope scope(w->host);
    w->wnd->OnKey(key);
    return TRUE;
}

gboolean GtkHost::Events::Delete(GtkWidget*, GdkEvent*, gpointer data) {
    auto* w = static_cast<Window*>(data);
    if (w->dead) return TRUE;
    Scope scope(w->host);
    // Returning TRUE stops GTK from destroying the window; closing is left to OnClose.
    w->wnd->OnClose();
    return TRUE;
}

gboolean GtkHost::Events::Configure(GtkWidget*, GdkEventConfigure* e, gpointer data) {
    auto* w = static_cast<Window*>(data);
    // Only position changes are forwarded; the recorded size is kept.
    if (w->dead || (e->x == w->rect.left && e->y == w->rect.top)) return FALSE;
    w->rect = {e->x, e->y, e->x + w->rect.Width(), e->y + w->rect.Height()};
    w->wnd->HostMoved(w->rect);
    return FALSE;
}

gboolean GtkHost::Events::TimerDispatch(GSource* source, GSourceFunc, gpointer) {
    auto* t = reinterpret_cast<TimerSource*>(source);
    // Due again one period from now, also for nested loops run by the handler itself.
    g_source_set_ready_time(source, g_source_get_time(source) + gint64{t->periodMs} * 1000);
    Window* w = t->window;
    if (w->dead) return G_SOURCE_CONTINUE;
    Scope scope(w->host);
    // Pending paints run before each timer, so the handler sees windows already painted.
    PaintPending(w->host);
    if (!w->dead) w->wnd->DispatchTimer(t->id);
    return G_SOURCE_CONTINUE;
}
