#include "res/resources.h"

#include <iterator>

#include "platform/wnd.h"

namespace {

// The main window: 655 x 458 dialog units of 5-point Small Fonts, which is 800 x 600 pixels.
// The pane: 468 x 386 units at the same scale.
constexpr DialogTemplate kTemplates[] = {
    {IDD_LAUNCHER_DIALOG, 800, 600, /*visible*/ true, /*centered*/ true, /*appWindow*/ true,
     /*toolWindow*/ false},
    {IDD_WEBPAGE_DIALOG, 572, 506, false, false, false, true},
};

// Icon 128: a gold ring on a deep blue disc with soft edges.
IconImage MakeIcon() {
    IconImage icon{IDR_MAINFRAME, 32, 32, 0, 0, std::vector<uint32_t>(32 * 32)};
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            int dx = 2 * x - 31, dy = 2 * y - 31;
            int d2 = dx * dx + dy * dy;  // in half pixels, squared
            uint32_t argb = 0;
            if (d2 <= 30 * 30) {
                bool ring = d2 >= 20 * 20 && d2 <= 26 * 26;
                argb = ring ? 0xFFE8B830u : 0xFF1C3A78u;
            } else if (d2 <= 32 * 32) {
                argb = 0x801C3A78u;
            }
            icon.pixels[y * 32 + x] = argb;
        }
    }
    return icon;
}

// Cursor 144: a white arrow with a black edge, its tip at the top-left pixel (the hot spot).
IconImage MakeCursor() {
    IconImage cursor{IDC_LAUNCHER_CURSOR, 32, 32, 0, 0, std::vector<uint32_t>(32 * 32)};
    for (int y = 0; y < 20; ++y) {
        int width = y < 14 ? y + 1 : 14 - (y - 14) * 2;
        for (int x = 0; x < width && x < 32; ++x) {
            bool edge = x == 0 || x == width - 1 || y == 19;
            cursor.pixels[y * 32 + x] = edge ? 0xFF000000u : 0xFFFFFFFFu;
        }
    }
    // The tail.
    for (int y = 14; y < 24; ++y)
        for (int x = 6 + (y - 14) / 2; x < 9 + (y - 14) / 2; ++x)
            cursor.pixels[y * 32 + x] = (x == 6 + (y - 14) / 2 || x == 8 + (y - 14) / 2)
                                            ? 0xFF000000u
                                            : 0xFFFFFFFFu;
    return cursor;
}

}  // namespace

void RegisterLauncherResources() {
    RegisterDialogTemplates(kTemplates, std::size(kTemplates));
}

HICON LoadIconResource(unsigned id) {
    static const IconImage icon = MakeIcon();
    return id == IDR_MAINFRAME ? &icon : nullptr;
}

HCURSOR LoadCursorResource(unsigned id) {
    static const IconImage cursor = MakeCursor();
    return id == IDC_LAUNCHER_CURSOR ? &cursor : nullptr;
}
