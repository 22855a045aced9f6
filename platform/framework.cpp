/*
 * Holds the installed host and the registered dialog templates, and implements the window, dialog
 * and application classes on top of them. A CWnd owns its pixel surface and an invalid box.
 * Painting takes that box through CPaintDC, draws into the surface and asks the host to present
 * the changed part. Native windows are made and destroyed through the host. Owner and owned
 * windows are linked both ways, so destroying an owner destroys its owned windows first. DoModal
 * runs the host's modal loop until EndDialog sets the done flag.
 */
#include <algorithm>

#include "platform/app.h"
#include "platform/host.h"
#include "platform/static_control.h"
#include "platform/wnd.h"

namespace {

Host* g_pHost = nullptr;
std::vector<DialogTemplate> g_templates;

}  // namespace

// Dereferences without checking; callers that may run without a host test HasHost first.
Host& GetHost() { return *g_pHost; }
void SetHost(Host* host) { g_pHost = host; }
bool HasHost() { return g_pHost != nullptr; }

// A template whose id is already registered is replaced, so the latest registration of an id wins,
// also for duplicates within one call.
void RegisterDialogTemplates(const DialogTemplate* templates, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        auto same = [&](const DialogTemplate& t) { return t.id == templates[i].id; };
        std::erase_if(g_templates, same);
        g_templates.push_back(templates[i]);
    }
}

const DialogTemplate* FindDialogTemplate(unsigned id) {
    for (const DialogTemplate& t : g_templates)
        if (t.id == id) return &t;
    return nullptr;
}

void SetCursor(HCURSOR cursor) {
    if (HasHost()) GetHost().SetPointerCursor(cursor);
}

// --- CWnd -------------------------------------------------------------------------------------

CWnd::~CWnd() {
    // A window object that dies with its native window still up takes the window along.
    if (m_hWnd) DestroyWindow();
    // Unlinks from the owner so that the owner's DestroyWindow never reaches this object after it
    // is gone.
    if (m_pOwner) std::erase(m_pOwner->m_owned, this);
}

bool CWnd::CreateHostWindow(const DialogTemplate& tmpl, CWnd* owner) {
    if (m_hWnd || !HasHost()) return false;
    m_surface.Resize(tmpl.width, tmpl.height);
    m_pOwner = owner;
    m_hWnd = GetHost().CreateWindow(*this, tmpl, owner ? owner->m_hWnd : nullptr);
    // On failure the owner link is undone and the owner's list is left untouched, so the object
    // stays as it was before the call.
    if (!m_hWnd) {
        m_pOwner = nullptr;
        return false;
    }
    if (owner) owner->m_owned.push_back(this);
    m_rect = GetHost().GetWindowRect(m_hWnd);
    // The whole client area starts invalid, so the first paint draws everything.
    m_invalid = GetClientRect();
    return true;
}

CDC CWnd::GetDC() {
    HostWindow* hwnd = m_hWnd;
    // Captures the native handle by value, not this.
    return CDC(&m_surface, GetClientRect(), [hwnd](const CRect& box) {
        if (hwnd && HasHost()) GetHost().PresentSurface(hwnd, box);
    });
}

void CWnd::Invalidate() { m_invalid = GetClientRect(); }

// Clearing on read means each invalidated area is handed to exactly one paint; later invalidations
// start a fresh box.
CRect CWnd::TakeInvalidBox() {
    CRect box = m_invalid;
    m_invalid = {};
    return box;
}

void CWnd::OnPaint() { CPaintDC dc(this); }

void CWnd::DispatchPaint() {
    if (!m_hWnd || !NeedsPaint()) return;
    // Child controls paint over what the handler drew, within the same box.
    CRect box = m_invalid;
    OnPaint();
    // OnPaint may have destroyed the window, so the handle is checked again before the controls
    // paint.
    if (m_controls.empty() || !m_hWnd) return;
    HostWindow* hwnd = m_hWnd;
    CDC dc(&m_surface, box, [hwnd](const CRect& changed) {
        if (HasHost()) GetHost().PresentSurface(hwnd, changed);
    });
    for (const CStatic* control : m_controls) control->Paint(dc);
}

void CWnd::AttachControl(CStatic* control) { m_controls.push_back(control); }
void CWnd::DetachControl(CStatic* control) { std::erase(m_controls, control); }

CRect CWnd::GetWindowRect() const { return m_rect; }

void CWnd::MoveWindow(int x, int y, int width, int height, bool repaint) {
    m_rect = {x, y, x + width, y + height};
    // Only a change of size invalidates the client area; a pure move repaints only when repaint is
    // set.
    if (m_surface.Width() != width || m_surface.Height() != height) {
        m_surface.Resize(width, height);
        m_invalid = GetClientRect();
    }
    if (m_hWnd) GetHost().MoveWindow(m_hWnd, m_rect);
    if (repaint) Invalidate();
}

