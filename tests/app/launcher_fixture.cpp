/*
 * Builds the state every launcher test shares: the constructor resets the fake sound module and
 * the two globals the window reads, then writes the test skin into the temp directory. Open
 * creates a window to drive by hand with Tick, and RunModal runs one through DoModal with a
 * script. Both drop the previous window first. PlayDat, WriteSkin and Inside supply the file
 * contents and points the tests rely on.
 */
#include "tests/app/launcher_fixture.h"

#include <cstring>

std::string PlayDat(const std::string (&links)[7]) {
    // Seven fixed records of 256 bytes each, zero-filled, so a short link is followed by zeros up
    // to the next record.
    std::string data(7 * 256, '\0');
    for (int i = 0; i < 7; ++i) std::memcpy(&data[i * 256], links[i].data(), links[i].size());
    return data;
}

LauncherTest::LauncherTest() {
    RegisterLauncherResources();
    fake_sound::Reset();
    g_bTickBusy = false;
    g_nLastHoverId = 0;
    WriteSkin();
}

LauncherTest::~LauncherTest() {
    // The window is destroyed only while it still exists; after a modal run it may already be
    // gone.
    if (dlg && dlg->IsWindow()) dlg->DestroyWindow();
    dlg.reset();
}

void LauncherTest::WriteSkin() {
    std::string ani = "[Bg]\nFrameAmount=2\nFrame0=bg/left.tga\nFrame1=bg/right.tga\n\n";
    dir.Write("bg/left.tga", SolidTga24(512, 600, kBgLeft));
    dir.Write("bg/right.tga", SolidTga24(288, 600, kBgRight));
    // Each button gets a three-frame entry, with frames 0, 1 and 2 for normal, pressed and hover,
    // each a solid picture in that button's colour for that state.
    for (const ButtonSpec& b : kButtons) {
        std::string base = std::string("btn/") + b.name;
        ani += std::string("[") + b.name + "]\nFrameAmount=3\n";
        ani += "Frame0=" + base + "_n.tga\nFrame1=" + base + "_p.tga\nFrame2=" + base + "_h.tga\n";
        dir.Write(base + "_n.tga", SolidTga24(20, 10, NormalColour(b.id)));
        dir.Write(base + "_p.tga", SolidTga24(20, 10, PressedColour(b.id)));
        dir.Write(base + "_h.tga", SolidTga24(20, 10, HoverColour(b.id)));
    }
    dir.Write("ani/play.ani", ani);
    dir.Write("ini/play.dat", PlayDat(links));
    dir.Write("ini/StrRes.ini", "10048=No sound\n");
}

void LauncherTest::Open() {
    dlg.reset();
    dlg = std::make_unique<CLauncherDlg>();
    ASSERT_TRUE(dlg->Create(IDD_LAUNCHER_DIALOG, nullptr));
}

int LauncherTest::RunModal(std::function<void()> script) {
    dlg.reset();  // one main window at a time: it registers itself globally
    dlg = std::make_unique<CLauncherDlg>();
    host.onModalLoop = std::move(script);
    return dlg->DoModal();
}

CPoint LauncherTest::Inside(int id) {
    for (const ButtonSpec& b : kButtons)
        if (b.id == id) return {b.x + 1, b.y + 1};
    // An id not in kButtons yields a default CPoint.
    return {};
}
