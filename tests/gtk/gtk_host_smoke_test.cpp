// The GTK host on a real X server (run under Xvfb): windows where they belong, outlines that
// cut both the picture and the pointer, the web page pane showing its page, pointer input and
// the double click rule, the pointer picture, keys and close requests, timers inside a message
// box, paints before timers, and a surface that follows a resize.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gtk/gtk_host.h"
#include "res/resources.h"
#include "tests/gtk/x_screen.h"
#include "tests/support/temp_dir.h"
#include "tests/web/outline_file.h"
#include "web/web_page_dlg.h"

namespace {

constexpr uint32_t kBackdropColour = 0x20A040;
constexpr uint32_t kDialogColour = 0xC03020;
constexpr uint32_t kPageColour = 0x3050E0;
constexpr int kShowMs = 5000;
constexpr int kPageMs = 20000;

constexpr unsigned IDD_PROBE = 902;
constexpr DialogTemplate kProbeTemplate{IDD_PROBE,
                                        300,
                                        200,
                                        /*visible*/ true,
                                        /*centered*/ true,
                                        /*appWindow*/ true,
                                        /*toolWindow*/ false};

// GBK texts and their UTF-8 forms; the title ends in a byte that is not GBK.
constexpr char kGbkTitle[] = "\xb2\xe2\xca\xd4\x81";                   // "测试" and 0x81
constexpr char kUtf8Title[] = "\xe6\xb5\x8b\xe8\xaf\x95\xef\xbf\xbd";  // "测试" and U+FFFD
constexpr char kGbkCaption[] = "\xb4\xed\xce\xf3";                     // "错误"
constexpr char kUtf8Caption[] = "\xe9\x94\x99\xe8\xaf\xaf";

// A plain toolkit window under everything: what shows, and what takes the pointer, outside
// the outlines of the windows under test.
class Backdrop {
public:
    Backdrop() {
        GdkWindow* root = gdk_get_default_root_window();
        m_pWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_decorated(GTK_WINDOW(m_pWindow), FALSE);
        gtk_window_move(GTK_WINDOW(m_pWindow), 0, 0);
        gtk_widget_set_size_request(m_pWindow, gdk_window_get_width(root),
                                    gdk_window_get_height(root));
        gtk_widget_add_events(m_pWindow, GDK_BUTTON_PRESS_MASK);
        g_signal_connect(m_pWindow, "draw", G_CALLBACK(Draw), nullptr);
        g_signal_connect(m_pWindow, "button-press-event", G_CALLBACK(Press), this);
        gtk_widget_show(m_pWindow);
    }
    ~Backdrop() { gtk_widget_destroy(m_pWindow); }
    Backdrop(const Backdrop&) = delete;
    Backdrop& operator=(const Backdrop&) = delete;

    int presses = 0;

private:
    static gboolean Draw(GtkWidget*, cairo_t* cr, gpointer) {
        cairo_set_source_rgb(cr, 0x20 / 255.0, 0xA0 / 255.0, 0x40 / 255.0);
        cairo_paint(cr);
        return TRUE;
    }
    static gboolean Press(GtkWidget*, GdkEventButton* e, gpointer self) {
        if (e->type == GDK_BUTTON_PRESS) ++static_cast<Backdrop*>(self)->presses;
        return TRUE;
    }

    GtkWidget* m_pWindow;
};

enum class Mouse { Down, Up, DoubleClick };
struct MouseEvent {
    Mouse kind;
    CPoint point;
};

// A dialog that fills its surface with one colour and records what reaches it.
class ProbeDialog : public CDialog {
public:
    explicit ProbeDialog(unsigned id) : CDialog(id) {}

    std::optional<Region> outline;
    uint32_t colour = kDialogColour;
    bool launcherCursor = true;
    std::function<void()> onInit;
    std::function<void(unsigned)> onTimer;

    std::vector<MouseEvent> mouse;
    std::vector<std::string> log;  // "paint" and "timer", in order

