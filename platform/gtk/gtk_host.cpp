/*
 * Implements the host interface with GTK. Each native window is a Window record in the shared
 * State. The record holds an undecorated toplevel, a fixed layer and a drawing area whose signals
 * go to the Events handlers. Handles given to the framework are these records' addresses; the
 * calls that take one look them up with FindWindow and return early on null. Destroyed records
 * move to a graveyard and are freed at once only when dispatchDepth is zero. Timers are custom
 * GSources per window, and changes that may need repainting schedule an idle paint pass.
 */
#include "platform/gtk/gtk_host.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <clocale>

#include "platform/gtk/gbk_text.h"
#include "platform/gtk/gtk_host_events.h"
#include "platform/gtk/gtk_host_state.h"
#include "platform/gtk/icon_pixbuf.h"
#include "platform/wnd.h"

using Window = GtkHost::Window;
using State = GtkHost::State;

namespace {

// The original desktop raises shorter periods to this; zero would spin.
constexpr unsigned kMinTimerPeriodMs = 10;
// A small icon larger than this side in either direction is scaled to a square of this size.
constexpr int kSmallIconSide = 16;

// Rebuilds the icon list from whichever pixbufs are set. GTK keeps its own references, so only the
// list itself is freed here.
void SetIconList(Window* w) {
    GList* list = nullptr;
    if (w->bigIcon) list = g_list_append(list, w->bigIcon);
    if (w->smallIcon) list = g_list_append(list, w->smallIcon);
    gtk_window_set_icon_list(GTK_WINDOW(w->toplevel), list);
    g_list_free(list);
}

// Where a new window goes: the centre of the work area, or its owner's corner (an owned
// popup's template position is relative to its owner), or the screen's corner.
CPoint InitialPosition(const DialogTemplate& tmpl, int width, int height, const Window* owner) {
    // Centring offsets the window within the monitor's work area, clamped at zero so an oversized
    // window starts at the area's corner. For example, a 400x300 window on a 1920x1040 area at
    // (0,0) goes to (760,370).
    if (tmpl.centered) {
        GdkDisplay* display = gdk_display_get_default();
        GdkMonitor* monitor = display ? gdk_display_get_primary_monitor(display) : nullptr;
        // Falls back to the display's first monitor when none is marked primary.
        if (!monitor && display) monitor = gdk_display_get_monitor(display, 0);
        if (monitor) {
            GdkRectangle area;
            gdk_monitor_get_workarea(monitor, &area);
            return {area.x + std::max(0, (area.width - width) / 2),
                    area.y + std::max(0, (area.height - height) / 2)};
        }
    }
    // Also reached when centring was asked for but no monitor was found.
    if (owner) return {owner->rect.left, owner->rect.top};
    return {0, 0};
}

}  // namespace

bool InitGtkHost() {
    // Caches the first outcome (-1 untried, 1 opened, 0 failed), so later calls neither retry nor
    // reinitialise GTK.
    static int opened = -1;
    if (opened >= 0) return opened == 1;
    g_set_prgname("launcher");
    // Exact placement and window shapes need X11; XWayland provides it on Wayland desktops.
    gdk_set_allowed_backends("x11");
    opened = gtk_init_check(nullptr, nullptr) ? 1 : 0;
    // Data files are read the same way whatever the desktop's language.
    if (opened) setlocale(LC_NUMERIC, "C");
    return opened == 1;
}

// --- GtkHost ---------------------------------------------------------------------------------

GtkHost::GtkHost() : m_pState(std::make_unique<State>()) {
    // The named cursor is tried first and the legacy left pointer second. Without a default
    // display, arrow stays null.
    if (GdkDisplay* display = gdk_display_get_default()) {
        m_pState->arrow = gdk_cursor_new_from_name(display, "default");
        if (!m_pState->arrow) m_pState->arrow = gdk_cursor_new_for_display(display, GDK_LEFT_PTR);
    }
}

GtkHost::~GtkHost() {
    State& s = state();
    while (!s.windows.empty()) DestroyWindow(AsHandle(s.windows.back().get()));
    s.graveyard.clear();
    if (s.paintIdle) g_source_remove(s.paintIdle);
    for (auto& c : s.cursors) g_object_unref(c.cursor);
    if (s.arrow) g_object_unref(s.arrow);
    if (s.webContext) g_object_unref(s.webContext);
    // Uninstalls itself only while it is still the installed host.
    if (HasHost() && &GetHost() == this) SetHost(nullptr);
}

