/*
 * Writes a complete demo skin into one folder: the animation list, background and button pictures,
 * window and pane outline files, the link file, message texts, the first-run file, sounds and
 * local pages. GenerateDemoSkin first builds and checks the link file, then empties or creates the
 * folder. From then on every file goes through one Writer, which shares the caller's error string,
 * and the run stops at the first failed write. A marker file decides whether a later run may empty
 * the folder.
 */
#include "tools/demo/demo_skin.h"

#include <fstream>
#include <system_error>

#include "tools/demo/demo_art.h"
#include "tools/demo/demo_pages.h"
#include "tools/demo/picture_files.h"
#include "tools/demo/wave_synth.h"
#include "tools/link_file.h"
#include "tools/outline_data.h"
#include "tools/skin_layout.h"

namespace demo {
namespace fs = std::filesystem;
namespace {

// Marks a folder as written by this generator, so that only such a folder is ever emptied.
constexpr char kMarkerFile[] = ".demo-skin";

// Pairs the file-name part of a state with the look DrawButton paints for it; the array order is
// also the frame order in the animation list.
struct ButtonFiles {
    const char* state;
    ButtonState look;
};
constexpr ButtonFiles kStates[] = {
    {"normal", ButtonState::Normal},
    {"pressed", ButtonState::Pressed},
    {"hover", ButtonState::Hover},
};

class Writer {
public:
    Writer(fs::path root, std::string* error) : m_root(std::move(root)), m_pError(error) {}

    // Writes bytes to root/relative after creating parent folders; a failure to create them is not
    // reported by itself but makes the stream fail, which is checked after close so flush errors
    // count too.
    bool Put(const std::string& relative, const std::string& bytes) {
        const fs::path path = m_root / relative;
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            *m_pError = path.string() + ": cannot be written";
            return false;
        }
        return true;
    }

private:
    fs::path m_root;
    std::string* m_pError;
};

// Empties a folder only when it holds the marker; a missing or empty folder is accepted and any
// other folder is refused. The folder is then created if needed.
bool PrepareFolder(const fs::path& folder, std::string* error) {
    std::error_code ec;
    if (fs::exists(folder / kMarkerFile, ec)) {
        fs::remove_all(folder, ec);
        if (ec) {
            *error = folder.string() + ": the earlier demo skin cannot be removed: " + ec.message();
            return false;
        }
    } else if (fs::exists(folder, ec) && !fs::is_empty(folder, ec)) {
        *error = folder.string() + ": not empty and not a demo skin; refusing to write into it";
        return false;
    }
    fs::create_directories(folder, ec);
    if (ec) {
        *error = folder.string() + ": cannot be created: " + ec.message();
        return false;
    }
    return true;
}

skin::Mask RoundedMask(int width, int height, float radius) {
    // One byte per pixel: 1 where the pixel centre lies on or inside the rounded rectangle of the
    // full size, and 0 elsewhere.
    skin::Mask mask{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            mask.inside[static_cast<size_t>(y) * width + x] =
                RoundedRectDistance(x + 0.5f, y + 0.5f, 0, 0, width, height, radius) <= 0;
    return mask;
}

std::string AnimationList() {
    std::string ani =
        "; The demo skin's animation list. Each entry names the pictures of one element:\n"
        "; \"Bg\" the background (frame 0 at x 0, frame 1 at x 512), each button its normal,\n"
        "; pressed and hovered pictures (frames 0, 1, 2).\n\n"
        "[Bg]\nFrameAmount=2\nFrame0=ani/bg/bg_left.bmp\nFrame1=ani/bg/bg_right.tga\n\n";
    for (const skin::ButtonPlace& b : skin::kButtons) {
        const std::string name(b.name);
        ani += "[" + name + "]\nFrameAmount=3\n";
        // Frame i uses kStates[i], so frames 0, 1 and 2 are normal, pressed and hover, and they
        // name the same files WritePictures writes.
        for (int i = 0; i < 3; ++i)
            ani += "Frame" + std::to_string(i) + "=ani/btn/" + name + "_" + kStates[i].state +
                   ".tga\n";
        ani += "\n";
    }
    return ani;
}

bool WritePictures(Writer& w) {
    const Canvas bg = DrawBackground();
    // Without alpha each pixel is 3 bytes, and the rows follow one another with no padding.
    const std::vector<uint8_t> bgr = bg.ToBgr(false);
    const int leftW = skin::kBackgroundSplitX, rightW = skin::kWindowWidth - leftW;
    const int h = skin::kWindowHeight;
    std::vector<uint8_t> left, right;
    // Copies the first kBackgroundSplitX pixels of each row into left and the rest into right; for
    // example, with a split at 512 in an 800 px row, right gets 288 pixels per row.
    for (int y = 0; y < h; ++y) {
        auto row = bgr.begin() + static_cast<size_t>(y) * skin::kWindowWidth * 3;
        left.insert(left.end(), row, row + leftW * 3);
        right.insert(right.end(), row + leftW * 3, row + skin::kWindowWidth * 3);
    }
    if (!w.Put("ani/bg/bg_left.bmp", EncodeBmp24(leftW, h, left))) return false;
    if (!w.Put("ani/bg/bg_right.tga", EncodeTga24(rightW, h, right))) return false;

    for (const skin::ButtonPlace& b : skin::kButtons) {
        for (const ButtonFiles& s : kStates) {
            const Canvas c = DrawButton(b.name, s.look);
            const std::string file = "ani/btn/" + std::string(b.name) + "_" + s.state + ".tga";
            // Buttons keep their alpha, so they are written as 32-bit TGA.
            if (!w.Put(file, EncodeTga32(c.Width(), c.Height(), c.ToBgr(true)))) return false;
        }
    }
    return true;
}

bool WriteSounds(Writer& w) {
    const std::string mouseIn = SynthesiseWave({{0, 0.12, 1320, 1760, 0.30, 0.05, 0.2}}, 0.14);
    const std::string click = SynthesiseWave(
        {{0, 0.05, 1800, 1200, 0.45, 0.015, 0.3}, {0.02, 0.08, 900, 700, 0.35, 0.03, 0.2}}, 0.12);
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    std::vector<Tone> chime;
    for (int i = 0; i < 4; ++i)
        chime.push_back({i * 0.11, 0.3, notes[i], notes[i], 0.22, 0.12, 0.25});
    const std::string login = SynthesiseWave(chime, 0.65);
    // kSoundFiles is filled in a fixed order: mouseIn, then click, then the login chime; && stops
    // at the first write that fails.
    return w.Put(skin::kSoundFiles[0], mouseIn) && w.Put(skin::kSoundFiles[1], click) &&
           w.Put(skin::kSoundFiles[2], login);
}

}  // namespace

std::string FileUri(const fs::path& absolutePath) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (unsigned char c : absolutePath.generic_string()) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                           c == '/';
        if (plain) {
            uri.push_back(static_cast<char>(c));
        } else {
            uri.push_back('%');
            uri.push_back(kHex[c >> 4]);
            uri.push_back(kHex[c & 0xF]);
        }
    }
    return uri;
}

