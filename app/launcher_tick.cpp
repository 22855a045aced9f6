// The 30 ms tick: sound processing, hit-testing and drawing the buttons, and the click actions.
#include <cctype>
#include <string>

#include "app/launcher_dlg.h"
#include "app/sounds.h"
#include "platform/host.h"
#include "sound/velsound.h"

bool g_bTickBusy = false;
int g_nLastHoverId = 0;

namespace {

bool IsNullLink(const char* text) {
    static const char kNull[] = "null";
    for (size_t i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != kNull[i]) return false;
    return text[4] == '\0';
}

// Clears the busy flag on every way out of the tick.
struct TickGuard {
    TickGuard() { g_bTickBusy = true; }
    ~TickGuard() { g_bTickBusy = false; }
};

// Button ids are the tick order.
enum ButtonId { kEnter = 1, kExit, kPage, kRegist, kPay, kGm, kSystem, kCredit };
// The link slot each button opens, by id; -1 where the button opens none of its own.
constexpr int kLinkSlotOf[] = {-1, -1, -1, 0, 1, 2, 4, 3, -1};

}  // namespace

void CLauncherDlg::ProcessTick() {
    DXProcessSound(0, 0);
    if (g_bTickBusy) return;

    int hovered = 0;
    bool clicked = false;
    {
        TickGuard guard;
        if (m_bMouseDown == 0 && m_bMouseUp == 1) m_bMouseUp = 0;  // a release without a press
        clicked = m_bMouseUp == 1 && m_bMouseDown == 1;

        CLauncherButton* const buttons[] = {&m_btnEnter, &m_btnExit,   &m_btnPage,
                                            &m_btnRegist, &m_btnPay,   &m_btnGm,
                                            &m_btnSystem, &m_btnCredit};
        for (int id = kEnter; id <= kCredit; ++id) {
            const bool pressed = m_bMouseDown != 0 && g_nLastHoverId == id;
            if (!buttons[id - 1]->Update(m_nMouseX, m_nMouseY, pressed)) continue;
            hovered = id;
            if (!clicked) continue;
            if (id == kEnter) {
                // Enter ends the tick: the window is closing, or the path was not found.
                ActEnter();
                return;
            }
            if (id == kExit) {
                ActExit();
            } else if (kLinkSlotOf[id] >= 0) {
                PlayLauncherSound(kClickSound);
                OpenLinkSlot(kLinkSlotOf[id]);
            }
        }
    }
    if (clicked || g_nLastHoverId != hovered) {
        m_bMouseDown = 0;
        m_bMouseUp = 0;
    }
    g_nLastHoverId = hovered;
}

bool CLauncherDlg::ActEnter() {
    std::optional<std::string> path = GetHost().ModulePath();
    if (!path || path->empty()) return false;
    // Keep the directory with its separator: the patcher sits beside the launcher.
    size_t cut = path->find_last_of("\\/");
    std::string patcher = cut == std::string::npos ? *path : path->substr(0, cut + 1);
    patcher += "AutoPatch.exe";
    PlayLauncherSound(kLoginSound);
    GetHost().StartProgram(patcher, {"blacknull"});
    EndDialog(0);
    return true;
}

void CLauncherDlg::ActExit() {
    PlayLauncherSound(kClickSound);
    KillTimer(kTickTimerId);
    if (GetLaunchCount() <= 2) OpenLinkText(GetLink(6));
    OnCancel();
}

void CLauncherDlg::OpenLinkSlot(int slot) { OpenLinkText(GetLink(slot)); }

void CLauncherDlg::OpenLinkText(const char* text) {
    // "null" in any case means the button opens nothing; an empty record names nothing either.
    if (!text || !*text || IsNullLink(text)) return;
    GetHost().OpenWithDefaultHandler(text);
}
