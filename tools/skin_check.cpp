/*
 * Checks a skin folder and collects notes, warnings and errors rather than stopping at the first
 * fault; each message says what the launcher does with the fault. CheckSkin enters the folder
 * through a WorkDirScope, held until it returns, then runs six checks in a fixed order on one
 * Checker, and every check appends to the Checker's report. The animation check also checks the
 * pictures of the entries the launcher draws. The outline check tests button hit boxes against the
 * window outline and the pane. A finding's line is 0 when the fault concerns the whole file.
 */
#include "tools/skin_check.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <set>
#include <span>

#include "data/str_res_table.h"
#include "gfx/picture_loader.h"
#include "gfx/region_file.h"
#include "platform/data_path.h"
#include "sound/wave_check.h"
#include "tools/ani_scan.h"
#include "tools/link_file.h"
#include "tools/skin_layout.h"
#include "tools/work_dir.h"

namespace skin {
namespace fs = std::filesystem;
namespace {

// Text files larger than this are not examined (no skin needs them).
constexpr uintmax_t kMaxTextFileBytes = 16u << 20;

// Holds the one report every check appends to; Error, Warning and Note differ only in the severity
// they pass to Add.
class Checker {
public:
    CheckReport report;

    void Add(Severity s, const std::string& file, int line, std::string message) {
        report.findings.push_back({s, file, line, std::move(message)});
    }
    void Error(const std::string& file, int line, std::string m) {
        Add(Severity::Error, file, line, std::move(m));
    }
    void Warning(const std::string& file, int line, std::string m) {
        Add(Severity::Warning, file, line, std::move(m));
    }
    void Note(const std::string& file, int line, std::string m) {
        Add(Severity::Note, file, line, std::move(m));
    }

    void CheckAnimationList();
    void CheckOutlines();
    void CheckLinks();
    void CheckStrings();
    void CheckSounds();
    void CheckLeftovers();

private:
    void CheckPictures(const std::string& name, const AniEntry& entry);
    std::optional<Region> CheckOutline(const char* file);

