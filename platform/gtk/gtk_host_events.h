// The GTK host's signal handlers and what they share with the host: every call into a
// window's handlers goes through here. Shared by the host's sources only.
#pragma once

#include <gtk/gtk.h>

#include "platform/gtk/gtk_host_state.h"

struct GtkHost::Events {
    // Around every call into a window's handlers: destroyed windows are freed only once no
    // handler runs any more, and paints that the handlers made due are scheduled.
    class Scope {
    public:
        explicit Scope(GtkHost* host) : m_pHost(host) { ++host->state().dispatchDepth; }
        ~Scope() {
            State& s = m_pHost->state();
            if (--s.dispatchDepth == 0) s.graveyard.clear();
            SchedulePaints(m_pHost);
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        GtkHost* m_pHost;
    };

    struct TimerSource {
        GSource source;
        Window* window;
        unsigned id;
        unsigned periodMs;
    };

    // Paints: scheduled after every dispatch, run for shown windows with an invalid part.
    static void SchedulePaints(GtkHost* host);
    static gboolean PaintIdle(gpointer data);
    static void PaintPending(GtkHost* host);

    // The window's surface as a cairo image, remade when the window resized it.
    static cairo_surface_t* SurfaceImage(Window* w);
    static void ReleaseImage(Window* w);
    static gboolean Draw(GtkWidget*, cairo_t* cr, gpointer data);

    // The pointer picture.
    static GdkCursor* CursorFor(State& s, const IconImage& image);
    static void ApplyCursor(Window* w, GdkCursor* cursor);
    // The set-cursor message that precedes every pointer message. The handler's choice is
    // applied as it is made; without one the pointer is the arrow. False when the handler
    // destroyed the window.
    static bool SetCursorFor(Window* w, unsigned message);

    // Without capture a window learns only of the pointer over its visible part; the implicit
    // grab of a press would report it beyond that.
    static bool Accepts(const Window* w, CPoint p);
    // The original desktop's rule: a press soon after a press of the same window, near it,
    // is a double click instead of a press; the press after a double click starts anew.
    static bool IsSecondClick(Window* w, guint32 time, CPoint p);
    static gboolean Motion(GtkWidget*, GdkEventMotion* e, gpointer data);
    static gboolean ButtonPress(GtkWidget*, GdkEventButton* e, gpointer data);
    static gboolean ButtonRelease(GtkWidget*, GdkEventButton* e, gpointer data);
    static gboolean Enter(GtkWidget*, GdkEventCrossing*, gpointer data);
    static gboolean Leave(GtkWidget*, GdkEventCrossing*, gpointer data);

    // As the original desktop's dialog manager: a focused control that takes all keys (a web
    // view) gets them; otherwise Escape and Return go to the dialog.
    static gboolean KeyPress(GtkWidget* toplevel, GdkEventKey* e, gpointer data);
    // A close request: the window's handler decides; the toolkit never closes it itself.
    static gboolean Delete(GtkWidget*, GdkEvent*, gpointer data);
    // The window manager moved the window.
    static gboolean Configure(GtkWidget*, GdkEventConfigure* e, gpointer data);

    // Timers: main-context sources that may fire again inside their own handler's nested loop.
    static gboolean TimerDispatch(GSource* source, GSourceFunc, gpointer);
    static GSourceFuncs timerFuncs;
};
