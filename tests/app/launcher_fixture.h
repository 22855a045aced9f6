// A skin folder and a headless host for running the launcher's main window in tests.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/launcher_dlg.h"
#include "platform/headless/headless_host.h"
#include "res/resources.h"
#include "tests/support/fake_velsound.h"
#include "tests/support/pictures.h"
#include "tests/support/temp_dir.h"

// Colours of the test skin: each button's three states and the two background halves.
constexpr uint32_t kBgLeft = 0x102030, kBgRight = 0x203040;
constexpr uint32_t NormalColour(int id) { return 0x010000u * id + 0x11; }
constexpr uint32_t PressedColour(int id) { return 0x010000u * id + 0x22; }
constexpr uint32_t HoverColour(int id) { return 0x010000u * id + 0x33; }

struct ButtonSpec {
    int id;
    const char* name;
    int x, y;
};
inline constexpr ButtonSpec kButtons[] = {
    {1, "Enter", 478, 32},   {2, "Exit", 470, 365},  {3, "Page", 495, 77},
    {4, "Regist", 495, 132}, {5, "Pay", 504, 178},   {6, "Gm", 480, 315},
    {7, "System", 503, 221}, {8, "Credit", 500, 268},
};

// The seven link records of a play.dat.
std::string PlayDat(const std::string (&links)[7]);

class LauncherTest : public ::testing::Test {
protected:
    LauncherTest();
    ~LauncherTest() override;

    // Writes the test skin: ani/play.ani with "Bg" and eight 3-frame buttons of 20 x 10 TGA
    // pictures, play.dat, StrRes.ini.
    void WriteSkin();

    // Creates the window as DoModal would, without a modal loop; ticks are driven by hand.
    void Open();
    void Tick(int count = 1) { host.AdvanceTime(CLauncherDlg::kTickPeriodMs * count); }
    void MoveTo(int x, int y) { host.MouseMove(*dlg, x, y); }
    // Runs the window modally; script drives it from inside the loop.
    int RunModal(std::function<void()> script);

    uint32_t PixelAt(int x, int y) const { return dlg->GetSurface().Pixel(x, y); }
    // The point inside button id's box, one pixel in from its top-left corner.
    static CPoint Inside(int id);

    TempDir dir;
    HeadlessHost host;
    std::unique_ptr<CLauncherDlg> dlg;
    std::string links[7] = {"http://page/", "http://regist/", "http://pay/", "http://system/",
                            "http://gm/",   "http://pane/",   "http://exit/"};
};