    std::optional<Region> m_windowShape;
};

// The error_code form of is_regular_file does not throw, so a path that cannot be examined counts
// as absent, the same as a missing file.
bool Exists(const std::string& dataPath) {
    std::error_code ec;
    return fs::is_regular_file(ResolveDataPath(dataPath), ec);
}

// Returns nullopt when the size cannot be found, is over 16 MiB, the file cannot be opened, or
// fewer bytes arrive than file_size reported. The bytes are returned untouched, CR and NUL
// included.
std::optional<std::string> ReadText(const std::string& dataPath) {
    const std::string path = ResolveDataPath(dataPath);
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kMaxTextFileBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    if (static_cast<uintmax_t>(in.gcount()) != size) return std::nullopt;
    return bytes;
}

// Exact comparison against every name in kButtons, so a name differing only in case is not a
// button.
bool IsButtonName(const std::string& name) {
    return std::any_of(skin::kButtons.begin(), skin::kButtons.end(),
                       [&](const ButtonPlace& b) { return b.name == name; });
}

std::string Size(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }

// A missing or unreadable list ends this check with a single error. Otherwise the scanner's notes
// and error are reported, then "Bg" and each name in kButtons are looked up, and finally the
// entries that none of them use get a note.
void Checker::CheckAnimationList() {
    const std::string file = kAniFile;
    if (!Exists(file)) {
        Error(file, 0, "missing: the launcher shows no background and no buttons");
        return;
    }
    const std::optional<std::string> bytes = ReadText(file);
    if (!bytes) {
        Error(file, 0, "cannot be read (or is larger than 16 MiB)");
        return;
    }
    const AniScan scan = ScanAnimationList(*bytes);
    for (const AniNote& n : scan.notes) Note(file, n.line, n.message);
    // The entry checks below still run after a scan error, on the entries the scan returned.
    if (scan.error) {
        Error(
            file, scan.error->line,
            scan.error->message + "; the launcher stops reading here (entries after it are lost)");
    }

    std::vector<std::string> used = {"Bg"};
    for (const ButtonPlace& b : skin::kButtons) used.emplace_back(b.name);
    for (const std::string& name : used) {
        auto it = scan.entries.find(name);
        if (it == scan.entries.end()) {
            Warning(file, 0,
                    "no entry [" + name + "]: " +
                        (name == "Bg" ? "no background is drawn"
                                      : "the button is never drawn and does nothing"));
            continue;
        }
        const AniEntry& entry = it->second;
        const size_t frames = entry.frames.size();
        if (frames == 0) {
            Warning(file, entry.titleLine, "[" + name + "] has no frames: nothing is drawn");
            continue;
        }
        if (name == "Bg" && frames == 1)
            Note(file, entry.titleLine,
                 "[Bg] has one frame: it is drawn at x 0 and again at x 512");
        // One frame means every state shows it; two frames mean the hovered state falls back to
        // frame 0, as the note says.
        if (name != "Bg" && frames < 3)
            Note(file, entry.titleLine,
                 "[" + name + "] has " + std::to_string(frames) +
                     (frames == 1 ? " frame: every state shows it"
                                  : " frames: the hovered state shows frame 0"));
        CheckPictures(name, entry);
    }
    for (const auto& [name, entry] : scan.entries)
        if (name != "Bg" && !IsButtonName(name))
            Note(file, entry.titleLine,
                 "[" + name + "] is not used by the launcher (names are case-sensitive)");
}

// Checks only the frames a state or a background half shows: at most 2 for "Bg" and 3 for a
// button. A button with 5 frames has frames 0 to 2 checked; frames 3 and 4 are ignored.
void Checker::CheckPictures(const std::string& name, const AniEntry& entry) {
    const std::string file = kAniFile;
    const bool background = name == "Bg";
    // Only the frames a state or a background half actually shows.
    const size_t shown = std::min<size_t>(entry.frames.size(), background ? 2 : 3);
    for (size_t i = 0; i < shown; ++i) {
        const std::string& path = entry.frames[i];
        const int line = entry.frameLines[i];
        const std::string what = "[" + name + "] frame " + std::to_string(i) + " \"" + path + "\"";
        if (!Exists(path)) {
            Error(file, line, what + ": picture file is missing");
            continue;
        }
        const std::optional<CPicture> picture = LoadPictureFile(path.c_str());
        if (!picture) {
            Error(file, line, what + ": not a readable TGA or BMP picture (it is not drawn)");
            continue;
        }
        const int w = picture->Width(), h = picture->Height();
        if (background) {
            // Frame 0 must cover the window from x 0 to kBackgroundSplitX, frame 1 the rest of its
            // width; both need the full window height.
            const int needW = i == 0 ? kBackgroundSplitX : kWindowWidth - kBackgroundSplitX;
            if (w < needW || h < kWindowHeight)
                Warning(file, line,
                        what + " is " + Size(w, h) + ": it does not cover its " +
                            Size(needW, kWindowHeight) + " part of the window");
        } else if (w > kButtonBoxWidth || h > kButtonBoxHeight) {
            // A button picture smaller than the hit box passes; only one wider or taller than it
            // gets a note.
            Note(file, line,
                 what + " is " + Size(w, h) + ", larger than the " +
                     Size(kButtonBoxWidth, kButtonBoxHeight) + " hit box");
        }
    }
}

// The reason a block is rejected, as region creation sees it.
std::string RejectReason(std::span<const uint8_t> block) {
    // A 32-bit value stored low byte first at offset at; bytes 20 00 00 00 give 32.
    auto u32 = [&](size_t at) {
        return uint32_t(block[at]) | uint32_t(block[at + 1]) << 8 | uint32_t(block[at + 2]) << 16 |
               uint32_t(block[at + 3]) << 24;
    };
    // Only the header's size and type fields are told apart; a block that passes both is reported
    // as having a count that does not fit its bytes.
    if (block.size() < 32)
        return "its block of " + std::to_string(block.size()) +
               " bytes is shorter than the 32-byte header";
    if (u32(0) != 32) return "header size is " + std::to_string(u32(0)) + ", not 32";
    if (u32(4) != 1) return "type is " + std::to_string(u32(4)) + ", not 1 (rectangles)";
    return "its " + std::to_string(u32(8)) + " rectangles do not fit in its " +
           std::to_string(block.size()) + " bytes";
}

// A missing file returns nullopt without a finding, so each caller reports absence at its own
// severity. Every other failure adds one error and also returns nullopt.
std::optional<Region> Checker::CheckOutline(const char* file) {
    if (!Exists(file)) return std::nullopt;
    const std::string path = ResolveDataPath(file);
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    std::FILE* f = OpenDataFile(file, "rb");
    if (!f || ec) {
        if (f) std::fclose(f);
        Error(file, 0, "cannot be read: the window stays rectangular");
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> block = ReadRegionBlock(f);
    // The file is rewound and its first 4 bytes read again so that a failed block can be explained
    // from its length field.
    std::rewind(f);
    uint8_t head[4] = {};
    const size_t got = std::fread(head, 1, 4, f);
    std::fclose(f);
    if (!block) {
        const uint32_t n = uint32_t(head[0]) | uint32_t(head[1]) << 8 | uint32_t(head[2]) << 16 |
                           uint32_t(head[3]) << 24;
        std::string why;
        // Three explanations, checked in order: a file under 4 bytes, a length over the limit, or
        // a file shorter than its length. A 100-byte file whose length field says 200 gives "it
        // ends after 96 of its 200 bytes".
        if (got < 4)
            why = "shorter than its 4-byte length";
        else if (n > kMaxRegionDataBytes)
            why = "its length " + std::to_string(n) + " is over 16 MiB";
        else
            why = "it ends after " + std::to_string(size - 4) + " of its " + std::to_string(n) +
                  " bytes";
        Error(file, 0, "not an outline: " + why + "; the window stays rectangular");
        return std::nullopt;
    }
    std::optional<Region> region = CreateRegionFromData(*block);
    if (!region) {
        Error(file, 0,
              "region creation rejects it: " + RejectReason(*block) +
                  "; the window stays rectangular");
        return std::nullopt;
    }
    // A block that region creation accepts but that holds no rectangles is refused as well.
    if (region->rects.empty()) {
        Error(file, 0, "the outline holds no area: the window would be invisible");
        return std::nullopt;
    }
    return region;
}

bool Overlaps(const Region& region, const CRect& box) {
    return std::any_of(region.rects.begin(), region.rects.end(),
                       [&](const CRect& r) { return !r.Intersect(box).IsEmpty(); });
}

// With right and bottom exclusive this covers x + 1 to x + kButtonBoxWidth - 1. For x 100 and a
// box width of 40, columns 101 to 139 hit, and neither 100 nor 140 does.
CRect ButtonBox(const ButtonPlace& b) {  // the points that hit: every edge excluded
    return {b.x + 1, b.y + 1, b.x + kButtonBoxWidth, b.y + kButtonBoxHeight};
}

void Checker::CheckOutlines() {
    // CheckOutline stays silent on a missing file, so the note here is the only finding for it.
    if (!Exists(kWindowOutlineFile))
        Note(kWindowOutlineFile, 0, "missing: the main window stays a rectangle");
    const std::optional<Region> window = CheckOutline(kWindowOutlineFile);
    // Each button is tested against the window outline's rectangles; one that touches no rectangle
    // at all is warned about.
    if (window) {
        for (const ButtonPlace& b : kButtons)
            if (!Overlaps(*window, ButtonBox(b)))
                Warning(kWindowOutlineFile, 0,
                        "button \"" + std::string(b.name) +
                            "\" lies outside the outline: it can be neither seen nor clicked");
    }

    const bool paneFile = Exists(kPaneOutlineFile);
    if (!paneFile) Note(kPaneOutlineFile, 0, "missing: the web page pane stays a rectangle");
    std::optional<Region> pane = CheckOutline(kPaneOutlineFile);
    // Without a usable pane outline the pane counts as its full rectangle, so the cover test below
    // runs either way.
    if (!pane) pane = Region{{CRect{0, 0, kPaneWidth, kPaneHeight}}};
    // The pane is a window of its own above the main window: where it lies over a button, the
    // clicks go to the web page.
    Region onWindow;
    // Pane rectangles are in pane coordinates: each is cut to the pane, then shifted by kPaneX and
    // kPaneY into window coordinates before being compared with the button boxes.
    for (const CRect& r : pane->rects) {
        const CRect clipped = r.Intersect({0, 0, kPaneWidth, kPaneHeight});
        if (!clipped.IsEmpty())
            onWindow.rects.push_back({clipped.left + kPaneX, clipped.top + kPaneY,
                                      clipped.right + kPaneX, clipped.bottom + kPaneY});
    }
    std::string covered;
    // Joins the names of all covered buttons into one warning, for example "A, B".
    for (const ButtonPlace& b : kButtons)
        if (Overlaps(onWindow, ButtonBox(b)))
            covered += (covered.empty() ? "" : ", ") + std::string(b.name);
    if (!covered.empty())
        Warning(kPaneOutlineFile, 0,
                std::string(paneFile ? "the pane's outline" : "the pane's full rectangle") +
                    " covers part of the hit box of " + covered +
                    ": clicks there reach the web page, not the button");
}

bool IsAddress(const std::string& text) {
    // A scheme of two or more letters (one letter would be a drive) and a colon.
    size_t i = 0;
    while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) ||
                               text[i] == '+' || text[i] == '-' || text[i] == '.'))
        ++i;
    return i >= 2 && i < text.size() && text[i] == ':' &&
           std::isalpha(static_cast<unsigned char>(text[0]));
}