HostWindow* GtkHost::CreateWindow(CWnd& wnd, const DialogTemplate& tmpl, HostWindow* owner) {
    State& s = state();
    // An owner handle that is not found gives an unowned window rather than a failure.
    Window* ownerWindow = owner ? FindWindow(s, owner) : nullptr;
    auto w = std::make_unique<Window>();
    w->host = this;
    w->wnd = &wnd;
    w->owner = ownerWindow;
    // Sizes below one pixel are raised to one for the widget and for the recorded rect.
    const int width = std::max(tmpl.width, 1);
    const int height = std::max(tmpl.height, 1);

    w->toplevel = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWindow* window = GTK_WINDOW(w->toplevel);
    gtk_window_set_decorated(window, FALSE);
    gtk_window_set_resizable(window, FALSE);
    if (ownerWindow) gtk_window_set_transient_for(window, GTK_WINDOW(ownerWindow->toplevel));
    // The original desktop's rule: owned and tool windows have no taskbar entry unless they
    // ask for one.
    if (tmpl.toolWindow || (ownerWindow && !tmpl.appWindow)) {
        gtk_window_set_skip_taskbar_hint(window, TRUE);
        gtk_window_set_skip_pager_hint(window, TRUE);
    }
    if (tmpl.toolWindow) gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_UTILITY);

    w->layer = gtk_fixed_new();
    w->area = gtk_drawing_area_new();
    // The drawing area's size request sets the window's size. Placed at (0,0) in the fixed layer,
    // its coordinates equal client coordinates.
    gtk_widget_set_size_request(w->area, width, height);
    // Without these masks the drawing area would not receive the pointer signals connected below.
    gtk_widget_add_events(w->area, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK |
                                       GDK_BUTTON_RELEASE_MASK | GDK_ENTER_NOTIFY_MASK |
                                       GDK_LEAVE_NOTIFY_MASK);
    gtk_fixed_put(GTK_FIXED(w->layer), w->area, 0, 0);
    gtk_container_add(GTK_CONTAINER(w->toplevel), w->layer);
    gtk_widget_show(w->area);
    gtk_widget_show(w->layer);

    const CPoint at = InitialPosition(tmpl, width, height, ownerWindow);
    gtk_window_move(window, at.x, at.y);
    // Recorded from the requested position at once; Configure updates it when the window manager
    // places the window elsewhere.
    w->rect = {at.x, at.y, at.x + width, at.y + height};

    Window* raw = w.get();
    // Each handler receives the record. DestroyWindow disconnects them by that same data pointer.
    g_signal_connect(w->area, "draw", G_CALLBACK(Events::Draw), raw);
    g_signal_connect(w->area, "motion-notify-event", G_CALLBACK(Events::Motion), raw);
    g_signal_connect(w->area, "button-press-event", G_CALLBACK(Events::ButtonPress), raw);
    g_signal_connect(w->area, "button-release-event", G_CALLBACK(Events::ButtonRelease), raw);
    g_signal_connect(w->area, "enter-notify-event", G_CALLBACK(Events::Enter), raw);
    g_signal_connect(w->area, "leave-notify-event", G_CALLBACK(Events::Leave), raw);
    g_signal_connect(w->toplevel, "key-press-event", G_CALLBACK(Events::KeyPress), raw);
    g_signal_connect(w->toplevel, "delete-event", G_CALLBACK(Events::Delete), raw);
    g_signal_connect(w->toplevel, "configure-event", G_CALLBACK(Events::Configure), raw);

    s.windows.push_back(std::move(w));
    return AsHandle(raw);
}