bool GenerateDemoSkin(const fs::path& folder, std::string* error) {
    std::error_code ec;
    // The pane's link is a file URI built from this root, so the root is made absolute and
    // normalised first.
    const fs::path root = fs::absolute(folder, ec).lexically_normal();
    if (ec) {
        *error = folder.string() + ": " + ec.message();
        return false;
    }

    // Every link is checked before anything is written.
    skin::LinkTexts links;
    // If the link file cannot be encoded, for example because the pane URI is too long, the run
    // fails here, before PrepareFolder removes an earlier skin.
    for (int slot = 0; slot < skin::kLinkSlots; ++slot) links[slot] = PageLink(slot);
    links[skin::kPaneLinkSlot] = FileUri(root / "pages" / "pane.html");
    const std::string linkFile = skin::EncodeLinkFile(links, error);
    // EncodeLinkFile signals failure with an empty result and leaves the reason in *error, which
    // this message wraps.
    if (linkFile.empty()) {
        *error = "link file: " + *error +
                 " (the pane's address names the skin folder; choose "
                 "a shorter folder path)";
        return false;
    }

    if (!PrepareFolder(root, error)) return false;
    Writer w(root, error);
    // The marker is written before any other file, so a run that stops halfway still leaves a
    // folder that the next run may empty.
    if (!w.Put(kMarkerFile,
               "This folder was written by demo_skin_gen; it is replaced on each "
               "build.\n"))
        return false;
    if (!w.Put(skin::kAniFile, AnimationList()) || !WritePictures(w)) return false;

    // Both outlines come from the same rounded rectangles the pictures use: the window in window
    // coordinates and the pane in pane coordinates.
    const std::vector<CRect> window = skin::MaskToRects(
        RoundedMask(skin::kWindowWidth, skin::kWindowHeight, kWindowCornerRadius));
    const std::vector<CRect> pane =
        skin::MaskToRects(RoundedMask(kPaneShapeWidth, kPaneShapeHeight, kPaneCornerRadius));
    // The launcher asks for "Ini/..." and matches folder names without regard to case.
    if (!w.Put("ini/PlayMask.rgn", skin::EncodeOutlineFile(window)) ||
        !w.Put("ini/flashMask.rgn", skin::EncodeOutlineFile(pane)))
        return false;

    if (!w.Put(skin::kLinkFile, linkFile)) return false;
    if (!w.Put(skin::kStringFile,
               "; Message texts by number.\n10048=The sound could not be started.\n"))
        return false;
    if (!w.Put(skin::kFirstRunFile, "[Read]\nisFirstRun=1\n")) return false;
    if (!WriteSounds(w)) return false;
    // Pages go under pages/, which matches the relative links from PageLink and the pane's file
    // URI.
    for (const Page& page : DemoPages())
        if (!w.Put("pages/" + page.file, page.html)) return false;
    return true;
}

}  // namespace demo