void CWnd::ShowWindow(int command) {
    m_bVisible = command != SW_HIDE;
    if (m_hWnd) GetHost().ShowWindow(m_hWnd, m_bVisible);
}

void CWnd::SetWindowText(const char* gbkText) {
    m_strText = gbkText ? gbkText : "";
    if (m_hWnd) GetHost().SetWindowTitle(m_hWnd, m_strText);
}

void CWnd::SetWindowRgn(std::optional<Region> region, bool redraw) {
    m_region = std::move(region);
    if (m_hWnd) GetHost().SetWindowShape(m_hWnd, m_region ? &*m_region : nullptr);
    if (redraw) Invalidate();
}

void CWnd::SetIcon(HICON icon, bool big) {
    if (m_hWnd) GetHost().SetWindowIcon(m_hWnd, icon, big);
}

bool CWnd::SetTimer(unsigned id, unsigned periodMs) {
    return m_hWnd && GetHost().SetTimer(m_hWnd, id, periodMs);
}

bool CWnd::KillTimer(unsigned id) { return m_hWnd && GetHost().KillTimer(m_hWnd, id); }

int CWnd::MessageBox(const char* gbkText, const char* gbkCaption, unsigned type) {
    // Without a host no box is shown and the answer is IDOK.
    if (!HasHost()) return IDOK;
    return GetHost().MessageBox(m_hWnd, gbkText ? gbkText : "", gbkCaption ? gbkCaption : "",
                                type);
}

void CWnd::DestroyWindow() {
    if (!m_hWnd) return;
    // Owned windows go first, as the desktop destroys them with their owner.
    while (!m_owned.empty()) {
        CWnd* owned = m_owned.back();
        m_owned.pop_back();
        owned->m_pOwner = nullptr;
        owned->DestroyWindow();
    }
    // OnDestroy runs while m_hWnd is still set. The handle is cleared before the host call, so
    // reentrant calls already see the window as gone.
    OnDestroy();
    HostWindow* hwnd = m_hWnd;
    m_hWnd = nullptr;
    m_bVisible = false;
    GetHost().DestroyWindow(hwnd);
}

// The clip box is the window's invalid box, which is cleared in the process.
CPaintDC::CPaintDC(CWnd* wnd)
    : CDC(&wnd->GetSurface(), wnd->TakeInvalidBox(), [hwnd = wnd->GetSafeHwnd()](const CRect& box) {
          if (hwnd && HasHost()) GetHost().PresentSurface(hwnd, box);
      }) {}

// --- CDialog ----------------------------------------------------------------------------------

bool CDialog::CreateFromTemplate(unsigned templateId, CWnd* owner) {
    const DialogTemplate* tmpl = FindDialogTemplate(templateId);
    if (!tmpl || !CreateHostWindow(*tmpl, owner)) return false;
    // A result of -1 from OnCreate rejects the window: it is destroyed before OnInitDialog runs.
    if (OnCreate() == -1) {
        DestroyWindow();
        return false;
    }
    OnInitDialog();
    // A window may have ended its own dialog during initialisation; it then never shows.
    if (tmpl->visible && IsWindow() && !m_bModalDone) ShowWindow(SW_SHOW);
    // False when the dialog destroyed its window during OnInitDialog.
    return IsWindow();
}

int CDialog::DoModal() {
    // Reset before creation, so an EndDialog called during OnInitDialog ends the modal loop at
    // once; -1 is returned when creation fails.
    m_bModalDone = false;
    m_nModalResult = -1;
    if (!CreateFromTemplate(m_nTemplateId, m_pParent)) return -1;
    GetHost().RunModalLoop(m_bModalDone);
    DestroyWindow();
    return m_nModalResult;
}

bool CDialog::Create(unsigned templateId, CWnd* parent) {
    m_nTemplateId = templateId;
    m_pParent = parent;
    return CreateFromTemplate(templateId, parent);
}

// Only records the result; DoModal destroys the window once the modal loop sees the flag.
void CDialog::EndDialog(int result) {
    m_nModalResult = result;
    m_bModalDone = true;
}

// --- CWinApp ----------------------------------------------------------------------------------

namespace {
CWinApp* g_pApp = nullptr;
}

// The most recently constructed application becomes the global one. The destructor clears it only
// while it still points here.
CWinApp::CWinApp() { g_pApp = this; }
CWinApp::~CWinApp() {
    if (g_pApp == this) g_pApp = nullptr;
}

CWinApp* AfxGetApp() { return g_pApp; }

int RunApplication() {
    // Without an application or a host the exit status is 1. InitInstance's result is ignored:
    // ExitInstance runs and gives the status either way.
    if (!g_pApp || !HasHost()) return 1;
    g_pApp->InitInstance();
    return g_pApp->ExitInstance();
}