void GtkHost::DestroyWindow(HostWindow* handle) {
    State& s = state();
    Window* w = FindWindow(s, handle);
    if (!w) return;
    // The timers go first, so none fires for this record after this point.
    for (auto& [id, source] : w->timers) {
        g_source_destroy(source);
        g_source_unref(source);
    }
    w->timers.clear();
    w->dead = true;
    w->shown = false;
    if (s.pointerWindow == w) s.pointerWindow = nullptr;
    if (s.clickWindow == w) s.clickWindow = nullptr;
    // Owned windows only lose their owner link here; destroying them is left to the framework.
    for (const auto& other : s.windows)
        if (other->owner == w) other->owner = nullptr;

    // Disconnecting before gtk_widget_destroy keeps signals emitted during destruction away from
    // the record.
    g_signal_handlers_disconnect_by_data(w->area, w);
    g_signal_handlers_disconnect_by_data(w->toplevel, w);
    gtk_widget_destroy(w->toplevel);
    w->toplevel = w->layer = w->area = nullptr;
    w->appliedCursor = nullptr;
    // The cairo image wraps the CWnd's surface pixels and is released along with the widgets.
    Events::ReleaseImage(w);
    if (w->bigIcon) g_object_unref(w->bigIcon);
    if (w->smallIcon) g_object_unref(w->smallIcon);
    w->bigIcon = w->smallIcon = nullptr;

    auto it = std::find_if(s.windows.begin(), s.windows.end(),
                           [w](const auto& p) { return p.get() == w; });
    // Moved to the graveyard rather than freed, since a handler further up the stack may still
    // hold the record.
    s.graveyard.push_back(std::move(*it));
    s.windows.erase(it);
    if (s.dispatchDepth == 0) s.graveyard.clear();
}

void GtkHost::ShowWindow(HostWindow* handle, bool show) {
    State& s = state();
    Window* w = FindWindow(s, handle);
    if (!w) return;
    w->shown = show;
    if (!show) {
        gtk_widget_hide(w->toplevel);
        return;
    }
    // Present both maps and raises the window.
    gtk_window_present(GTK_WINDOW(w->toplevel));
    // Owned windows stay above their owner, also where no window manager sees to it.
    for (const auto& owned : s.windows) {
        if (owned->owner != w || !owned->shown) continue;
        // Only shown owned windows that already have a GdkWindow are raised.
        if (GdkWindow* window = gtk_widget_get_window(owned->toplevel)) gdk_window_raise(window);
    }
    // Hidden windows are skipped by the paint pass, so showing one schedules a pass.
    Events::SchedulePaints(this);
}

CRect GtkHost::GetWindowRect(HostWindow* handle) {
    Window* w = FindWindow(state(), handle);
    return w ? w->rect : CRect{};
}

void GtkHost::MoveWindow(HostWindow* handle, const CRect& screenRect) {
    Window* w = FindWindow(state(), handle);
    if (!w) return;
    const int width = std::max(screenRect.Width(), 1);
    const int height = std::max(screenRect.Height(), 1);
    gtk_window_move(GTK_WINDOW(w->toplevel), screenRect.left, screenRect.top);
    // The position is always set; a resize is requested only when the size changes.
    if (width != w->rect.Width() || height != w->rect.Height()) {
        gtk_widget_set_size_request(w->area, width, height);
        gtk_window_resize(GTK_WINDOW(w->toplevel), width, height);
    }
    // Stored with the clamped size; for example, {10,10,10,20} is recorded as {10,10,11,20}.
    w->rect = {screenRect.left, screenRect.top, screenRect.left + width, screenRect.top + height};
    Events::SchedulePaints(this);
}

void GtkHost::SetWindowTitle(HostWindow* handle, const std::string& gbkTitle) {
    // The title is converted from GBK on each call.
    if (Window* w = FindWindow(state(), handle))
        gtk_window_set_title(GTK_WINDOW(w->toplevel), GbkToUtf8(gbkTitle).c_str());
}

void GtkHost::SetWindowIcon(HostWindow* handle, HICON icon, bool big) {
    Window* w = FindWindow(state(), handle);
    if (!w) return;
    // The pixbuf returned here is owned by this method and ends up in the slot or is released.
    GdkPixbuf* pixbuf = icon ? PixbufFromIcon(*icon) : nullptr;
    // For example, a 32x32 small icon becomes 16x16, while a 16x8 small icon and any big icon keep
    // their size.
    if (pixbuf && !big &&
        (gdk_pixbuf_get_width(pixbuf) > kSmallIconSide ||
         gdk_pixbuf_get_height(pixbuf) > kSmallIconSide)) {
        GdkPixbuf* small =
            gdk_pixbuf_scale_simple(pixbuf, kSmallIconSide, kSmallIconSide, GDK_INTERP_BILINEAR);
        g_object_unref(pixbuf);
        pixbuf = small;
    }
    // The slot's previous reference is dropped; a null icon simply empties the slot.
    GdkPixbuf*& slot = big ? w->bigIcon : w->smallIcon;
    if (slot) g_object_unref(slot);
    slot = pixbuf;
    SetIconList(w);
}

