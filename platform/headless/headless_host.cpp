/*
 * Stands in for the desktop with no display: it records what the program asks of it and lets the
 * caller drive input and time by hand. Each window is a record in m_windows whose address is its
 * handle, and the queries reach that record through the window's handle. Time moves only in
 * AdvanceTime, which paints, fires due timers in order and paints again; RunModalLoop drives it in
 * 30 ms steps. Message boxes, program starts, links, modules and web views are appended to public
 * lists and answered from set values or callbacks.
 */
#include "platform/headless/headless_host.h"

#include <algorithm>

#include "platform/web_view.h"

struct HeadlessHost::Window {
    CWnd* wnd = nullptr;
    HostWindow* owner = nullptr;
    DialogTemplate tmpl;
    CRect rect;
    bool visible = false;
    std::optional<Region> shape;
    std::string title;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    struct Timer {
        unsigned id;
        unsigned periodMs;
        unsigned dueMs;
        // Taken from m_nSequence, which grows with every SetTimer, so setting a timer again puts
        // it behind others due at the same moment.
        unsigned sequence;  // keeps timers that fall due together in the order they were set
    };
    std::vector<Timer> timers;
};

namespace {

class RecordingWebView : public WebView {
public:
    explicit RecordingWebView(std::vector<std::string>& log) : m_log(log) {}
    void Navigate(const std::string& gbkAddress) override { m_log.push_back(gbkAddress); }

private:
    std::vector<std::string>& m_log;
};

HostWindow* AsHandle(HeadlessHost::Window* w) { return reinterpret_cast<HostWindow*>(w); }

}  // namespace

HeadlessHost::HeadlessHost() {
    // Installs itself as the host and remembers the one it replaced; the destructor restores that
    // one only while this host is still current.
    m_pPrevious = HasHost() ? &GetHost() : nullptr;
    SetHost(this);
}

HeadlessHost::~HeadlessHost() {
    if (HasHost() && &GetHost() == this) SetHost(m_pPrevious);
}

// A linear search by handle; the handle of a destroyed window finds nothing, as its record has
// been erased.
HeadlessHost::Window* HeadlessHost::Lookup(HostWindow* window) const {
    for (const auto& w : m_windows)
        if (AsHandle(w.get()) == window) return w.get();
    return nullptr;
}

const HeadlessHost::Window* HeadlessHost::Find(const CWnd& wnd) const {
    return Lookup(wnd.GetSafeHwnd());
}

bool HeadlessHost::IsVisible(const CWnd& wnd) const {
    const Window* w = Find(wnd);
    return w && w->visible;
}

std::optional<Region> HeadlessHost::ShapeOf(const CWnd& wnd) const {
    const Window* w = Find(wnd);
    // An unknown window gives empty answers: no shape, an empty title, an empty rect.
    return w ? w->shape : std::nullopt;
}

std::string HeadlessHost::TitleOf(const CWnd& wnd) const {
    const Window* w = Find(wnd);
    return w ? w->title : std::string();
}

CRect HeadlessHost::RectOf(const CWnd& wnd) const {
    const Window* w = Find(wnd);
    return w ? w->rect : CRect{};
}

bool HeadlessHost::HasTimer(const CWnd& wnd, unsigned id) const {
    const Window* w = Find(wnd);
    return w && std::any_of(w->timers.begin(), w->timers.end(),
                            [id](const Window::Timer& t) { return t.id == id; });
}

// --- input ------------------------------------------------------------------------------------

void HeadlessHost::SetCursorFor(CWnd& wnd, unsigned message) {
    // Cleared first, so after dispatch it holds only the cursor the handler chose for this
    // message, or null when it chose none.
    lastCursor = nullptr;
    wnd.DispatchSetCursor(message);
}

void HeadlessHost::MouseMove(CWnd& wnd, int x, int y) {
    // Pointer messages for an unknown window are dropped, and no set-cursor message is sent
    // either.
    if (!Find(wnd)) return;
    SetCursorFor(wnd, WM_MOUSEMOVE);
    wnd.OnMouseMove(0, {x, y});
}

void HeadlessHost::LButtonDown(CWnd& wnd, int x, int y) {
    if (!Find(wnd)) return;
    SetCursorFor(wnd, WM_LBUTTONDOWN);
    wnd.OnLButtonDown(1, {x, y});
}