// Only the exact four letters in any case count, so " null" or "null\r" is not null.
bool IsNull(const std::string& text) {
    if (text.size() != 4) return false;
    std::string lower = text;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "null";
}

void Checker::CheckLinks() {
    const std::string file = kLinkFile;
    if (!Exists(file)) {
        Error(file, 0, "missing: the launcher shows an error box at start and no link works");
        return;
    }
    const std::optional<std::string> bytes = ReadText(file);
    if (!bytes) {
        Error(file, 0, "cannot be read");
        return;
    }
    const LinkFile links = ParseLinkFile(*bytes);
    if (links.fileBytes < kLinkFileBytes) {
        // Names the first slot the file does not fill. A 600-byte file gives 600 / 256 = 2, "slot
        // 2 to 6 stay"; a 1700-byte file gives 6, "slot 6 stays".
        const int first = static_cast<int>(links.fileBytes / kLinkRecordBytes);
        Error(file, 0,
              "is " + std::to_string(links.fileBytes) + " bytes, not " +
                  std::to_string(kLinkFileBytes) + " (7 records of 256): slot " +
                  std::to_string(first) + (first < 6 ? " to 6 stay" : " stays") +
                  " empty or cut short");
    } else if (links.fileBytes > kLinkFileBytes) {
        Warning(file, 0,
                "is " + std::to_string(links.fileBytes) + " bytes; only the first " +
                    std::to_string(kLinkFileBytes) + " are read");
    }
    for (int slot = 0; slot < kLinkSlots; ++slot) {
        const LinkRecord& r = links.records[slot];
        // Slots the file never reaches are already covered by the size error above.
        if (r.bytesRead == 0) continue;
        const std::string where = "slot " + std::to_string(slot) + ": ";
        // Only a full 256-byte record without a NUL is warned about. A short last record without
        // one takes its read bytes as text with no warning.
        if (!r.hasNul && r.bytesRead == kLinkRecordBytes)
            Warning(file, 0, where + "record has no NUL byte: all 256 bytes are taken as its text");
        // The pane's slot must hold an address; the "null" and skin-file forms that buttons allow
        // are not accepted here.
        if (slot == kPaneLinkSlot) {
            if (r.text.empty())
                Note(file, 0, where + "empty: the web page pane shows no page");
            else if (!IsAddress(r.text))
                Warning(file, 0,
                        where + "\"" + r.text +
                            "\" is not an address: the web page pane needs one "
                            "(http://..., https://... or file://...)");
            continue;
        }
        if (r.text.empty()) {
            Warning(file, 0, where + "empty: write \"null\" for a button that opens nothing");
        } else if (!IsNull(r.text) && !IsAddress(r.text) && !Exists(r.text)) {
            Warning(
                file, 0,
                where + "\"" + r.text + "\" is neither an address nor a file of the skin folder");
        }
    }
}

