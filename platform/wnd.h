// The framework the launcher is written against: windows with virtual message handlers,
// dialogs from templates (modal and modeless), timers, drawing contexts and message boxes.
// Hosts (platform/<host>/) turn their native events into calls of the Dispatch* entry points.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/geometry.h"
#include "platform/region.h"
#include "platform/resources.h"
#include "platform/surface.h"

class HostWindow;  // a host's native window; only the host knows its shape
class CStatic;

// Message box styles and results (the values of the original platform).
enum : unsigned {
    MB_OK = 0x0,
    MB_ICONERROR = 0x10,
    MB_SYSTEMMODAL = 0x1000,
};
enum : int { IDOK = 1, IDCANCEL = 2 };
enum : int { SW_HIDE = 0, SW_SHOW = 5 };
// Keys a dialog reacts to.
enum class DialogKey { Return, Escape };
// Message ids passed to OnSetCursor.
enum : unsigned { WM_MOUSEMOVE = 0x200, WM_LBUTTONDOWN = 0x201, WM_LBUTTONUP = 0x202 };
enum : unsigned { HTCLIENT = 1 };

class CWnd {
public:
    CWnd() = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HostWindow* GetSafeHwnd() const { return m_hWnd; }
    bool IsWindow() const { return m_hWnd != nullptr; }
    CWnd* GetOwner() const { return m_pOwner; }

    // Drawing: a context over the whole client area; what is written through it is presented.
    Surface& GetSurface() { return m_surface; }
    CDC GetDC();
    void Invalidate();  // the whole client area needs OnPaint

    // Geometry in screen coordinates; the client area is the whole window (no frames).
    CRect GetWindowRect() const;
    CRect GetClientRect() const { return {0, 0, m_surface.Width(), m_surface.Height()}; }
    void MoveWindow(int x, int y, int width, int height, bool repaint);
    void ShowWindow(int command);
    bool IsWindowVisible() const { return m_bVisible; }

    void SetWindowText(const char* gbkText);
    const std::string& GetWindowText() const { return m_strText; }
    // The outline; none means the full rectangle. The window keeps its own copy.
    void SetWindowRgn(std::optional<Region> region, bool redraw);
    const std::optional<Region>& GetWindowRgn() const { return m_region; }
    void SetIcon(HICON icon, bool big);

    bool SetTimer(unsigned id, unsigned periodMs);
    bool KillTimer(unsigned id);

    int MessageBox(const char* gbkText, const char* gbkCaption, unsigned type);
    void DestroyWindow();

    // Message handlers. Defaults do the framework's default processing.
    virtual int OnCreate() { return 0; }
    virtual void OnPaint();
    virtual void OnTimer(unsigned /*id*/) {}
    virtual void OnMouseMove(unsigned /*flags*/, CPoint /*point*/) {}
    virtual void OnLButtonDown(unsigned /*flags*/, CPoint /*point*/) {}
    virtual void OnLButtonUp(unsigned /*flags*/, CPoint /*point*/) {}
    virtual void OnLButtonDblClk(unsigned /*flags*/, CPoint /*point*/) {}
    // Return true when the handler set the pointer picture; false leaves the host's arrow.
    virtual bool OnSetCursor(CWnd* /*wnd*/, unsigned /*hitTest*/, unsigned /*message*/) {
        return false;
    }
    virtual void OnClose() { DestroyWindow(); }
    virtual void OnDestroy() {}
    virtual void OnKey(DialogKey /*key*/) {}

    // Entry points for hosts. Each runs the handler with the framework's bookkeeping around it.
    void DispatchPaint();  // runs OnPaint when part of the window is invalid
    bool NeedsPaint() const { return !m_invalid.IsEmpty(); }
    void DispatchTimer(unsigned id) { OnTimer(id); }
    void DispatchSetCursor(unsigned message) { OnSetCursor(this, HTCLIENT, message); }
    // The host moved the window (for example the user or the window manager did).
    void HostMoved(const CRect& screenRect) { m_rect = screenRect; }

    // For paint contexts: takes the invalid box and marks it valid.
    CRect TakeInvalidBox();

    // Child controls painted after this window's paint handler.
    void AttachControl(CStatic* control);
    void DetachControl(CStatic* control);

protected:
    // Makes the native window for a template; false when the host could not.
    bool CreateHostWindow(const DialogTemplate& tmpl, CWnd* owner);

private:
    friend class CPaintDC;
    HostWindow* m_hWnd = nullptr;
    CWnd* m_pOwner = nullptr;
    std::vector<CWnd*> m_owned;
    std::vector<CStatic*> m_controls;
    Surface m_surface;
    CRect m_rect;
    CRect m_invalid;
    bool m_bVisible = false;
    std::string m_strText;
    std::optional<Region> m_region;
};

// A context for OnPaint: clipped to the invalid box, which it marks valid.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
};

class CDialog : public CWnd {
public:
    explicit CDialog(unsigned templateId, CWnd* parent = nullptr)
        : m_nTemplateId(templateId), m_pParent(parent) {}

    // Creates the window, initialises it and runs a modal loop until EndDialog.
    // Returns the EndDialog result, or -1 when the window cannot be created.
    int DoModal();
    // Modeless creation as an owned window of parent; runs OnCreate and OnInitDialog.
    bool Create(unsigned templateId, CWnd* parent);
    void EndDialog(int result);

    virtual bool OnInitDialog() { return true; }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    void OnClose() override { OnCancel(); }
    void OnKey(DialogKey key) override {
        if (key == DialogKey::Return) OnOK();
        else OnCancel();
    }

    bool IsModalDone() const { return m_bModalDone; }

private:
    bool CreateFromTemplate(unsigned templateId, CWnd* owner);

    unsigned m_nTemplateId;
    CWnd* m_pParent;
    bool m_bModalDone = false;
    int m_nModalResult = -1;
};

// Where the framework finds the program's dialog templates (res/ registers them).
const DialogTemplate* FindDialogTemplate(unsigned id);
void RegisterDialogTemplates(const DialogTemplate* templates, size_t count);

// Pointer picture for the window whose set-cursor message is being handled.
void SetCursor(HCURSOR cursor);