void HeadlessHost::LButtonUp(CWnd& wnd, int x, int y) {
    if (!Find(wnd)) return;
    SetCursorFor(wnd, WM_LBUTTONUP);
    wnd.OnLButtonUp(0, {x, y});
}

// Sends press, release, double click, release: the second press arrives as the double click
// itself. The window is looked up again because the first pair of handlers may have destroyed it.
void HeadlessHost::DoubleClick(CWnd& wnd, int x, int y) {
    LButtonDown(wnd, x, y);
    LButtonUp(wnd, x, y);
    if (!Find(wnd)) return;
    SetCursorFor(wnd, WM_LBUTTONDOWN);
    wnd.OnLButtonDblClk(1, {x, y});
    LButtonUp(wnd, x, y);
}

void HeadlessHost::Key(CWnd& wnd, DialogKey key) {
    if (Find(wnd)) wnd.OnKey(key);
}

void HeadlessHost::CloseRequest(CWnd& wnd) {
    if (Find(wnd)) wnd.OnClose();
}

void HeadlessHost::PaintAll() {
    // Copy the list: a paint handler may create or destroy windows.
    std::vector<CWnd*> wnds;
    for (const auto& w : m_windows) wnds.push_back(w->wnd);
    for (CWnd* wnd : wnds)
        if (Find(*wnd)) wnd->DispatchPaint();
}

void HeadlessHost::AdvanceTime(unsigned ms) {
    const unsigned end = m_nNowMs + ms;
    for (;;) {
        // Paints before each search, so what the previous timer handler changed is presented
        // before the next timer fires.
        PaintAll();
        // The earliest due timer of any window, ties in the order the timers were set.
        Window* due = nullptr;
        Window::Timer* timer = nullptr;
        for (const auto& w : m_windows) {
            for (auto& t : w->timers) {
                // Timers due after the end are left alone and keep their due time.
                if (t.dueMs > end) continue;
                if (!timer || t.dueMs < timer->dueMs ||
                    (t.dueMs == timer->dueMs && t.sequence < timer->sequence)) {
                    due = w.get();
                    timer = &t;
                }
            }
        }
        if (!timer) break;
        // Never moves the clock back.
        m_nNowMs = std::max(m_nNowMs, timer->dueMs);
        // Rescheduled before dispatch: the handler may add or erase timers, which can move this
        // entry, so it is not touched afterwards. A 30 ms timer set at 0 fires at 30, 60 and 90 in
        // AdvanceTime(100); its next 120 is beyond the end.
        timer->dueMs = m_nNowMs + timer->periodMs;
        due->wnd->DispatchTimer(timer->id);
    }
    // The clock ends on the end time whether or not a timer fired.
    m_nNowMs = end;
    PaintAll();
}

// --- Host -------------------------------------------------------------------------------------

HostWindow* HeadlessHost::CreateWindow(CWnd& wnd, const DialogTemplate& tmpl, HostWindow* owner) {
    auto w = std::make_unique<Window>();
    w->wnd = &wnd;
    w->owner = owner;
    w->tmpl = tmpl;
    // A centred window sits in the middle of the screen: 300 wide on an 800 wide screen gives x
    // 250. Others are placed at the origin.
    int x = tmpl.centered ? (screenWidth - tmpl.width) / 2 : 0;
    int y = tmpl.centered ? (screenHeight - tmpl.height) / 2 : 0;
    w->rect = {x, y, x + tmpl.width, y + tmpl.height};
    m_windows.push_back(std::move(w));
    // The handle is the record's address, which stays put as the vector grows because each record
    // is held through its own pointer.
    return AsHandle(m_windows.back().get());
}

void HeadlessHost::DestroyWindow(HostWindow* window) {
    // The record is freed at once; later calls with this handle find nothing.
    std::erase_if(m_windows, [window](const auto& w) { return AsHandle(w.get()) == window; });
}

void HeadlessHost::ShowWindow(HostWindow* window, bool show) {
    if (Window* w = Lookup(window)) w->visible = show;
}

CRect HeadlessHost::GetWindowRect(HostWindow* window) {
    Window* w = Lookup(window);
    return w ? w->rect : CRect{};
}

