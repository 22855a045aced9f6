// The launcher's main window: a borderless, shaped 800 x 600 dialog with a background, eight
// picture buttons driven by a 30 ms tick, and the web page pane. It owns every table the
// launcher reads, the image cache and the buttons, and is the one caller of the sound module.
// Nothing erases the window: only OnPaint and the buttons put pixels into it. Escape, a close
// request and the Exit button end it through the dialog's own cancel.
#pragma once

#include <array>

#include "app/launcher_button.h"
#include "data/ani_table.h"
#include "data/links.h"
#include "data/str_res_table.h"
#include "gfx/image_cache.h"
#include "platform/static_control.h"
#include "platform/wnd.h"
#include "web/web_page_dlg.h"

class CLauncherDlg : public CDialog, public CLinkTable {
public:
    static constexpr unsigned kTickTimerId = 1000;
    static constexpr unsigned kTickPeriodMs = 30;
    static constexpr unsigned kFrameControlId = 1000;
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;
    static constexpr int kBackgroundSplitX = 512;  // where the second background picture starts
    static constexpr int kPaneOffsetX = 40;        // the pane's place from the window's corner
    static constexpr int kPaneOffsetY = 37;
    static constexpr unsigned kSoundErrorStringId = 10048;

    explicit CLauncherDlg(CWnd* pParent = nullptr);
    ~CLauncherDlg() override;

    void DoDataExchange();
    bool OnInitDialog() override;
    void OnOK() override {}  // Return never closes the window

    int OnCreate() override;
    void OnPaint() override;
    HICON OnQueryDragIcon() const { return m_hIcon; }
    void OnTimer(unsigned nIDEvent) override;
    void OnMouseMove(unsigned nFlags, CPoint point) override;
    void OnLButtonDown(unsigned nFlags, CPoint point) override;
    void OnLButtonUp(unsigned nFlags, CPoint point) override;
    bool OnSetCursor(CWnd* pWnd, unsigned nHitTest, unsigned message) override;
    void OnDestroy() override;

    void DrawBackground(CDC* pDC);
    void ProcessTick();

    CStrResTable m_strRes;
    CAniTable m_aniTable;
    CImageCache m_imageCache;
    int m_nMouseX = 0;
    int m_nMouseY = 0;
    CLauncherButton m_btnEnter, m_btnExit, m_btnPage, m_btnRegist, m_btnPay, m_btnSystem,
        m_btnCredit, m_btnGm;
    CWebPageDlg m_dlgWebPage;
    int m_bMouseDown = 0;
    int m_bMouseUp = 0;
    CStatic m_wndFrame;
    HICON m_hIcon = nullptr;

private:
    // Each button draws through a context of its own, kept for the window's whole life.
    std::array<CDC, 8> m_buttonDCs;

    // The click actions; Enter returns false when the tick must end at once.
    bool ActEnter();
    void ActExit();
    void OpenLinkSlot(int slot);
    void OpenLinkText(const char* text);
};

// The live main window, or null.
extern CLauncherDlg* g_pLauncherDlg;
// The tick's state: a tick is in progress; the button hovered at the end of the last tick.
extern bool g_bTickBusy;
extern int g_nLastHoverId;
