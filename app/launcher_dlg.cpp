/*
 * Sets the main window up and takes it down. The constructor publishes the window through
 * g_pLauncherDlg. OnCreate shapes the window from a region file. OnInitDialog loads the string,
 * animation and link tables, gives each of the eight buttons its own drawing context, opens the
 * web page pane, and starts the tick timer and the sound module. The mouse handlers only record
 * the pointer position and button flags, which ProcessTick reads on each timer tick. OnDestroy
 * shuts the sound module down before the dialog's own teardown, and the destructor clears the
 * global pointer and drops the cached pictures.
 */
#include "app/launcher_dlg.h"

#include "app/sounds.h"
#include "gfx/region_file.h"
#include "res/resources.h"
#include "sound/velsound.h"

CLauncherDlg* g_pLauncherDlg = nullptr;

CLauncherDlg::CLauncherDlg(CWnd* pParent) : CDialog(IDD_LAUNCHER_DIALOG, pParent) {
    m_hIcon = LoadIconResource(IDR_MAINFRAME);
    // Buttons reach the animation table and the image cache through this pointer. The destructor
    // clears it, so a later button Update finds null and draws nothing.
    g_pLauncherDlg = this;
    m_bMouseDown = 0;
    m_bMouseUp = 0;
}

CLauncherDlg::~CLauncherDlg() {
    g_pLauncherDlg = nullptr;
    // Pictures go before anything else the window owns.
    m_imageCache.DeleteAll();
}

void CLauncherDlg::DoDataExchange() {
    m_wndFrame.Attach(this, kFrameControlId, {0, 0, kWidth, kHeight}, /*blackFrame*/ true);
}

int CLauncherDlg::OnCreate() {
    if (CDialog::OnCreate() == -1) return -1;
    ApplyRegionFile(this, "Ini/PlayMask.rgn");
    return 0;
}

bool CLauncherDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    DoDataExchange();
    SetIcon(m_hIcon, true);
    SetIcon(m_hIcon, false);

    m_strRes.Load();
    m_aniTable.Load("ani/play.ani");
    m_wndFrame.MoveWindow(0, 0, kWidth, kHeight, true);
    SetTimer(kTickTimerId, kTickPeriodMs);

    struct Placement {
        CLauncherButton* button;
        const char* name;
        int x, y;
    };
    const Placement placements[] = {
        {&m_btnEnter, "Enter", 478, 32},   {&m_btnPage, "Page", 495, 77},
        {&m_btnRegist, "Regist", 495, 132}, {&m_btnPay, "Pay", 504, 178},
        {&m_btnSystem, "System", 503, 221}, {&m_btnCredit, "Credit", 500, 268},
        {&m_btnGm, "Gm", 480, 315},         {&m_btnExit, "Exit", 470, 365},
    };
    for (size_t i = 0; i < std::size(placements); ++i) {
        // Each button keeps a pointer to its entry in m_buttonDCs, so these contexts must stay
        // alive as long as the buttons draw.
        m_buttonDCs[i] = GetDC();
        placements[i].button->Setup(placements[i].name, placements[i].x, placements[i].y,
                                    &m_buttonDCs[i]);
    }

    SetWindowText("Play");
    LoadLinks();
    // Link slot 5 is the pane's page; ActExit uses slot 6.
    m_dlgWebPage.SetURL(GetLink(5));
    m_dlgWebPage.Create(IDD_WEBPAGE_DIALOG, this);
    CRect pane = m_dlgWebPage.GetWindowRect();
    CRect self = GetWindowRect();
    // The pane keeps its own size and is placed relative to this window's screen rectangle.
    m_dlgWebPage.MoveWindow(self.left + kPaneOffsetX, self.top + kPaneOffsetY, pane.Width(),
                            pane.Height(), false);
    m_dlgWebPage.ShowWindow(SW_SHOW);
    UpdateLaunchCount();

    // Any nonzero result counts as failure; the window still opens, and only a message is shown.
    if (DXSoundinit(GetSafeHwnd()) != 0)
        MessageBox(m_strRes.Get(kSoundErrorStringId), "Error", MB_ICONERROR | MB_OK);
    DXSetSoundVolume(kSoundVolume);  // the volume every sound is played at, too
    return true;
}

void CLauncherDlg::OnPaint() {
    CPaintDC dc(this);
    DrawBackground(&dc);
}

void CLauncherDlg::DrawBackground(CDC* pDC) {
    const FrameList* frames = m_aniTable.Find("Bg");
    if (!frames || frames->empty()) return;
    const size_t n = frames->size();
    // With a one-frame list, both halves draw frame 0, because 1 % 1 is 0.
    m_imageCache.DrawImage(pDC, (*frames)[0 % n].c_str(), 0, 0);
    m_imageCache.DrawImage(pDC, (*frames)[1 % n].c_str(), kBackgroundSplitX, 0);
}

void CLauncherDlg::OnTimer(unsigned /*nIDEvent*/) { ProcessTick(); }

void CLauncherDlg::OnMouseMove(unsigned /*nFlags*/, CPoint point) {
    m_nMouseX = point.x;
    m_nMouseY = point.y;
}

// Only flags are set here; ProcessTick pairs a press with a release to make a click, then clears
// both.
void CLauncherDlg::OnLButtonDown(unsigned /*nFlags*/, CPoint /*point*/) { m_bMouseDown = 1; }

void CLauncherDlg::OnLButtonUp(unsigned /*nFlags*/, CPoint /*point*/) { m_bMouseUp = 1; }

bool CLauncherDlg::OnSetCursor(CWnd* /*pWnd*/, unsigned /*nHitTest*/, unsigned /*message*/) {
    ::SetCursor(LoadCursorResource(IDC_LAUNCHER_CURSOR));
    return true;
}

void CLauncherDlg::OnDestroy() {
    DXDestroy();
    ClearFirstRunFlag();
    CDialog::OnDestroy();
}