    int OnCreate() override {
        if (outline) SetWindowRgn(outline, false);
        return 0;
    }
    bool OnInitDialog() override {
        if (onInit) onInit();
        return true;
    }
    void OnPaint() override {
        CPaintDC dc(this);
        const CRect box = dc.GetClipBox();
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) GetSurface().Row(y)[x] = colour;
        dc.NoteChanged(box);
        log.push_back("paint");
    }
    void OnTimer(unsigned id) override {
        log.push_back("timer");
        if (onTimer) onTimer(id);
    }
    void OnLButtonDown(unsigned, CPoint p) override { mouse.push_back({Mouse::Down, p}); }
    void OnLButtonUp(unsigned, CPoint p) override { mouse.push_back({Mouse::Up, p}); }
    void OnLButtonDblClk(unsigned, CPoint p) override { mouse.push_back({Mouse::DoubleClick, p}); }
    bool OnSetCursor(CWnd*, unsigned, unsigned) override {
        if (!launcherCursor) return false;
        SetCursor(LoadCursorResource(IDC_LAUNCHER_CURSOR));
        return true;
    }
};

// The launcher's arrangement: an 800 x 600 window with an outline of two rectangles and the
// web page pane 40, 37 from its corner.
class SceneDialog : public ProbeDialog {
public:
    static constexpr CRect kUpper{0, 0, 800, 350};
    static constexpr CRect kLower{0, 350, 500, 600};

    explicit SceneDialog(std::string url)
        : ProbeDialog(IDD_LAUNCHER_DIALOG), m_url(std::move(url)) {
        outline = Region{{kUpper, kLower}};
    }

    bool OnInitDialog() override {
        pane.SetURL(m_url.c_str());
        pane.Create(IDD_WEBPAGE_DIALOG, this);
        const CRect own = GetWindowRect();
        const CRect rect = pane.GetWindowRect();
        pane.MoveWindow(own.left + 40, own.top + 37, rect.Width(), rect.Height(), false);
        pane.ShowWindow(SW_SHOW);
        return true;
    }

    CWebPageDlg pane;

private:
    std::string m_url;
};

GtkWindow* ToplevelTitled(const char* title) {
    GtkWindow* found = nullptr;
    GList* list = gtk_window_list_toplevels();
    for (GList* l = list; l; l = l->next) {
        const char* t = gtk_window_get_title(GTK_WINDOW(l->data));
        if (t && std::string(t) == title) found = GTK_WINDOW(l->data);
    }
    g_list_free(list);
    return found;
}

GtkMessageDialog* OpenMessageDialog() {
    GtkMessageDialog* found = nullptr;
    GList* list = gtk_window_list_toplevels();
    for (GList* l = list; l; l = l->next)
        if (GTK_IS_MESSAGE_DIALOG(l->data) && gtk_widget_get_visible(GTK_WIDGET(l->data)))
            found = GTK_MESSAGE_DIALOG(l->data);
    g_list_free(list);
    return found;
}

// Ends a message box left open by a failing test, so that the test ends.
gboolean AnswerAnyMessageBox(gpointer) {
    if (GtkMessageDialog* box = OpenMessageDialog())
        gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
    return G_SOURCE_CONTINUE;
}

bool SameCursor(const CursorPicture& shown, const IconImage& image) {
    return shown.width == image.width && shown.height == image.height && shown.hotX == image.hotX &&
           shown.hotY == image.hotY && shown.pixels == image.pixels;
}

class GtkHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!InitGtkHost()) GTEST_SKIP() << "no X display";
        host = std::make_unique<GtkHost>();
        SetHost(host.get());
        RegisterLauncherResources();
        RegisterDialogTemplates(&kProbeTemplate, 1);
    }

    // The backdrop, then the scene over it, both on the screen.
    void OpenScene(const std::string& url) {
        backdrop = std::make_unique<Backdrop>();
        ASSERT_TRUE(WaitUntil([] { return ScreenPixel(5, 5) == kBackdropColour; }, kShowMs));
        scene = std::make_unique<SceneDialog>(url);
        ASSERT_TRUE(scene->Create(IDD_LAUNCHER_DIALOG, nullptr));
        ASSERT_TRUE(Shows(*scene, 700, 100, kDialogColour));
    }

    // Waits for the colour at client point x, y of wnd on the screen.
    static bool Shows(const CWnd& wnd, int x, int y, uint32_t colour, int timeoutMs = kShowMs) {
        const CRect r = wnd.GetWindowRect();
        return WaitUntil([&] { return ScreenPixel(r.left + x, r.top + y) == colour; }, timeoutMs);
    }
    static void PointAt(const CWnd& wnd, int x, int y) {
        const CRect r = wnd.GetWindowRect();
        MovePointer(r.left + x, r.top + y);
    }

    TempDir dir;
    std::unique_ptr<GtkHost> host;
    std::unique_ptr<Backdrop> backdrop;
    std::unique_ptr<SceneDialog> scene;
};

