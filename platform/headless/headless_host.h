// A host with no display: deterministic and inspectable, for tests and for rendering previews.
// Windows are records with surfaces; time moves only when AdvanceTime is called; every program
// start, link, message box, outline, navigation and module load is recorded.
//
// Checklist of what it implements: see platform/host.h.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/wnd.h"

class HeadlessHost : public Host {
public:
    struct Window;  // one per native window

    struct MessageBoxCall {
        bool hadOwner = false;
        std::string text;
        std::string caption;
        unsigned style = 0;
    };
    struct ProgramStart {
        std::string path;
        std::vector<std::string> args;
    };

    HeadlessHost();  // installs itself as the host in force
    ~HeadlessHost() override;

    // --- what tests set up ---
    int screenWidth = 1920;
    int screenHeight = 1080;
    std::optional<std::string> modulePath = std::string("/opt/game/launcher");
    std::optional<std::string> currentDirectory = std::string("/opt/game");
    std::optional<std::string> systemDirectory = std::string("/opt/system");
    bool webViewAvailable = true;
    // Runs while a message box is open (a nested loop: tests may advance time in it).
    // Returns the button pressed; IDOK when unset.
    std::function<int(const MessageBoxCall&)> onMessageBox;
    // Runs when a modal loop starts; it drives the window through the calls below. When it
    // returns and the loop is not done, time advances in 30 ms steps, at most maxIdleMs.
    std::function<void()> onModalLoop;
    unsigned maxIdleMs = 0;
    // Module loading: what LoadModule finds. Names map to exported symbols.
    std::map<std::string, std::map<std::string, void*>> modules;

    // --- what tests read ---
    std::vector<MessageBoxCall> messageBoxes;
    std::vector<ProgramStart> programStarts;
    std::vector<std::string> openedLinks;  // GBK text as handed over
    std::vector<std::string> debugOutput;
    std::vector<std::string> navigations;  // GBK addresses given to web views
    std::vector<std::string> modulesLoaded;
    HCURSOR lastCursor = nullptr;
    int presentCount = 0;  // calls of PresentSurface with a non-empty box

    // The record of a window, or null.
    const Window* Find(const CWnd& wnd) const;
    bool IsVisible(const CWnd& wnd) const;
    std::optional<Region> ShapeOf(const CWnd& wnd) const;
    std::string TitleOf(const CWnd& wnd) const;
    CRect RectOf(const CWnd& wnd) const;
    bool HasTimer(const CWnd& wnd, unsigned id) const;
    size_t WindowCount() const { return m_windows.size(); }

    // --- synthetic input (client coordinates of wnd) ---
    void MouseMove(CWnd& wnd, int x, int y);
    void LButtonDown(CWnd& wnd, int x, int y);
    void LButtonUp(CWnd& wnd, int x, int y);
    // A double click: press, release, then the second press arrives as a double click,
    // then release.
    void DoubleClick(CWnd& wnd, int x, int y);
    void Key(CWnd& wnd, DialogKey key);
    void CloseRequest(CWnd& wnd);
    // Moves time on: pending paints first, then every timer that falls due, in order.
    void AdvanceTime(unsigned ms);
    unsigned Now() const { return m_nNowMs; }

    // --- Host ---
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
    std::optional<std::string> ModulePath() override { return modulePath; }
    std::optional<std::string> CurrentDirectory() override { return currentDirectory; }
    std::optional<std::string> SystemDirectory() override { return systemDirectory; }
    bool StartProgram(const std::string& path, const std::vector<std::string>& args) override;
    bool OpenWithDefaultHandler(const std::string& gbkText) override;
    void DebugOutput(const std::string& text) override { debugOutput.push_back(text); }
    void* LoadModule(const std::string& path) override;
    void* FindExport(void* module, const char* name) override;
    void FreeModule(void* /*module*/) override {}

private:
    Window* Lookup(HostWindow* window) const;
    void PaintAll();
    void SetCursorFor(CWnd& wnd, unsigned message);

    std::vector<std::unique_ptr<Window>> m_windows;
    unsigned m_nNowMs = 0;
    unsigned m_nSequence = 0;
    Host* m_pPrevious = nullptr;
};
