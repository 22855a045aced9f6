// The framework on the headless host: the order of messages a window sees.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/static_control.h"
#include "platform/wnd.h"

namespace {

using ::testing::ElementsAre;

// The ids match the ids passed to CDialog and Create below, and the second and third fields match
// the paint boxes the tests expect: 200x100 for 900 and 50x40 for 901.
constexpr DialogTemplate kMain{900, 200, 100, true, true, true, false};
constexpr DialogTemplate kOwned{901, 50, 40, false, false, false, true};

// Writes each framework callback into a log shared by every instance as "<name> <event>", so one
// vector shows how several dialogs' messages interleave.
class RecordingDlg : public CDialog {
public:
    RecordingDlg(std::vector<std::string>& log, const char* name, unsigned tmpl = 900)
        : CDialog(tmpl), m_log(log), m_name(name) {}

    // OnCreate returns this value; FailedCreationEndsDoModalWithMinusOne sets -1 to make creation
    // fail.
    int createResult = 0;
    std::function<void()> onInit;
    std::function<void()> onTimer;

    int OnCreate() override {
        Log("create");
        return createResult;
    }
    bool OnInitDialog() override {
        // Records visibility so the tests can check that initialisation runs before the window is
        // shown.
        Log(IsWindowVisible() ? "init visible" : "init hidden");
        if (onInit) onInit();
        return true;
    }
    void OnPaint() override {
        // The paint DC's clip box is the area being painted; the tests expect the whole client
        // area.
        CPaintDC dc(this);
        CRect box = dc.GetClipBox();
        Log("paint " + std::to_string(box.Width()) + "x" + std::to_string(box.Height()));
    }
    void OnTimer(unsigned id) override {
        Log("timer " + std::to_string(id));
        if (onTimer) onTimer();
    }
    void OnLButtonDown(unsigned, CPoint) override { Log("down"); }
    void OnLButtonUp(unsigned, CPoint) override { Log("up"); }
    void OnLButtonDblClk(unsigned, CPoint) override { Log("dblclk"); }
    void OnOK() override {
        Log("ok");
        CDialog::OnOK();
    }
    void OnCancel() override {
        Log("cancel");
        CDialog::OnCancel();
    }
    void OnDestroy() override { Log("destroy"); }

private:
    void Log(const std::string& what) { m_log.push_back(m_name + " " + what); }
    std::vector<std::string>& m_log;
    std::string m_name;
};

class FrameworkTest : public ::testing::Test {
protected:
    // Registered in the constructor, before any test body makes a dialog, so Create and DoModal
    // can look up ids 900 and 901.
    FrameworkTest() {
        const DialogTemplate templates[] = {kMain, kOwned};
        RegisterDialogTemplates(templates, 2);
    }
    HeadlessHost host;
    std::vector<std::string> log;
};

// Trace: init starts timer 7 and creates the owned dialog; both paint after init; the timer fires
// every 30 ms and its second tick ends the modal loop with 42. The owned dialog is destroyed
// before main, and no window is left.
TEST_F(FrameworkTest, ModalDialogRunsCreateInitPaintTimersThenDestroysOwnedFirst) {
    RecordingDlg main(log, "main");
    RecordingDlg owned(log, "owned", 901);
    main.onInit = [&] {
        main.SetTimer(7, 30);
        owned.Create(901, &main);
    };
    int ticks = 0;
    main.onTimer = [&] {
        if (++ticks == 2) main.EndDialog(42);
    };
    host.maxIdleMs = 1000;
    EXPECT_EQ(main.DoModal(), 42);
    EXPECT_THAT(log, ElementsAre("main create", "main init hidden", "owned create",
                                 "owned init hidden", "main paint 200x100", "owned paint 50x40",
                                 "main timer 7", "main timer 7", "owned destroy", "main destroy"));
    EXPECT_EQ(host.WindowCount(), 0u);
}

TEST_F(FrameworkTest, FailedCreationEndsDoModalWithMinusOne) {
    RecordingDlg main(log, "main");
    main.createResult = -1;
    EXPECT_EQ(main.DoModal(), -1);
    EXPECT_THAT(log, ElementsAre("main create", "main destroy"));
}

TEST_F(FrameworkTest, TimersKeepRunningInsideAMessageBox) {
    RecordingDlg main(log, "main");
    ASSERT_TRUE(main.Create(900, nullptr));
    main.SetTimer(1, 30);
    // The fake message box advances time 60 ms while open, two periods of the 30 ms timer, so two
    // ticks show that the message box's loop still dispatches timers; the paint still pending from
    // Create is delivered first.
    host.onMessageBox = [&](const HeadlessHost::MessageBoxCall&) {
        host.AdvanceTime(60);
        return IDOK;
    };
    log.clear();
    EXPECT_EQ(main.MessageBox("text", "caption", MB_OK), IDOK);
    EXPECT_THAT(log, ElementsAre("main paint 200x100", "main timer 1", "main timer 1"));
    EXPECT_TRUE(host.messageBoxes[0].hadOwner);
}

TEST_F(FrameworkTest, KeysAndCloseRequestsBecomeCommands) {
    RecordingDlg main(log, "main");
    ASSERT_TRUE(main.Create(900, nullptr));
    log.clear();
    host.Key(main, DialogKey::Return);
    host.Key(main, DialogKey::Escape);
    // A close request gives the same command as Escape.
    host.CloseRequest(main);
    EXPECT_THAT(log, ElementsAre("main ok", "main cancel", "main cancel"));
}

TEST_F(FrameworkTest, DoubleClickSecondPressArrivesOnlyAsDoubleClick) {
    RecordingDlg main(log, "main");
    ASSERT_TRUE(main.Create(900, nullptr));
    log.clear();
    // The second press arrives as dblclk rather than down, so the log holds only one "down".
    host.DoubleClick(main, 5, 5);
    EXPECT_THAT(log, ElementsAre("main down", "main up", "main dblclk", "main up"));
}

TEST_F(FrameworkTest, KilledTimerStops) {
    RecordingDlg main(log, "main");
    ASSERT_TRUE(main.Create(900, nullptr));
    main.SetTimer(3, 30);
    host.AdvanceTime(30);
    EXPECT_TRUE(main.KillTimer(3));
    log.clear();
    host.AdvanceTime(300);
    EXPECT_TRUE(log.empty());
    // After a timer is killed, a second kill of the same id reports false.
    EXPECT_FALSE(main.KillTimer(3));
}

TEST_F(FrameworkTest, BlackFrameControlPaintsItsEdgeAfterTheParent) {
    RecordingDlg main(log, "main");
    CStatic frame;
    ASSERT_TRUE(main.Create(900, nullptr));
    // The surface is filled white first, so black pixels can only come from the frame.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) main.GetSurface().Row(y)[x] = 0xFFFFFF;
    frame.Attach(&main, 1000, {0, 0, 200, 100}, true);
    main.Invalidate();
    // Advancing 1 ms lets the pending paint run; the edge pixels are then black and an interior
    // pixel stays white.
    host.AdvanceTime(1);
    EXPECT_EQ(main.GetSurface().Pixel(0, 50), 0u);
    EXPECT_EQ(main.GetSurface().Pixel(199, 99), 0u);
    EXPECT_EQ(main.GetSurface().Pixel(1, 1), 0xFFFFFFu);
}

}  // namespace
