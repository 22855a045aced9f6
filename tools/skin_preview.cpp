/*
 * Renders a skin's launcher window into an RGBA picture without a display. RenderPreview builds a
 * temporary folder from the skin folder, makes it the current directory, points the headless host
 * at it and opens the real launcher dialog. It then hovers or presses one button if asked, lets
 * simulated time run, and copies the dialog's surface into the picture, using the window outline
 * as alpha. The temporary folder, the working directory and the dialog are locals, so they are
 * torn down in reverse order on every return.
 */
#include "tools/skin_preview.h"

#include <random>
#include <system_error>

#include "app/launcher_dlg.h"
#include "platform/headless/headless_host.h"
#include "res/resources.h"
#include "tools/skin_layout.h"
#include "tools/work_dir.h"

namespace skin {
namespace fs = std::filesystem;
namespace {

// Simulated time that runs after opening, and after any hover or press, before the surface is
// read.
constexpr unsigned kPreviewMs = 1000;

// A fresh folder in the system's temporary folder that stands in for the skin folder: its
// "ini" folders (whatever their letter case) are copies, since the launcher writes there;
// everything else links to the original, so a large game folder is not copied; "debug.log",
// which the launcher appends to, is left out. Removed with its contents at scope end.
class StandInFolder {
public:
    // Returns false with *error set at the first failure. A partly filled folder is still removed
    // by the destructor, because m_path is set before anything is copied.
    bool Make(const fs::path& from, std::string* error) {
        std::error_code ec;
        const fs::path base = fs::temp_directory_path(ec);
        if (ec) {
            *error = "no temporary folder: " + ec.message();
            return false;
        }
        // Up to sixteen random names are tried. create_directory returns false when a name is
        // already taken, so a clash just moves on to the next try.
        std::random_device random;
        for (int attempt = 0; attempt < 16 && m_path.empty(); ++attempt) {
            fs::path candidate = base / ("skintool-preview-" + std::to_string(random()));
            if (fs::create_directory(candidate, ec)) m_path = candidate;
        }
        if (m_path.empty()) {
            *error = "cannot create a temporary folder in " + base.string();
            return false;
        }
        const fs::path source = fs::absolute(from, ec);
        // An error opening the folder ends the loop at once and is reported after it through ec.
        // Only the top level is walked: an "ini" entry is copied recursively and every other entry
        // becomes a single link. Comparing lowercased names also catches "INI" or "Ini".
        for (const fs::directory_entry& entry : fs::directory_iterator(source, ec)) {
            const std::string name = Lower(entry.path().filename().string());
            const fs::path target = m_path / entry.path().filename();
            std::error_code step;
            if (name == "debug.log") continue;
            // When a link cannot be made, step is set and the entry is copied instead.
            if (name != "ini") fs::create_symlink(entry.path(), target, step);
            if (name == "ini" || step) {
                step.clear();
                fs::copy(entry.path(), target, fs::copy_options::recursive, step);
            }
            if (step) {
                *error = entry.path().string() + ": cannot be copied: " + step.message();
                return false;
            }
        }
        if (ec) {
            *error = from.string() + ": cannot be read: " + ec.message();
            return false;
        }
        return true;
    }
    // Errors while removing are swallowed, since a destructor cannot report them.
    ~StandInFolder() {
        std::error_code ec;
        if (!m_path.empty()) fs::remove_all(m_path, ec);  // removes links, not what they name
    }
    const fs::path& Path() const { return m_path; }

private:
    static std::string Lower(std::string text) {
        for (char& c : text)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return text;
    }
    fs::path m_path;
};

// Matches the launcher's own button names exactly, letter case included. Returns null when none of
// the eight matches, which RenderPreview reports as an error.
CLauncherButton* FindButton(CLauncherDlg& dlg, const std::string& name) {
    CLauncherButton* buttons[] = {&dlg.m_btnEnter,  &dlg.m_btnExit, &dlg.m_btnPage,
                                  &dlg.m_btnRegist, &dlg.m_btnPay,  &dlg.m_btnSystem,
                                  &dlg.m_btnCredit, &dlg.m_btnGm};
    for (CLauncherButton* b : buttons)
        if (name == b->m_szName) return b;
    return nullptr;
}

// Lightens one pixel for the pane marking. Pixels outside the image and fully transparent ones are
// left alone. Others are averaged with 255 or 160 in diagonal stripes four pixels wide, so a
// channel of 100 becomes 177 on a light stripe and 130 on a dark one.
void Tint(RgbaImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    uint8_t* p = image.At(x, y);
    if (p[3] == 0) return;
    const bool stripe = (x + y) % 8 < 4;
    for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((p[c] + (stripe ? 255 : 160)) / 2);
}

}  // namespace

bool RenderPreview(const fs::path& dir, const PreviewOptions& options, PreviewResult* result,
                   std::string* error) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        *error = dir.string() + ": not a folder";
        return false;
    }
    // Declared before the scope and the dialog so it is destroyed last: the window is destroyed
    // and the working directory restored before the temporary folder is removed.
    StandInFolder standIn;
    if (!standIn.Make(dir, error)) return false;
    WorkDirScope scope(standIn.Path());
    if (!scope.Entered()) {
        *error = standIn.Path().string() + ": cannot be entered";
        return false;
    }

    // The host answers the launcher's directory queries with the temporary folder, so its reads
    // and writes land there. Every message box is recorded and answered as OK.
    HeadlessHost host;
    host.currentDirectory = standIn.Path().string();
    host.modulePath = (standIn.Path() / "launcher").string();
    host.onMessageBox = [result](const HeadlessHost::MessageBoxCall& call) {
        result->messageBoxes.push_back(call.text);
        return IDOK;
    };
    // The process-wide tick and hover state are reset before each dialog, so an earlier preview in
    // the same process does not carry over.
    RegisterLauncherResources();
    g_bTickBusy = false;
    g_nLastHoverId = 0;

    CLauncherDlg dlg;
    if (!dlg.Create(IDD_LAUNCHER_DIALOG, nullptr)) {
        *error = "the launcher window could not be created";
        return false;
    }
    if (options.state != PreviewState::Normal) {
        CLauncherButton* button = FindButton(dlg, options.button);
        if (!button) {
            dlg.DestroyWindow();
            *error = "no button named \"" + options.button + "\"";
            return false;
        }
        // The pointer goes to the centre of the button's hit box: a corner at (478, 32) gives
        // (542, 57).
        const int x = button->m_nX + kButtonBoxWidth / 2, y = button->m_nY + kButtonBoxHeight / 2;
        host.MouseMove(dlg, x, y);
        if (options.state == PreviewState::Pressed) {
            // A press shows only on the button that was hovered at the previous tick.
            host.AdvanceTime(CLauncherDlg::kTickPeriodMs);
            host.LButtonDown(dlg, x, y);
        }
    }
    host.AdvanceTime(kPreviewMs);

    const Surface& surface = dlg.GetSurface();
    const std::optional<Region> shape = host.ShapeOf(dlg);
    RgbaImage& image = result->image;
    // Surface pixels are 0xRRGGBB. The picture is row-major RGBA, four bytes per pixel, and its
    // size is multiplied in size_t rather than int.
    image = {surface.Width(), surface.Height(),
             std::vector<uint8_t>(static_cast<size_t>(surface.Width()) * surface.Height() * 4)};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint32_t rgb = surface.Pixel(x, y);
            uint8_t* p = image.At(x, y);
            p[0] = static_cast<uint8_t>(rgb >> 16);
            p[1] = static_cast<uint8_t>(rgb >> 8);
            p[2] = static_cast<uint8_t>(rgb);
            // Without an outline every pixel is opaque; with one, pixels outside it get alpha 0.
            p[3] = !shape || shape->Contains({x, y}) ? 255 : 0;
        }

    if (options.markPane) {
        // Where the launcher placed its pane, relative to the window.
        const CRect window = host.RectOf(dlg), pane = host.RectOf(dlg.m_dlgWebPage);
        const std::optional<Region> paneShape = host.ShapeOf(dlg.m_dlgWebPage);
        for (int y = 0; y < pane.Height(); ++y)
            for (int x = 0; x < pane.Width(); ++x)
                if (!paneShape || paneShape->Contains({x, y}))
                    Tint(image, x + pane.left - window.left, y + pane.top - window.top);
    }
    dlg.DestroyWindow();
    return true;
}

}  // namespace skin