void HeadlessHost::MoveWindow(HostWindow* window, const CRect& screenRect) {
    if (Window* w = Lookup(window)) w->rect = screenRect;
}

void HeadlessHost::SetWindowTitle(HostWindow* window, const std::string& gbkTitle) {
    if (Window* w = Lookup(window)) w->title = gbkTitle;
}

void HeadlessHost::SetWindowIcon(HostWindow* window, HICON icon, bool big) {
    if (Window* w = Lookup(window)) (big ? w->bigIcon : w->smallIcon) = icon;
}

void HeadlessHost::SetWindowShape(HostWindow* window, const Region* region) {
    // The region is copied into the record; null clears the shape.
    if (Window* w = Lookup(window)) w->shape = region ? std::optional<Region>(*region) : std::nullopt;
}

void HeadlessHost::PresentSurface(HostWindow* window, const CRect& changed) {
    // Only presents of a live window with a non-empty changed part are counted.
    if (Lookup(window) && !changed.IsEmpty()) ++presentCount;
}

void HeadlessHost::SetPointerCursor(HCURSOR cursor) { lastCursor = cursor; }

bool HeadlessHost::SetTimer(HostWindow* window, unsigned id, unsigned periodMs) {
    Window* w = Lookup(window);
    if (!w) return false;
    // Windows clamps periods below 10 ms; zero would spin.
    periodMs = std::max(periodMs, 10u);
    // Setting an id that is already running replaces that timer, restarting its period from now.
    std::erase_if(w->timers, [id](const Window::Timer& t) { return t.id == id; });
    w->timers.push_back({id, periodMs, m_nNowMs + periodMs, m_nSequence++});
    return true;
}

bool HeadlessHost::KillTimer(HostWindow* window, unsigned id) {
    Window* w = Lookup(window);
    // True only when a timer with this id existed.
    return w && std::erase_if(w->timers, [id](const Window::Timer& t) { return t.id == id; }) > 0;
}

void HeadlessHost::RunModalLoop(const bool& done) {
    // When done is already set the loop returns at once, without calling onModalLoop.
    if (done) return;
    if (onModalLoop) onModalLoop();
    // done is read again after every step, as a handler sets it. With maxIdleMs 100, steps start
    // at 0, 30, 60 and 90: four steps, 120 ms in all.
    for (unsigned idle = 0; !done && idle < maxIdleMs; idle += 30) AdvanceTime(30);
}

int HeadlessHost::MessageBox(HostWindow* owner, const std::string& gbkText,
                             const std::string& gbkCaption, unsigned style) {
    // Recorded before the callback runs; the callback gets a copy, so it may show further boxes
    // without its argument moving under it.
    messageBoxes.push_back({owner != nullptr, gbkText, gbkCaption, style});
    // Without a callback every box answers IDOK.
    if (!onMessageBox) return IDOK;
    MessageBoxCall call = messageBoxes.back();
    return onMessageBox(call);
}

std::unique_ptr<WebView> HeadlessHost::CreateWebView(HostWindow* window, const CRect&) {
    if (!webViewAvailable || !Lookup(window)) return nullptr;
    // Every view appends its addresses to the one shared navigations list.
    return std::make_unique<RecordingWebView>(navigations);
}

bool HeadlessHost::StartProgram(const std::string& path, const std::vector<std::string>& args) {
    programStarts.push_back({path, args});
    // Only recorded and reported as started; nothing runs.
    return true;
}

bool HeadlessHost::OpenWithDefaultHandler(const std::string& gbkText) {
    openedLinks.push_back(gbkText);
    return true;
}

void* HeadlessHost::LoadModule(const std::string& path) {
    modulesLoaded.push_back(path);
    auto it = modules.find(path);
    // The handle is the address of the map entry for that path; FindExport reads it back as that
    // map of names to exports.
    return it == modules.end() ? nullptr : &it->second;
}

void* HeadlessHost::FindExport(void* module, const char* name) {
    if (!module || !name) return nullptr;
    auto* exports = static_cast<std::map<std::string, void*>*>(module);
    auto it = exports->find(name);
    // Null for a null module or name, or a name the module does not hold.
    return it == exports->end() ? nullptr : it->second;
}
