// The buttons and the tick: hit boxes, pictures, sounds, presses and the eight actions.
#include <algorithm>

#include "tests/app/launcher_fixture.h"

namespace {

using ::testing::ElementsAre;

// The exact paths the fake sound module records for entering a button, releasing over a button and
// Enter's launch; Played() is compared against these strings.
constexpr char kMouseIn[] = "Sound/StartUp/StartUp_MouseIn.wav";
constexpr char kClick[] = "Sound/StartUp/StartUp_Click.wav";
constexpr char kLogin[] = "Sound/StartUp/StartUp_Login.wav";

// SetUp opens the window, runs one tick and then clears the recorded sound calls, so each test
// starts from an empty log instead of the start-up init and volume calls.
class ButtonsTest : public LauncherTest {
protected:
    void SetUp() override {
        Open();
        Tick();
        fake_sound::calls.clear();
    }
    // Press and release at the current position, with a tick after each as a person would.
    void Click() {
        // Each Tick advances time by one tick period, so the window's timer handles the press and
        // the release on separate ticks.
        host.LButtonDown(*dlg, 0, 0);
        Tick();
        host.LButtonUp(*dlg, 0, 0);
        Tick();
    }
    void ClickAt(CPoint p) {
        MoveTo(p.x, p.y);
        Tick();
        Click();
    }
};

// Page's box has its corner at (495,77). Offsets with dx or dy of 0, dx of 128 or dy of 50 lie
// outside, while 1..127 by 1..49 lie inside, so the box excludes all four edges: (127,49) is
// inside, (128,10) is not.
TEST_F(ButtonsTest, HitBoxExcludesEveryEdge) {
    const CPoint page{495, 77};
    struct Case {
        int dx, dy;
        bool inside;
    } cases[] = {{0, 1, false},   {1, 0, false},   {1, 1, true},    {127, 49, true},
                 {128, 10, false}, {10, 50, false}, {127, 1, true},  {1, 49, true}};
    for (const Case& c : cases) {
        // Start from a point outside every box so each case is a fresh hover.
        MoveTo(10, 10);
        Tick();
        MoveTo(page.x + c.dx, page.y + c.dy);
        Tick();
        // Enter's box overlaps Page's top rows; only cases outside it count for Page alone.
        EXPECT_EQ(g_nLastHoverId == 3, c.inside) << c.dx << "," << c.dy;
    }
}

TEST_F(ButtonsTest, HoverPressAndReleaseShowTheirPicturesAndSounds) {
    // Regist's picture is sampled at (496,133), one pixel in from its corner (495,132); the colour
    // shows which of its three frames is drawn.
    CPoint p = Inside(4);  // Regist
    MoveTo(p.x + 30, p.y + 20);
    Tick();
    EXPECT_EQ(PixelAt(496, 133), HoverColour(4));
    EXPECT_THAT(fake_sound::Played(), ElementsAre(kMouseIn));
    Tick(3);  // staying inside plays nothing more
    EXPECT_EQ(fake_sound::Played().size(), 1u);

    // The release is what acts: it opens Regist's link and plays the click, while the next tick
    // returns to the hover picture without replaying the entry sound.
    host.LButtonDown(*dlg, 0, 0);
    Tick();
    EXPECT_EQ(PixelAt(496, 133), PressedColour(4));
    host.LButtonUp(*dlg, 0, 0);
    Tick();
    EXPECT_THAT(host.openedLinks, ElementsAre("http://regist/"));
    EXPECT_THAT(fake_sound::Played(), ElementsAre(kMouseIn, kClick));
    Tick();
    EXPECT_EQ(PixelAt(496, 133), HoverColour(4));  // back to hovered, without a sound
    EXPECT_EQ(fake_sound::Played().size(), 2u);

    MoveTo(10, 10);
    Tick();
    EXPECT_EQ(PixelAt(496, 133), NormalColour(4));
}

TEST_F(ButtonsTest, EnteringWithTheButtonHeldShowsHoverNotPressed) {
    // The press happens at (10,10), outside every box, before the pointer enters Pay, so a press
    // begun elsewhere shows only as hover.
    host.LButtonDown(*dlg, 10, 10);
    MoveTo(Inside(5).x + 40, Inside(5).y + 20);  // Pay, away from its neighbours
    Tick();
    EXPECT_EQ(PixelAt(505, 179), HoverColour(5));
    EXPECT_THAT(fake_sound::Played(), ElementsAre(kMouseIn));
}

TEST_F(ButtonsTest, EachLinkButtonOpensItsSlot) {
    struct Case {
        int id;
        const char* link;
    } cases[] = {{3, "http://page/"}, {4, "http://regist/"}, {5, "http://pay/"},
                 {6, "http://gm/"},   {7, "http://system/"}};
    for (const Case& c : cases) {
        host.openedLinks.clear();
        MoveTo(10, 10);
        Tick();
        CPoint p = Inside(c.id);
        ClickAt({p.x + 60, p.y + 20});  // the middle of the box, away from its neighbours
        EXPECT_THAT(host.openedLinks, ElementsAre(c.link)) << "button " << c.id;
    }
}

TEST_F(ButtonsTest, OverlapHoversTheHigherIdAndClicksBothInIdOrder) {
    // (510,180) lies in Regist's box (from 495,132) and Pay's (from 504,178); hover goes to the
    // higher id, but one click acts on both, Regist first.
    MoveTo(510, 180);  // Regist (4) and Pay (5)
    Tick();
    EXPECT_EQ(g_nLastHoverId, 5);
    Click();
    EXPECT_THAT(host.openedLinks, ElementsAre("http://regist/", "http://pay/"));
}

TEST_F(ButtonsTest, EnterOverPageStartsOnlyThePatcher) {
    // (500,80) lies in Enter's box and Page's. Enter ends the modal run and starts the patcher
    // with "blacknull", and Page's link is never opened.
    MoveTo(500, 80);  // Enter (1) and Page (3)
    Tick();
    Click();
    ASSERT_EQ(host.programStarts.size(), 1u);
    EXPECT_EQ(host.programStarts[0].path, "/opt/game/AutoPatch.exe");
    EXPECT_THAT(host.programStarts[0].args, ElementsAre("blacknull"));
    EXPECT_TRUE(host.openedLinks.empty());
    EXPECT_TRUE(dlg->IsModalDone());
    EXPECT_EQ(fake_sound::Played().back(), kLogin);
    EXPECT_FALSE(g_bTickBusy);
}

TEST_F(ButtonsTest, EnterWithoutItsOwnPathStaysOpenAndTriesAgain) {
    // Without a module path the patcher cannot be located: nothing starts, the window stays open
    // and the tick is not left busy; once a path is given, the next tick starts the patcher from
    // the module's directory.
    host.modulePath.reset();
    CPoint p = Inside(1);
    ClickAt({p.x + 10, p.y + 5});
    EXPECT_TRUE(host.programStarts.empty());
    EXPECT_FALSE(dlg->IsModalDone());
    EXPECT_FALSE(g_bTickBusy);
    host.modulePath = "C:\\Games\\launcher.exe";  // the flags were kept: the next tick acts
    Tick();
    ASSERT_EQ(host.programStarts.size(), 1u);
    EXPECT_EQ(host.programStarts[0].path, "C:\\Games\\AutoPatch.exe");
}

// Neither half may open a link: a press and its release must both be over the same button.
TEST_F(ButtonsTest, MovingBetweenPressAndReleaseCancels) {
    CPoint page = Inside(3), regist = Inside(4);
    // Press on one button, release over another.
    MoveTo(page.x + 60, page.y + 20);
    Tick();
    host.LButtonDown(*dlg, 0, 0);
    Tick();
    MoveTo(regist.x + 60, regist.y + 20);
    Tick();
    host.LButtonUp(*dlg, 0, 0);
    Tick();
    // Press in empty space, release over a button.
    MoveTo(10, 10);
    Tick();
    host.LButtonDown(*dlg, 0, 0);
    Tick();
    MoveTo(page.x + 60, page.y + 20);
    Tick();
    host.LButtonUp(*dlg, 0, 0);
    Tick();
    EXPECT_TRUE(host.openedLinks.empty());
}

TEST_F(ButtonsTest, ReleaseWithoutPressIsDropped) {
    CPoint page = Inside(3);
    MoveTo(page.x + 60, page.y + 20);
    Tick();
    host.LButtonUp(*dlg, 0, 0);
    Tick();
    // A release with no press before it is not kept as pending, so the later press has nothing to
    // pair with.
    EXPECT_EQ(dlg->m_bMouseUp, 0);
    host.LButtonDown(*dlg, 0, 0);
    Tick();
    EXPECT_TRUE(host.openedLinks.empty());  // the stale release did not pair with this press
}

TEST_F(ButtonsTest, DoubleClickActsOnce) {
    CPoint page = Inside(3);
    MoveTo(page.x + 60, page.y + 20);
    Tick();
    // A double click followed by three ticks still opens the link only once.
    host.DoubleClick(*dlg, 0, 0);
    Tick(3);
    EXPECT_EQ(host.openedLinks.size(), 1u);
}

TEST_F(ButtonsTest, CreditIsSilent) {
    CPoint credit = Inside(8);
    MoveTo(credit.x + 60, credit.y + 20);
    Tick();
    // The log is cleared after hovering, so the check shows that Credit plays nothing on press or
    // release and opens no link.
    fake_sound::calls.clear();
    Click();
    EXPECT_TRUE(fake_sound::Played().empty());
    EXPECT_TRUE(host.openedLinks.empty());
}

TEST_F(ButtonsTest, NullLinksOpenNothingButStillClick) {
    // "NuLl" in Page's slot is matched regardless of letter case and opens nothing, yet the click
    // sound still plays.
    links[0] = "NuLl";
    dir.Write("ini/play.dat", PlayDat(links));
    dlg->LoadLinks();
    CPoint page = Inside(3);
    ClickAt({page.x + 60, page.y + 20});
    EXPECT_TRUE(host.openedLinks.empty());
    EXPECT_EQ(fake_sound::Played().back(), kClick);
}

TEST_F(ButtonsTest, NestedTickOnlyProcessesSound) {
    // With g_bTickBusy set, ProcessTick only forwards "process 0 0" to the sound module.
    g_bTickBusy = true;
    fake_sound::calls.clear();
    dlg->ProcessTick();
    EXPECT_THAT(fake_sound::calls, ElementsAre("process 0 0"));
    g_bTickBusy = false;
}

TEST_F(ButtonsTest, TwoFrameEntryHoversWithFrameZero) {
    // With two frames Pay has no hover frame: hovering draws frame 0 (normal colour) and pressing
    // draws frame 1.
    dir.Write("ani/play.ani", "[Pay]\nFrameAmount=2\nFrame0=btn/Pay_n.tga\nFrame1=btn/Pay_p.tga\n");
    dlg->m_aniTable.Load("ani/play.ani");
    MoveTo(Inside(5).x + 40, Inside(5).y + 20);
    Tick();
    EXPECT_EQ(PixelAt(505, 179), NormalColour(5));
    host.LButtonDown(*dlg, 0, 0);
    Tick();
    EXPECT_EQ(PixelAt(505, 179), PressedColour(5));
}

TEST_F(ButtonsTest, ButtonWithoutEntryIsInert) {
    // After reopening with only the Bg entry, Page has no entry: hovering sets no hover id and
    // clicking opens nothing.
    dir.Write("ani/play.ani", "[Bg]\nFrameAmount=1\nFrame0=bg/left.tga\n");
    Open();
    CPoint page = Inside(3);
    ClickAt({page.x + 60, page.y + 20});
    EXPECT_EQ(g_nLastHoverId, 0);
    EXPECT_TRUE(host.openedLinks.empty());
}

// Exit: the link of slot 6 only on the first two launches of a day, then cancel.
class ExitTest : public LauncherTest {};

TEST_F(ExitTest, OpensItsLinkOnTheFirstTwoLaunchesOfADay) {
    struct Case {
        int launch;
        const char* link;
        bool opens;
    } cases[] = {{1, "http://exit/", true}, {2, "http://exit/", true}, {3, "http://exit/", false},
                 {1, "NULL", false},        {1, "nUlL", false}};
    for (const Case& c : cases) {
        // Removing GameSetUp.ini restarts the launch count for each case; then Exit is clicked on
        // each of the case's launches, and every run cancels.
        std::filesystem::remove("ini/GameSetUp.ini");
        links[6] = c.link;
        dir.Write("ini/play.dat", PlayDat(links));
        for (int i = 1; i <= c.launch; ++i) {
            host.openedLinks.clear();
            fake_sound::Reset();
            g_nLastHoverId = 0;
            CPoint exit = Inside(2);
            int result = RunModal([&] {
                MoveTo(exit.x + 60, exit.y + 20);
                Tick();
                host.LButtonDown(*dlg, 0, 0);
                Tick();
                host.LButtonUp(*dlg, 0, 0);
                Tick();
                // By the end of the script the 1000 timer is already gone, before the modal run
                // has returned.
                EXPECT_FALSE(host.HasTimer(*dlg, 1000));
            });
            EXPECT_EQ(result, IDCANCEL);
        }
        // openedLinks is cleared at each launch, so this counts only what the case's last launch
        // opened.
        EXPECT_EQ(host.openedLinks.size(), c.opens ? 1u : 0u) << c.launch << " " << c.link;
        EXPECT_EQ(fake_sound::Played().back(), kClick);
    }
}

}  // namespace