TEST_F(GtkHostTest, DialogShowsInsideItsOutlineAndThePaneShowsItsPage) {
    dir.Write("page.html", "<html><body style='margin:0;background:#3050e0'></body></html>");
    dir.Write("Ini/flashMask.rgn", OutlineFile({{0, 0, 572, 420}}));
    gchar* uri = g_filename_to_uri((dir.Path() / "page.html").c_str(), nullptr, nullptr);
    OpenScene(uri);
    g_free(uri);
    if (HasFatalFailure()) return;

    // Centred on the screen; the pane keeps its size at 40, 37 from the window's corner.
    GdkWindow* root = gdk_get_default_root_window();
    const CRect r = scene->GetWindowRect();
    EXPECT_EQ(r.left, (gdk_window_get_width(root) - 800) / 2);
    EXPECT_EQ(r.top, (gdk_window_get_height(root) - 600) / 2);
    EXPECT_EQ(scene->pane.GetWindowRect(),
              (CRect{r.left + 40, r.top + 37, r.left + 612, r.top + 543}));

    struct Point {
        int x, y;
        uint32_t colour;
    };
    // In the window's client coordinates; the pane covers 40..611 x 37..456 (its outline).
    const Point points[] = {
        {700, 100, kDialogColour},   {799, 349, kDialogColour},   {20, 580, kDialogColour},
        {499, 599, kDialogColour},   {799, 350, kBackdropColour}, {500, 599, kBackdropColour},
        {700, 500, kBackdropColour}, {39, 300, kDialogColour},    {100, 457, kDialogColour},
        {611, 457, kBackdropColour},
    };
    for (const Point& p : points)
        EXPECT_TRUE(Shows(*scene, p.x, p.y, p.colour)) << p.x << ", " << p.y;

    // The page fills the pane up to its outline, over the window and beyond its outline.
    EXPECT_TRUE(Shows(*scene, 40, 37, kPageColour, kPageMs));
    for (const Point& p : {Point{611, 456, kPageColour}, Point{560, 400, kPageColour}})
        EXPECT_TRUE(Shows(*scene, p.x, p.y, p.colour)) << p.x << ", " << p.y;
}

TEST_F(GtkHostTest, PointerReachesTheDialogOnlyInsideItsOutline) {
    OpenScene("");
    if (HasFatalFailure()) return;
    const IconImage& launcher = *LoadCursorResource(IDC_LAUNCHER_CURSOR);

    PointAt(*scene, 700, 100);
    EXPECT_TRUE(WaitUntil(
        [&] {
            auto c = CurrentCursor();
            return c && SameCursor(*c, launcher);
        },
        kShowMs))
        << "the handler's cursor is shown";
    Click();
    ASSERT_TRUE(WaitUntil([&] { return scene->mouse.size() >= 2; }, kShowMs));
    EXPECT_EQ(scene->mouse[0].kind, Mouse::Down);
    EXPECT_EQ(scene->mouse[1].kind, Mouse::Up);
    EXPECT_EQ(scene->mouse[0].point.x, 700);
    EXPECT_EQ(scene->mouse[0].point.y, 100);

    // Outside the outline the pointer reaches what lies beneath.
    PointAt(*scene, 700, 500);
    Click();
    EXPECT_TRUE(WaitUntil([&] { return backdrop->presses == 1; }, kShowMs));
    const std::optional<CursorPicture> beneath = CurrentCursor();
    Pump(100);
    EXPECT_EQ(scene->mouse.size(), 2u);

    // A handler that sets no cursor leaves the arrow, not the launcher's nor the one beneath.
    scene->launcherCursor = false;
    PointAt(*scene, 690, 110);
    EXPECT_TRUE(WaitUntil(
        [&] {
            auto c = CurrentCursor();
            return c && beneath && !SameCursor(*c, launcher) && c->pixels != beneath->pixels;
        },
        kShowMs));
}