void Checker::CheckStrings() {
    const std::string file = kStringFile;
    if (!Exists(file)) {
        Error(file, 0, "missing: the launcher shows an error box at start");
        return;
    }
    CStrResTable table;
    table.Load();  // reads "ini/StrRes.ini" from the skin folder, the current directory
    // A present but empty message gets only a warning; a missing one gets an error.
    auto it = table.m_strings.find(kSoundErrorStringId);
    if (it == table.m_strings.end())
        Error(file, 0, "no message 10048: when sound cannot start, the box shows \"STR_ERROR\"");
    else if (it->second.empty())
        Warning(file, 0, "message 10048 is empty: the sound error box would show no text");
}

void Checker::CheckSounds() {
    for (const char* file : kSoundFiles) {
        if (!Exists(file)) {
            Error(file, 0, "missing: this sound is never heard");
            continue;
        }
        std::error_code ec;
        const std::string path = ResolveDataPath(file);
        const uintmax_t size = fs::file_size(path, ec);
        // The size is checked against the sound module's limit before the buffer is allocated.
        if (ec || size > kMaxWaveFileBytes) {
            Error(file, 0, "cannot be read, or larger than the sound module reads");
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes(static_cast<size_t>(size));
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
        // The wave is judged by IsAcceptableWave against the WaveOutput given here.
        if (!IsAcceptableWave(bytes, WaveOutput{48000, 2}))
            Error(file, 0, "not a wave file the sound module plays");
    }
}

void Checker::CheckLeftovers() {
    // Only the file's presence is reported; its content is not read.
    if (Exists(kSetupFile))
        Note(kSetupFile, 0,
             "the launcher writes its launch count here; a shipped copy carries "
             "someone's count along");
}

}  // namespace

// Counts the findings of one severity; CheckSkin's caller can, for example, fail when
// Count(Severity::Error) is above 0.
int CheckReport::Count(Severity severity) const {
    return static_cast<int>(std::count_if(findings.begin(), findings.end(), [&](const Finding& f) {
        return f.severity == severity;
    }));
}

// If the folder cannot be entered, the report holds just that one error and no check runs.
CheckReport CheckSkin(const fs::path& dir) {
    Checker checker;
    WorkDirScope scope(dir);
    if (!scope.Entered()) {
        checker.Error(dir.string(), 0, "not a folder that can be entered");
        return checker.report;
    }
    checker.CheckAnimationList();
    checker.CheckOutlines();
    checker.CheckLinks();
    checker.CheckStrings();
    checker.CheckSounds();
    checker.CheckLeftovers();
    return checker.report;
}

std::string FormatFinding(const Finding& f) {
    // Indexed by the severity's underlying value, so this order must match the order of Severity's
    // values.
    static constexpr const char* kNames[] = {"note", "warning", "error"};
    std::string out = f.file;
    if (f.line > 0) out += ":" + std::to_string(f.line);
    return out + ": " + kNames[static_cast<int>(f.severity)] + ": " + f.message;
}

}  // namespace skin
