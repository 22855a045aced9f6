// The web page pane on the headless host: one request at creation, nothing after, a pane that
// no key or close request ends, an empty pane when no web view can be made, its outline file.
#include "web/web_page_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "res/resources.h"
#include "tests/support/temp_dir.h"
#include "tests/web/outline_file.h"

namespace {

// Records where web views are placed.
class PaneHost : public HeadlessHost {
public:
    // Logs the target window and rectangle, then hands creation to the headless host. The tests
    // can check where the view went and still get the host's view, or none when webViewAvailable
    // is false.
    std::unique_ptr<WebView> CreateWebView(HostWindow* window, const CRect& rect) override {
        viewWindows.push_back(window);
        viewRects.push_back(rect);
        return HeadlessHost::CreateWebView(window, rect);
    }
    // Each CreateWebView call adds one element to each vector, in call order, so viewWindows[i]
    // and viewRects[i] describe the same call.
    std::vector<HostWindow*> viewWindows;
    std::vector<CRect> viewRects;
};

class WebPageDlgTest : public ::testing::Test {
protected:
    // Registers the launcher resources and then creates the owner from IDD_LAUNCHER_DIALOG. Every
    // test's pane is created as a popup owned by this window.
    WebPageDlgTest() {
        RegisterLauncherResources();
        EXPECT_TRUE(owner.Create(IDD_LAUNCHER_DIALOG, nullptr));
    }

    // As the main window does: address, creation as an owned popup, placement, show.
    bool OpenPane(const char* url) {
        // The address is set before Create because the first test expects the only request to come
        // at creation; a later SetURL requests nothing.
        pane.SetURL(url);
        bool created = pane.Create(IDD_WEBPAGE_DIALOG, &owner);
        CRect own = owner.GetWindowRect();
        CRect rect = pane.GetWindowRect();
        // Puts the pane 40 across and 37 down from the owner's top-left corner and keeps its own
        // width and height.
        pane.MoveWindow(own.left + 40, own.top + 37, rect.Width(), rect.Height(), false);
        pane.ShowWindow(SW_SHOW);
        // Returns what Create returned, not whether showing worked; the no-web-view test ignores
        // it.
        return created;
    }

    // The folder and host are declared first, so they are built before owner and pane and
    // destroyed after them.
    TempDir dir;
    PaneHost host;
    CDialog owner{IDD_LAUNCHER_DIALOG};
    CWebPageDlg pane;
};

TEST_F(WebPageDlgTest, RequestsItsAddressOnceAtCreationWithAViewOverTheWholePane) {
    // The check expects the stored address to be byte for byte the same as the one given,
    // non-ASCII bytes included.
    ASSERT_TRUE(OpenPane("http://news.example/\xd0\xc2\xce\xc5?id=7"));
    EXPECT_EQ(host.navigations,
              std::vector<std::string>{"http://news.example/\xd0\xc2\xce\xc5?id=7"});

    ASSERT_EQ(host.viewRects.size(), 1u);
    EXPECT_EQ(host.viewWindows[0], pane.GetSafeHwnd());
    // The single view must cover the pane from its own origin, 572 wide and 506 high.
    EXPECT_EQ(host.viewRects[0], (CRect{0, 0, 572, 506}));
    EXPECT_EQ(pane.m_wndBrowser.GetDlgCtrlID(), CWebPageDlg::kBrowserId);
    EXPECT_TRUE(host.IsVisible(pane));

    // A later address, showing again and time passing request nothing more.
    pane.SetURL("http://other.example/");
    pane.ShowWindow(SW_SHOW);
    host.AdvanceTime(1000);
    EXPECT_EQ(host.navigations.size(), 1u);
}

TEST_F(WebPageDlgTest, EmptyAddressGivesABlankViewAndNoRequest) {
    // Tries both an empty string and a null pointer. Each still gets a view, and across both
    // passes navigations stays empty.
    for (const char* url : {"", static_cast<const char*>(nullptr)}) {
        CWebPageDlg blank;
        blank.SetURL(url);
        ASSERT_TRUE(blank.Create(IDD_WEBPAGE_DIALOG, &owner));
        EXPECT_TRUE(blank.m_wndBrowser.HasView());
    }
    EXPECT_TRUE(host.navigations.empty());
}

TEST_F(WebPageDlgTest, CloseRequestEnterAndEscapeLeaveThePaneOpen) {
    ASSERT_TRUE(OpenPane("http://news.example/"));
    // After a close request, Enter and Escape, neither the pane nor the owner may finish, and no
    // second request may appear.
    host.CloseRequest(pane);
    host.Key(pane, DialogKey::Return);
    host.Key(pane, DialogKey::Escape);
    host.AdvanceTime(100);
    EXPECT_TRUE(pane.IsWindow());
    EXPECT_TRUE(host.IsVisible(pane));
    EXPECT_FALSE(pane.IsModalDone());
    EXPECT_FALSE(owner.IsModalDone());
    EXPECT_EQ(host.navigations.size(), 1u);
}

TEST_F(WebPageDlgTest, WithoutAWebViewThePaneOpensEmptyAndSaysNothing) {
    // With no web view the pane must still open and show, with no request and no message box.
    host.webViewAvailable = false;
    OpenPane("http://news.example/");
    EXPECT_TRUE(pane.IsWindow());
    EXPECT_TRUE(host.IsVisible(pane));
    EXPECT_FALSE(pane.m_wndBrowser.HasView());
    EXPECT_TRUE(host.navigations.empty());
    EXPECT_TRUE(host.messageBoxes.empty());
}

TEST_F(WebPageDlgTest, TakesItsOutlineFromTheOutlineFile) {
    // A 100 x 50 rectangle over a 60 x 30 one; OutlineFile writes their bound 0,0,100,80 into the
    // header.
    const std::vector<CRect> rects = {{0, 0, 100, 50}, {0, 50, 60, 80}};
    dir.Write("Ini/flashMask.rgn", OutlineFile(rects));
    ASSERT_TRUE(OpenPane("http://news.example/"));
    std::optional<Region> shape = host.ShapeOf(pane);
    ASSERT_TRUE(shape);
    // The pane's shape must hold the same rectangles in the same order.
    EXPECT_EQ(shape->rects, rects);
    EXPECT_EQ(host.navigations.size(), 1u);  // the outline changes nothing else
}

TEST_F(WebPageDlgTest, WithoutAnOutlineFileThePaneStaysRectangular) {
    ASSERT_TRUE(OpenPane("http://news.example/"));
    // No outline file is written, so ShapeOf returns nothing.
    EXPECT_FALSE(host.ShapeOf(pane));
}

TEST_F(WebPageDlgTest, ShowsTheLauncherCursor) {
    ASSERT_TRUE(OpenPane("http://news.example/"));
    host.MouseMove(pane, 10, 10);
    EXPECT_EQ(host.lastCursor, LoadCursorResource(IDC_LAUNCHER_CURSOR));
}

TEST_F(WebPageDlgTest, GoesWithItsOwner) {
    ASSERT_TRUE(OpenPane("http://news.example/"));
    // Destroying the owner must also destroy the owned pane, leaving the host with no windows.
    owner.DestroyWindow();
    EXPECT_FALSE(pane.IsWindow());
    EXPECT_EQ(host.WindowCount(), 0u);
}

}  // namespace
