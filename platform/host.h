// The host: the only code that knows the desktop. One implementation per folder below
// platform/ (gtk, headless, win32). A host implements:
//   - native windows for dialog templates: create, destroy, show, move, title, icon, outline
//     (visible and input shape), presenting changed parts of the retained surface;
//   - timers per window delivered through CWnd::DispatchTimer, also inside nested loops;
//   - the modal loop and message boxes (GBK text, converted at this boundary);
//   - pointer events in client coordinates, Escape/Return keys and close requests, through the
//     CWnd handlers; paints through CWnd::DispatchPaint before timers;
//   - the pointer picture, a web view, and the process services below.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/region.h"
#include "platform/resources.h"

class CWnd;
class HostWindow;
class WebView;

class Host {
public:
    virtual ~Host() = default;

    // Windows. owner is null for a top-level window.
    virtual HostWindow* CreateWindow(CWnd& wnd, const DialogTemplate& tmpl, HostWindow* owner) = 0;
    virtual void DestroyWindow(HostWindow* window) = 0;
    virtual void ShowWindow(HostWindow* window, bool show) = 0;
    // Where the host placed the window, in screen coordinates.
    virtual CRect GetWindowRect(HostWindow* window) = 0;
    virtual void MoveWindow(HostWindow* window, const CRect& screenRect) = 0;
    virtual void SetWindowTitle(HostWindow* window, const std::string& gbkTitle) = 0;
    virtual void SetWindowIcon(HostWindow* window, HICON icon, bool big) = 0;
    // null: the full rectangle.
    virtual void SetWindowShape(HostWindow* window, const Region* region) = 0;
    // Part of the window's surface changed and should reach the screen.
    virtual void PresentSurface(HostWindow* window, const CRect& changed) = 0;
    virtual void SetPointerCursor(HCURSOR cursor) = 0;

    virtual bool SetTimer(HostWindow* window, unsigned id, unsigned periodMs) = 0;
    virtual bool KillTimer(HostWindow* window, unsigned id) = 0;

    // Dispatches events until done becomes true.
    virtual void RunModalLoop(const bool& done) = 0;
    // A modal box; owner may be null. Returns the button pressed (IDOK).
    virtual int MessageBox(HostWindow* owner, const std::string& gbkText,
                           const std::string& gbkCaption, unsigned style) = 0;

    // A web view covering rect of window's client area; null when none can be made.
    virtual std::unique_ptr<WebView> CreateWebView(HostWindow* window, const CRect& rect) = 0;

    // Process services. Paths are in the file system's bytes.
    virtual std::optional<std::string> ModulePath() = 0;  // the program's own file
    virtual std::optional<std::string> CurrentDirectory() = 0;
    virtual std::optional<std::string> SystemDirectory() = 0;
    // Starts a program directly (never through a shell) in the current directory.
    virtual bool StartProgram(const std::string& path, const std::vector<std::string>& args) = 0;
    // Hands a link text (GBK) to the desktop's default handler.
    virtual bool OpenWithDefaultHandler(const std::string& gbkText) = 0;
    virtual void DebugOutput(const std::string& text) = 0;

    // Modules. FindExport returns null when the module lacks the name.
    virtual void* LoadModule(const std::string& path) = 0;
    virtual void* FindExport(void* module, const char* name) = 0;
    virtual void FreeModule(void* module) = 0;
};

// The host in force. SetHost takes no ownership; null restores none.
Host& GetHost();
void SetHost(Host* host);
bool HasHost();
