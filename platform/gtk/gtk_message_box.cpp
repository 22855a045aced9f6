// Message boxes: modal GTK message dialogs, run in a nested loop where timers go on firing.
#include <gtk/gtk.h>

#include "platform/gtk/gbk_text.h"
#include "platform/gtk/gtk_host.h"
#include "platform/gtk/gtk_host_events.h"
#include "platform/gtk/gtk_host_state.h"
#include "platform/wnd.h"

namespace {

// The icon field of the style.
constexpr unsigned kIconMask = 0xF0;
constexpr unsigned kIconQuestion = 0x20;
constexpr unsigned kIconWarning = 0x30;
constexpr unsigned kIconInformation = 0x40;

}  // namespace

int GtkHost::MessageBox(HostWindow* owner, const std::string& gbkText,
                        const std::string& gbkCaption, unsigned style) {
    Window* ownerWindow = owner ? FindWindow(state(), owner) : nullptr;
    GtkMessageType type = GTK_MESSAGE_OTHER;
    switch (style & kIconMask) {
        case MB_ICONERROR:
            type = GTK_MESSAGE_ERROR;
            break;
        case kIconQuestion:
            type = GTK_MESSAGE_QUESTION;
            break;
        case kIconWarning:
            type = GTK_MESSAGE_WARNING;
            break;
        case kIconInformation:
            type = GTK_MESSAGE_INFO;
            break;
        default:
            break;
    }
    GtkWindow* parent = ownerWindow ? GTK_WINDOW(ownerWindow->toplevel) : nullptr;
    GtkWidget* box = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, type, GTK_BUTTONS_OK, "%s",
                                            GbkToUtf8(gbkText).c_str());
    gtk_window_set_title(GTK_WINDOW(box), GbkToUtf8(gbkCaption).c_str());
    // Over its owner when the owner is on the screen, else (an owner still initialising) in
    // the middle of the screen.
    if (!parent || !gtk_widget_get_mapped(GTK_WIDGET(parent)))
        gtk_window_set_position(GTK_WINDOW(box), GTK_WIN_POS_CENTER);
    if (style & MB_SYSTEMMODAL) gtk_window_set_keep_above(GTK_WINDOW(box), TRUE);
    g_object_ref(box);
    gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
    g_object_unref(box);
    Events::SchedulePaints(this);
    // The box has one button; closing it otherwise counts as that button too.
    return IDOK;
}