TEST_F(GtkHostTest, SecondPressOfADoubleClickArrivesOnlyAsTheDoubleClick) {
    OpenScene("");
    if (HasFatalFailure()) return;
    using M = Mouse;
    const std::vector<std::vector<Mouse>> expected = {
        {M::Down, M::Up},
        {M::Down, M::Up, M::DoubleClick, M::Up},
        {M::Down, M::Up, M::DoubleClick, M::Up, M::Down, M::Up},  // the third starts anew
    };
    for (size_t clicks = 1; clicks <= expected.size(); ++clicks) {
        // Far from the last place, so the first press cannot pair with the last row's.
        const int x = 560 + 60 * static_cast<int>(clicks);
        PointAt(*scene, x, 200);
        Pump(50);
        scene->mouse.clear();
        for (size_t i = 0; i < clicks; ++i) {
            Click();
            Pump(40);
        }
        WaitUntil([&] { return scene->mouse.size() >= 2 * clicks; }, kShowMs);
        Pump(100);
        std::vector<Mouse> kinds;
        for (const MouseEvent& e : scene->mouse) {
            kinds.push_back(e.kind);
            EXPECT_EQ(e.point.x, x);
            EXPECT_EQ(e.point.y, 200);
        }
        EXPECT_EQ(kinds, expected[clicks - 1]) << clicks << " clicks";
    }
}

TEST_F(GtkHostTest, KeysAndCloseRequestsReachTheModalDialog) {
    struct Row {
        const char* what;
        std::function<void()> act;
        int result;
    };
    const Row rows[] = {
        {"Escape", [] { PressKey(XK_Escape); }, IDCANCEL},
        {"Return", [] { PressKey(XK_Return); }, IDOK},
        {"close request", [] { gtk_window_close(ToplevelTitled(kUtf8Title)); }, IDCANCEL},
    };
    for (const Row& row : rows) {
        ProbeDialog dlg(IDD_PROBE);
        bool acted = false;
        dlg.onInit = [&] {
            dlg.SetWindowText(kGbkTitle);
            dlg.SetTimer(1, 50);
            dlg.SetTimer(2, 10000);  // a bound, should nothing arrive
        };
        dlg.onTimer = [&](unsigned id) {
            if (id == 2) dlg.EndDialog(-7);
            if (id != 1 || acted) return;
            acted = true;
            PointAt(dlg, 150, 100);
            row.act();
        };
        EXPECT_EQ(dlg.DoModal(), row.result) << row.what;
        EXPECT_FALSE(dlg.IsWindow());
    }
}

TEST_F(GtkHostTest, TitleAndIconsReachTheToplevel) {
    ProbeDialog dlg(IDD_PROBE);
    ASSERT_TRUE(dlg.Create(IDD_PROBE, nullptr));
    dlg.SetWindowText(kGbkTitle);
    dlg.SetIcon(LoadIconResource(IDR_MAINFRAME), true);
    dlg.SetIcon(LoadIconResource(IDR_MAINFRAME), false);
    GtkWindow* toplevel = ToplevelTitled(kUtf8Title);
    ASSERT_NE(toplevel, nullptr) << "the GBK title, converted";

    GList* icons = gtk_window_get_icon_list(toplevel);
    ASSERT_EQ(g_list_length(icons), 2u);
    GdkPixbuf* big = GDK_PIXBUF(icons->data);
    GdkPixbuf* small = GDK_PIXBUF(icons->next->data);
    EXPECT_EQ(gdk_pixbuf_get_width(big), 32);
    EXPECT_EQ(gdk_pixbuf_get_width(small), 16);
    // The icon's centre is opaque deep blue (0xFF1C3A78): channels in the right order.
    const guchar* centre = gdk_pixbuf_get_pixels(big) + 16 * gdk_pixbuf_get_rowstride(big) + 16 * 4;
    EXPECT_EQ((std::vector<int>{centre[0], centre[1], centre[2], centre[3]}),
              (std::vector<int>{0x1C, 0x3A, 0x78, 0xFF}));
    g_list_free(icons);
}

