// The Linux desktop host: GTK 3 on GDK's X11 backend (also under XWayland), WebKitGTK 4.1 for
// web views, GIO for opening links, GModule for modules.
//
// Checklist (see platform/host.h):
//   - windows: undecorated GtkWindows; an application window has a taskbar entry and may be
//     centred on the screen; an owned window is a transient popup without a taskbar entry,
//     kept above its owner; outlines set both the bounding and the input shape;
//   - the retained surface is painted in the draw handler, changed boxes are queued;
//   - paints run before timers and whenever a window is invalid and the loop is idle;
//   - timers are main-context sources that may fire recursively inside nested loops
//     (message boxes run with gtk_dialog_run);
//   - pointer input in client coordinates, the double click rule of the original desktop
//     (press, release, double click, release), set-cursor before every pointer message,
//     Escape/Return keys and close requests;
//   - message boxes, icons, the pointer picture, web views;
//   - process services and modules.
//
// No GTK type appears here: includers never see the toolkit's headers.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"

// Selects the X11 backend and opens the display. No command line is handed to GTK.
// False when no display can be opened.
bool InitGtkHost();

class GtkHost : public Host {
public:
    // GTK must be initialised (InitGtkHost). The host is not installed: call SetHost.
    GtkHost();
    ~GtkHost() override;
    GtkHost(const GtkHost&) = delete;
    GtkHost& operator=(const GtkHost&) = delete;

    HostWindow* CreateWindow(CWnd& wnd, const DialogTemplate& tmpl, HostWindow* owner) override;
    void DestroyWindow(HostWindow* window) override;
    void ShowWindow(HostWindow* window, bool show) override;
    CRect GetWindowRect(HostWindow* window) override;
    void MoveWindow(HostWindow* window, const CRect& screenRect) override;
    void SetWindowTitle(HostWindow* window, const std::string& gbkTitle) override;
    void SetWindowIcon(HostWindow* window, HICON icon, bool big) override;
    void SetWindowShape(HostWindow* window, const Region* region) override;
    void PresentSurface(HostWindow* window, const CRect& changed) override;
    void SetPointerCursor(HCURSOR cursor) override;

    bool SetTimer(HostWindow* window, unsigned id, unsigned periodMs) override;
    bool KillTimer(HostWindow* window, unsigned id) override;

    void RunModalLoop(const bool& done) override;
    int MessageBox(HostWindow* owner, const std::string& gbkText, const std::string& gbkCaption,
                   unsigned style) override;

    std::unique_ptr<WebView> CreateWebView(HostWindow* window, const CRect& rect) override;

    std::optional<std::string> ModulePath() override;
    std::optional<std::string> CurrentDirectory() override;
    std::optional<std::string> SystemDirectory() override;
    // argv is path followed by args; the working directory and environment are inherited.
    bool StartProgram(const std::string& path, const std::vector<std::string>& args) override;
    bool OpenWithDefaultHandler(const std::string& gbkText) override;
    void DebugOutput(const std::string& text) override;

    void* LoadModule(const std::string& path) override;
    void* FindExport(void* module, const char* name) override;
    void FreeModule(void* module) override;

    struct Window;  // one per native window
    struct State;   // toolkit objects shared by all windows
    struct Events;  // the toolkit's signal handlers

private:
    friend struct Events;
    State& state() { return *m_pState; }
    std::unique_ptr<State> m_pState;
};
