/*
 * Runs the launcher's own animation-list reader over a byte string and gathers what it reports
 * into an AniScan with line numbers. A ScanBuilder observer gets OnEntryBegin, one OnFrame per
 * frame and OnEntryEnd for each entry. It fills one working AniEntry and moves it into the scan's
 * map when the entry ends. Notes record declared counts outside 0 to 63 and names that replace an
 * earlier entry. When the reader stops on a format error, Describe turns it into a one-line
 * reason, and entries finished before the error stay in the scan.
 */
#include "tools/ani_scan.h"

#include <algorithm>

#include "data/ani_reader.h"
#include "data/text_reader.h"

namespace skin {
namespace {

// Used only to decide whether a note is written; the frame count itself comes from the reader.
constexpr int kFrameCountModulus = 64;

// Collects what the launcher's reader reports into the scan.
class ScanBuilder : public AniReadObserver {
public:
    explicit ScanBuilder(AniScan* scan) : m_scan(scan) {}

    void OnEntryBegin(const std::string& name, int titleLine, int amountLine, long declared,
                      int count) override {
        // Reset at each entry so frames from the previous entry do not carry over.
        m_entry = AniEntry{};
        m_entry.titleLine = titleLine;
        m_entry.declaredCount = declared;
        // For example, declared 70 with the reader passing count 6 notes "FrameAmount=70 gives 6
        // frames". A negative count prints as 0.
        if (declared < 0 || declared >= kFrameCountModulus) {
            m_scan->notes.push_back(
                {amountLine, "[" + name + "]: FrameAmount=" + std::to_string(declared) + " gives " +
                                 std::to_string(std::max(count, 0)) +
                                 " frames (the count is taken modulo 64, a negative one is 0)"});
        }
    }

    // The index is not used. frames and frameLines grow together, so frameLines[i] is the line of
    // frames[i].
    void OnFrame(int /*index*/, const std::string& path, int line) override {
        m_entry.frames.push_back(path);
        m_entry.frameLines.push_back(line);
    }

    // For a repeated name, a note on the new title line cites the old one's line, and the whole
    // old entry is then overwritten.
    void OnEntryEnd(const std::string& name) override {
        auto it = m_scan->entries.find(name);
        if (it != m_scan->entries.end()) {
            m_scan->notes.push_back({m_entry.titleLine, "[" + name +
                                                            "] replaces the entry of line " +
                                                            std::to_string(it->second.titleLine)});
            it->second = std::move(m_entry);
        } else {
            m_scan->entries.emplace(name, std::move(m_entry));
        }
    }

private:
    AniScan* m_scan;
    AniEntry m_entry;
};

// The kTitle message has no "[name]: " prefix and quotes the offending title line instead.
std::string Describe(const AniFormatError& error) {
    const std::string entry = "[" + error.name + "]: ";
    const std::string label = "Frame" + std::to_string(error.frame) + "=";
    switch (error.kind) {
        case AniFormatError::Kind::kTitle:
            return "title line without ']' directly after the name: \"" + error.titleLine + "\"";
        case AniFormatError::Kind::kFrameAmount:
            return entry +
                   "expected \"FrameAmount=<number>\" at the start of the line after "
                   "the title";
        case AniFormatError::Kind::kFrameLabel:
            // Frame numbers are shown one-based: frame 2 of frameCount 5 gives "expected
            // "Frame2=<path>" (frame 3 of 5)".
            return entry + "expected \"" + label + "<path>\" (frame " +
                   std::to_string(error.frame + 1) + " of " + std::to_string(error.frameCount) +
                   ")";
        case AniFormatError::Kind::kFramePath:
            // pathBytes 0 gives "has no path"; 300 gives "path is 300 bytes; at most 259 are
            // read".
            return entry + label +
                   (error.pathBytes == 0 ? " has no path"
                                         : " path is " + std::to_string(error.pathBytes) +
                                               " bytes; at most 259 are read");
    }
    // Reached only for a kind outside the four cases, giving an empty message.
    return {};
}

}  // namespace

AniScan ScanAnimationList(std::string_view bytes) {
    AniScan scan;
    TextReader in(bytes);
    ScanBuilder builder(&scan);
    // The reader's own frame map is thrown away; the scan is built only from the observer's calls.
    std::map<std::string, FrameList> frames;
    AniFormatError error;
    if (!ReadAniEntries(in, &frames, &error, &builder)) scan.error = {error.line, Describe(error)};
    return scan;
}

}  // namespace skin