TEST_F(GtkHostTest, TimersKeepFiringInsideAMessageBox) {
    ProbeDialog dlg(IDD_PROBE);
    ASSERT_TRUE(dlg.Create(IDD_PROBE, nullptr));
    dlg.SetWindowText(kGbkTitle);

    int outer = 0, nested = 0, boxResult = 0;
    bool inBox = false;
    std::string boxTitle, boxText;
    GtkMessageType boxType = GTK_MESSAGE_OTHER;
    GtkWindow* boxOwner = nullptr;
    dlg.onTimer = [&](unsigned) {
        if (inBox) {
            if (++nested != 3) return;
            GtkMessageDialog* box = OpenMessageDialog();
            if (!box) return;
            gchar* text = nullptr;
            g_object_get(box, "text", &text, "message-type", &boxType, nullptr);
            boxText = text ? text : "";
            g_free(text);
            boxTitle = gtk_window_get_title(GTK_WINDOW(box));
            boxOwner = gtk_window_get_transient_for(GTK_WINDOW(box));
            gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
            return;
        }
        if (++outer != 2) return;
        inBox = true;
        boxResult = dlg.MessageBox(kGbkCaption, kGbkCaption, MB_ICONERROR | MB_SYSTEMMODAL);
        inBox = false;
    };
    ASSERT_TRUE(dlg.SetTimer(1, 20));
    const guint bound = g_timeout_add(8000, AnswerAnyMessageBox, nullptr);
    WaitUntil([&] { return boxResult != 0; }, 10000);
    g_source_remove(bound);

    EXPECT_EQ(boxResult, IDOK);
    EXPECT_GE(nested, 3) << "ticks while the box was open";
    EXPECT_EQ(boxTitle, kUtf8Caption);
    EXPECT_EQ(boxText, kUtf8Caption);
    EXPECT_EQ(boxType, GTK_MESSAGE_ERROR);
    EXPECT_NE(boxOwner, nullptr);
    EXPECT_EQ(boxOwner, ToplevelTitled(kUtf8Title)) << "owned by the window, whose title is UTF-8";

    // A killed timer stays quiet.
    EXPECT_TRUE(dlg.KillTimer(1));
    EXPECT_FALSE(dlg.KillTimer(1));
    const int ticks = outer + nested;
    Pump(150);
    EXPECT_EQ(outer + nested, ticks);
}

TEST_F(GtkHostTest, PaintsComeBeforeTimersAndFollowAResize) {
    ProbeDialog dlg(IDD_PROBE);
    int ticks = 0;
    dlg.onInit = [&] { dlg.SetTimer(1, 20); };
    dlg.onTimer = [&](unsigned) {
        if (++ticks == 3) {
            dlg.Invalidate();
            g_usleep(30000);  // the next timer is due before the loop runs again
        }
        if (ticks == 6) dlg.KillTimer(1);
    };
    ASSERT_TRUE(dlg.Create(IDD_PROBE, nullptr));
    ASSERT_TRUE(WaitUntil([&] { return ticks == 6; }, kShowMs));
    ASSERT_FALSE(dlg.log.empty());
    EXPECT_EQ(dlg.log[0], "paint");
    // After the third timer invalidated the window, its paint comes before the fourth.
    size_t third = 0;
    for (int seen = 0; third < dlg.log.size(); ++third)
        if (dlg.log[third] == "timer" && ++seen == 3) break;
    ASSERT_LT(third + 2, dlg.log.size());
    EXPECT_EQ(dlg.log[third + 1], "paint");
    EXPECT_EQ(dlg.log[third + 2], "timer");

    // A larger surface is presented in full.
    ASSERT_TRUE(Shows(dlg, 150, 100, kDialogColour));
    dlg.colour = 0x405060;
    const CRect r = dlg.GetWindowRect();
    dlg.MoveWindow(r.left - 50, r.top - 30, 500, 300, true);
    EXPECT_TRUE(Shows(dlg, 10, 10, 0x405060));
    EXPECT_TRUE(Shows(dlg, 499, 299, 0x405060));

    // Destroying the window takes its timers along.
    dlg.SetTimer(2, 20);
    const size_t logged = dlg.log.size();
    dlg.DestroyWindow();
    Pump(100);
    EXPECT_EQ(dlg.log.size(), logged);
}

}  // namespace
