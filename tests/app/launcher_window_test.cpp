// The main window: start-up order, painting, keys, the pane, and shutting down.
#include <algorithm>

#include "tests/app/launcher_fixture.h"

namespace {

using ::testing::ElementsAre;

TEST_F(LauncherTest, StartsUpInOrderAndShutsDownCleanly) {
    // isFirstRun starts at 1 so the test can see it rewritten to 0 once the run ends.
    dir.Write("ini/Startgame.ini", "[Read]\nisFirstRun=1\n");
    int result = RunModal([&] {
        EXPECT_EQ(host.TitleOf(*dlg), "Play");
        EXPECT_TRUE(host.IsVisible(*dlg));
        EXPECT_TRUE(host.HasTimer(*dlg, 1000));
        // The launch is counted before the sound module starts; the volume follows.
        EXPECT_THAT(fake_sound::calls, ElementsAre("init", "volume 100"));
        EXPECT_NE(dir.Read("ini/GameSetUp.ini").find("Counts=1"), std::string::npos);
        host.Key(*dlg, DialogKey::Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(fake_sound::calls.back(), "destroy");
    EXPECT_NE(dir.Read("ini/Startgame.ini").find("isFirstRun=0"), std::string::npos);
    EXPECT_EQ(host.WindowCount(), 0u);  // the pane went with its owner
    // After the run g_pLauncherDlg still points at the window; only destroying the object clears
    // it.
    EXPECT_EQ(g_pLauncherDlg, dlg.get());
    dlg.reset();
    EXPECT_EQ(g_pLauncherDlg, nullptr);
}

TEST_F(LauncherTest, ReturnDoesNothingEscapeAndCloseCancelSilently) {
    for (bool useClose : {false, true}) {
        fake_sound::Reset();
        int result = RunModal([&] {
            host.Key(*dlg, DialogKey::Return);
            // 90 ms is three tick periods; Return has still not closed the window, and Escape and
            // a close request both cancel without a sound or a link.
            host.AdvanceTime(90);
            EXPECT_FALSE(dlg->IsModalDone());
            if (useClose) host.CloseRequest(*dlg);
            else host.Key(*dlg, DialogKey::Escape);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(fake_sound::Played().empty());
        EXPECT_TRUE(host.openedLinks.empty());
    }
}

TEST_F(LauncherTest, PaintsBothBackgroundHalvesAndAFrame) {
    Open();
    Tick();
    // The left half's colour appears at (5,5) and the right half's at (600,590); the window's
    // corners and left edge are black from the frame control.
    EXPECT_EQ(PixelAt(5, 5), kBgLeft);
    EXPECT_EQ(PixelAt(600, 590), kBgRight);
    EXPECT_EQ(PixelAt(0, 300), 0u);  // the frame control's black edge
    EXPECT_EQ(PixelAt(799, 599), 0u);
}

TEST_F(LauncherTest, SingleBackgroundFrameIsDrawnAtBothPlaces) {
    dir.Write("ani/play.ani", "[Bg]\nFrameAmount=1\nFrame0=bg/left.tga\n");
    Open();
    Tick();
    // With one background frame, the left picture is also drawn over the right half, at x 520 and
    // 790.
    EXPECT_EQ(PixelAt(5, 5), kBgLeft);
    EXPECT_EQ(PixelAt(520, 5), kBgLeft);
    EXPECT_EQ(PixelAt(790, 5), kBgLeft);
}

TEST_F(LauncherTest, MissingFilesStillOpenTheWindow) {
    std::filesystem::remove_all("ani");
    std::filesystem::remove("ini/play.dat");
    std::filesystem::remove("ini/StrRes.ini");
    Open();
    Tick(3);
    EXPECT_TRUE(dlg->IsWindow());
    // The string table and the link table each report once; the counters are created.
    ASSERT_EQ(host.messageBoxes.size(), 2u);
    EXPECT_EQ(host.messageBoxes[0].text, "can't open file:ini/StrRes.ini\xA3\xA1");
    EXPECT_EQ(host.messageBoxes[1].text, "error on open ini/play.dat.");
    EXPECT_TRUE(host.navigations.empty());
    EXPECT_TRUE(dir.Exists("ini/GameSetUp.ini"));
    EXPECT_EQ(PixelAt(5, 5), 0u);
}

TEST_F(LauncherTest, SoundFailureIsReportedWhileTheTimerRuns) {
    // A non-zero init result makes sound start-up fail. While the box is open, 90 ms of time
    // yields three process calls, so the timer already runs, and the volume is set only after the
    // box is dismissed.
    fake_sound::initResult = 1;
    int ticksDuringBox = 0;
    host.onMessageBox = [&](const HeadlessHost::MessageBoxCall& box) {
        EXPECT_EQ(box.text, "No sound");
        EXPECT_EQ(box.caption, "Error");
        EXPECT_EQ(box.style, unsigned{MB_ICONERROR});
        EXPECT_TRUE(box.hadOwner);
        size_t before = fake_sound::calls.size();
        host.AdvanceTime(90);
        ticksDuringBox = static_cast<int>(
            std::count(fake_sound::calls.begin() + before, fake_sound::calls.end(), "process 0 0"));
        EXPECT_EQ(std::count(fake_sound::calls.begin(), fake_sound::calls.end(), "volume 100"), 0);
        return IDOK;
    };
    Open();
    EXPECT_EQ(ticksDuringBox, 3);
    EXPECT_EQ(fake_sound::calls.back(), "volume 100");
    Tick();
    EXPECT_EQ(fake_sound::calls.back(), "process 0 0");
}

TEST_F(LauncherTest, PaneIsPlacedShownAndNavigatedOnce) {
    Open();
    CRect main = host.RectOf(*dlg);
    CRect pane = host.RectOf(dlg->m_dlgWebPage);
    // The pane sits 40 by 37 pixels in from the main window's top-left corner and navigates once
    // to slot 5's link.
    EXPECT_EQ(pane.left, main.left + 40);
    EXPECT_EQ(pane.top, main.top + 37);
    EXPECT_GT(pane.Width(), 0);
    EXPECT_TRUE(host.IsVisible(dlg->m_dlgWebPage));
    EXPECT_THAT(host.navigations, ElementsAre("http://pane/"));
}

TEST_F(LauncherTest, OutlineFileShapesTheWindow) {
    std::string rgn;
    auto put32 = [&](int32_t v) {
        for (int i = 0; i < 4; ++i) rgn += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    };
    for (int32_t v : {48, 32, 1, 1, 16, 0, 0, 100, 50, 0, 0, 100, 50}) put32(v);
    dir.Write("Ini/PlayMask.rgn", rgn);
    Open();
    auto shape = host.ShapeOf(*dlg);
    ASSERT_TRUE(shape.has_value());
    // The shape contains (99,49) but not (100,10), so the right edge at x 100 lies outside the
    // window's shape.
    EXPECT_TRUE(shape->Contains({99, 49}));
    EXPECT_FALSE(shape->Contains({100, 10}));
}

TEST_F(LauncherTest, PointerShowsTheLauncherCursor) {
    Open();
    MoveTo(10, 10);
    // The cursor is checked right after the first mouse move.
    EXPECT_EQ(host.lastCursor, LoadCursorResource(IDC_LAUNCHER_CURSOR));
}

}  // namespace