void GtkHost::SetWindowShape(HostWindow* handle, const Region* region) {
    Window* w = FindWindow(state(), handle);
    if (!w) return;
    // The stored copy is what Accepts tests pointer positions against.
    if (region)
        w->shape = *region;
    else
        w->shape.reset();
    // The same outline for what is drawn and what takes the pointer: outside it, the pointer
    // reaches whatever lies beneath.
    cairo_region_t* outline = nullptr;
    // Empty rects are skipped. A null region passes a null outline to both calls, which removes
    // any shape.
    if (region) {
        outline = cairo_region_create();
        for (const CRect& r : region->rects) {
            if (r.IsEmpty()) continue;
            const cairo_rectangle_int_t rect{r.left, r.top, r.Width(), r.Height()};
            cairo_region_union_rectangle(outline, &rect);
        }
    }
    gtk_widget_shape_combine_region(w->toplevel, outline);
    gtk_widget_input_shape_combine_region(w->toplevel, outline);
    if (outline) cairo_region_destroy(outline);
    Events::SchedulePaints(this);
}

void GtkHost::PresentSurface(HostWindow* handle, const CRect& changed) {
    Window* w = FindWindow(state(), handle);
    // Hidden windows are not queued; the draw handler copies the whole retained surface once the
    // window is drawn again.
    if (!w || !w->shown) return;
    // Clipped in client coordinates to the surface, whose size may differ from the widget's.
    const CRect box = changed.Intersect(w->wnd->GetSurface().Bounds());
    if (!box.IsEmpty())
        gtk_widget_queue_draw_area(w->area, box.left, box.top, box.Width(), box.Height());
}

void GtkHost::SetPointerCursor(HCURSOR cursor) {
    State& s = state();
    // During a set-cursor dispatch the cursor goes to that dispatch's window and cursorChosen is
    // set, so SetCursorFor skips its arrow fallback. Otherwise the cursor goes to the window last
    // under the pointer.
    Window* target = s.cursorTarget ? s.cursorTarget : s.pointerWindow;
    if (s.cursorTarget) s.cursorChosen = true;
    if (!target || target->dead) return;
    // A null cursor, or a picture that cannot be made, shows the arrow.
    GdkCursor* picture = cursor ? Events::CursorFor(s, *cursor) : nullptr;
    Events::ApplyCursor(target, picture ? picture : s.arrow);
}

bool GtkHost::SetTimer(HostWindow* handle, unsigned id, unsigned periodMs) {
    Window* w = FindWindow(state(), handle);
    if (!w) return false;
    KillTimer(handle, id);  // setting an existing timer again restarts it with the new period
    // For example, a period of 0 becomes 10 ms.
    periodMs = std::max(periodMs, kMinTimerPeriodMs);
    // Allocated at the size of TimerSource, so window, id and period follow the GSource header in
    // one block.
    GSource* source = g_source_new(&Events::timerFuncs, sizeof(Events::TimerSource));
    auto* timer = reinterpret_cast<Events::TimerSource*>(source);
    timer->window = w;
    timer->id = id;
    timer->periodMs = periodMs;
    g_source_set_name(source, "launcher timer");
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    // A handler that runs a nested loop (a message box) keeps receiving its timer.
    g_source_set_can_recurse(source, TRUE);
    // First due one period from now; TimerDispatch sets each later deadline.
    g_source_set_ready_time(source, g_get_monotonic_time() + gint64{periodMs} * 1000);
    g_source_attach(source, nullptr);
    // The map holds the source's reference, which KillTimer or DestroyWindow releases.
    w->timers[id] = source;
    return true;
}

bool GtkHost::KillTimer(HostWindow* handle, unsigned id) {
    Window* w = FindWindow(state(), handle);
    if (!w) return false;
    auto it = w->timers.find(id);
    if (it == w->timers.end()) return false;
    // Destroy detaches the source from the context; unref then drops the map's reference.
    g_source_destroy(it->second);
    g_source_unref(it->second);
    w->timers.erase(it);
    return true;
}

void GtkHost::RunModalLoop(const bool& done) {
    while (!done) g_main_context_iteration(nullptr, TRUE);
}
