// Web views: WebKitGTK views placed over a window's surface. A view is made shortly after it
// is asked for, once the launcher's first frame is on the screen; an address given before then
// is requested as soon as the view exists.
#include <string>

#include "platform/gtk/gbk_text.h"
#include "platform/gtk/gtk_host.h"
#include "platform/gtk/gtk_host_state.h"
#include "platform/gtk/webkit_library.h"
#include "platform/web_view.h"

namespace {

// Long enough for the first tick to draw the buttons, short enough to go unnoticed.
constexpr guint kCreateDelayMs = 100;

class GtkWebView : public WebView {
public:
    GtkWebView(GtkHost::State& hostState, HostWindow* window, const CRect& rect)
        : m_hostState(hostState), m_window(window), m_rect(rect) {
        m_createSource = g_timeout_add_full(G_PRIORITY_LOW, kCreateDelayMs, OnCreateDue, this,
                                            nullptr);
    }
    ~GtkWebView() override {
        if (m_createSource) g_source_remove(m_createSource);
        if (!m_pView) return;
        g_signal_handlers_disconnect_by_data(m_pView, this);
        // Still inside its window: the view goes with this object.
        if (!m_bDestroyed) gtk_widget_destroy(m_pView);
        g_object_unref(m_pView);
    }
    GtkWebView(const GtkWebView&) = delete;
    GtkWebView& operator=(const GtkWebView&) = delete;

    void Navigate(const std::string& gbkAddress) override {
        if (m_pView && !m_bDestroyed) Load(GbkToUtf8(gbkAddress));
        else if (!m_pView && m_createSource) m_pendingUri = GbkToUtf8(gbkAddress);
    }

private:
    static gboolean OnCreateDue(gpointer self) {
        auto* view = static_cast<GtkWebView*>(self);
        view->m_createSource = 0;
        view->Create();
        return G_SOURCE_REMOVE;
    }

    void Create() {
        const WebKitLibrary* lib = LoadWebKitLibrary();
        GtkHost::State& s = m_hostState;
        GtkHost::Window* w = FindWindow(s, m_window);
        if (!lib || !w) return;
        // One context for all views, keeping nothing on disk: no cookies, cache or local
        // storage survive the launcher.
        if (!s.webContext) s.webContext = G_OBJECT(lib->newEphemeralContext());
        if (!s.webContext) return;
        GtkWidget* view = lib->newViewWithContext(reinterpret_cast<WebKitWebContext*>(s.webContext));
        if (!view) return;
        auto* webView = reinterpret_cast<WebKitWebView*>(view);
        // Drawn without the GPU: composited pages are drawn shifted in shaped windows (such as
        // the pane cut by its outline), and the pane's page needs no acceleration.
        lib->setAccelerationPolicy(lib->viewSettings(webView),
                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
        gtk_widget_set_size_request(view, std::max(m_rect.Width(), 0),
                                    std::max(m_rect.Height(), 0));
        gtk_fixed_put(GTK_FIXED(w->layer), view, m_rect.left, m_rect.top);
        gtk_widget_show(view);
        m_pView = GTK_WIDGET(g_object_ref(view));
        g_signal_connect(m_pView, "destroy", G_CALLBACK(OnDestroy), this);
        if (!m_pendingUri.empty()) Load(m_pendingUri);
        m_pendingUri.clear();
    }

    void Load(const std::string& uri) {
        if (const WebKitLibrary* lib = LoadWebKitLibrary())
            lib->loadUri(reinterpret_cast<WebKitWebView*>(m_pView), uri.c_str());
    }

    // The view is destroyed with its window, which may happen before this object goes.
    static void OnDestroy(GtkWidget*, gpointer self) {
        static_cast<GtkWebView*>(self)->m_bDestroyed = true;
    }

    GtkHost::State& m_hostState;
    HostWindow* m_window;
    CRect m_rect;
    guint m_createSource = 0;
    std::string m_pendingUri;
    GtkWidget* m_pView = nullptr;
    bool m_bDestroyed = false;
};

}  // namespace

std::unique_ptr<WebView> GtkHost::CreateWebView(HostWindow* handle, const CRect& rect) {
    if (!FindWindow(state(), handle)) return nullptr;
    return std::make_unique<GtkWebView>(state(), handle, rect);
}
