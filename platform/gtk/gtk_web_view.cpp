// Web views: WebKitGTK views placed over a window's surface.
#include <webkit2/webkit2.h>

#include "platform/gtk/gbk_text.h"
#include "platform/gtk/gtk_host.h"
#include "platform/gtk/gtk_host_state.h"
#include "platform/web_view.h"

namespace {

class GtkWebView : public WebView {
public:
    explicit GtkWebView(GtkWidget* view) : m_pView(GTK_WIDGET(g_object_ref(view))) {
        g_signal_connect(m_pView, "destroy", G_CALLBACK(OnDestroy), this);
    }
    ~GtkWebView() override {
        g_signal_handlers_disconnect_by_data(m_pView, this);
        // Still inside its window: the view goes with this object.
        if (!m_bDestroyed) gtk_widget_destroy(m_pView);
        g_object_unref(m_pView);
    }
    GtkWebView(const GtkWebView&) = delete;
    GtkWebView& operator=(const GtkWebView&) = delete;

    void Navigate(const std::string& gbkAddress) override {
        if (m_bDestroyed) return;
        webkit_web_view_load_uri(WEBKIT_WEB_VIEW(m_pView), GbkToUtf8(gbkAddress).c_str());
    }

private:
    // The view is destroyed with its window, which may happen before this object goes.
    static void OnDestroy(GtkWidget*, gpointer self) {
        static_cast<GtkWebView*>(self)->m_bDestroyed = true;
    }

    GtkWidget* m_pView;
    bool m_bDestroyed = false;
};

}  // namespace

std::unique_ptr<WebView> GtkHost::CreateWebView(HostWindow* handle, const CRect& rect) {
    State& s = state();
    Window* w = FindWindow(s, handle);
    if (!w) return nullptr;
    // One context for all views, keeping nothing on disk: no cookies, cache or local storage
    // survive the launcher.
    if (!s.webContext) s.webContext = G_OBJECT(webkit_web_context_new_ephemeral());
    if (!s.webContext) return nullptr;
    GtkWidget* view = webkit_web_view_new_with_context(WEBKIT_WEB_CONTEXT(s.webContext));
    if (!view) return nullptr;
    // Drawn without the GPU: composited pages are drawn shifted in shaped windows (such as
    // the pane cut by its outline), and the pane's page needs no acceleration.
    webkit_settings_set_hardware_acceleration_policy(
        webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view)),
        WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    gtk_widget_set_size_request(view, std::max(rect.Width(), 0), std::max(rect.Height(), 0));
    gtk_fixed_put(GTK_FIXED(w->layer), view, rect.left, rect.top);
    gtk_widget_show(view);
    return std::make_unique<GtkWebView>(view);
}
