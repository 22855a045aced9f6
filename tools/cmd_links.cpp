/*
 * Implements skintool links, which reads and writes the seven-slot link file. print reads a file,
 * or the link file resolved inside a skin folder, and writes FormatLinkText's text to out. It then
 * reports size and record problems on err. write parses a seven-line text, encodes it with
 * EncodeLinkFile and replaces the target through a temporary file. Both read their input through
 * ReadFile.
 */
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <system_error>

#include "platform/data_path.h"
#include "tools/commands.h"
#include "tools/link_file.h"
#include "tools/skin_layout.h"
#include "tools/work_dir.h"

namespace skin {
namespace fs = std::filesystem;
namespace {

constexpr char kUsage[] =
    "usage: skintool links print DIR|FILE\n"
    "       skintool links write TEXTFILE OUT.dat\n";

constexpr char kHelp[] =
    "\n"
    "print shows the seven link records of a link file (DIR: the skin folder's ini/play.dat;\n"
    "FILE: the file itself), one line a slot: the slot number, a tab, the text's bytes as they\n"
    "stand. A record without a NUL byte, a text with a line break, and a file that is not\n"
    "1792 bytes are reported on standard error and give exit status 1.\n"
    "\n"
    "write makes a 1792-byte link file from a text file of exactly seven lines, slots 0 to 6 in\n"
    "order; a line may begin with its slot number and a tab, as print writes it. A link longer\n"
    "than 255 bytes is refused. OUT.dat is replaced only when the whole text is good.\n"
    "\n"
    "Slots: 0 Page, 1 Regist, 2 Pay, 3 System, 4 Gm, 5 the web page pane's address,\n"
    "6 Exit (opened on the first two launches of a day). \"null\" makes a button open nothing.\n"
    "A text that is not an address is a path relative to the skin folder, opened with the\n"
    "desktop's default handler; the pane needs an address (http://, https:// or file://).\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be read or written or is not well formed,\n"
    "2 wrong usage.\n";

// 1u << 20 is 1,048,576 bytes, far above the 1792-byte link file, so a wrong path cannot make the
// tool load a huge file into memory.
constexpr uintmax_t kMaxReadBytes = 1u << 20;

std::optional<std::string> ReadFile(const std::string& path, std::string* error) {
    std::error_code ec;
    // Takes the size first, so a path that cannot be examined is reported with the system's
    // message.
    const uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        *error = path + ": cannot be read: " + ec.message();
        return std::nullopt;
    }
    if (size > kMaxReadBytes) {
        *error = path + ": " + std::to_string(size) + " bytes is far too large";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    // The buffer is sized from file_size. If the file is shorter by the time it is read, the read
    // fails and is reported below.
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // Catches both a failed open and a short read.
    if (!in) {
        *error = path + ": cannot be read";
        return std::nullopt;
    }
    return bytes;
}

int Print(const std::string& target, std::ostream& out, std::ostream& err) {
    std::string path = target, error;
    std::error_code ec;
    // A folder is resolved to its link file while a WorkDirScope for that folder is live. The
    // result is joined onto the folder to give the path that is read and reported.
    if (fs::is_directory(target, ec)) {
        WorkDirScope scope(target);
        path = (fs::path(target) / ResolveDataPath(kLinkFile)).string();
    }
    const std::optional<std::string> bytes = ReadFile(path, &error);
    if (!bytes) {
        err << "skintool links: " << error << "\n";
        return kExitFailed;
    }
    const LinkFile file = ParseLinkFile(*bytes);
    // The text goes to out even when problems follow, so a partly broken file still prints.
    out << FormatLinkText(file);

    bool problems = false;
    auto report = [&](const std::string& message) {
        err << path << ": " << message << "\n";
        problems = true;
    };
    // For example, a 1500-byte file reports "1500 bytes, not 1792: records beyond the end stay
    // empty".
    if (file.fileBytes != kLinkFileBytes)
        report(std::to_string(file.fileBytes) + " bytes, not " + std::to_string(kLinkFileBytes) +
               (file.fileBytes < kLinkFileBytes ? ": records beyond the end stay empty"
                                                : ": bytes after the seventh record are ignored"));
    for (int slot = 0; slot < kLinkSlots; ++slot) {
        const LinkRecord& r = file.records[slot];
        // Only a record read at full length is checked for a missing NUL; a short last record is
        // covered by the size message.
        if (r.bytesRead == kLinkRecordBytes && !r.hasNul)
            report("slot " + std::to_string(slot) + ": no NUL byte; all 256 bytes are its text");
        // A line break inside a text would break print's one-line-per-slot output.
        if (r.text.find_first_of("\r\n") != std::string::npos)
            report("slot " + std::to_string(slot) + ": text holds a line break");
    }
    return problems ? kExitFailed : kExitOk;
}

int Write(const std::string& textPath, const std::string& outPath, std::ostream& out,
          std::ostream& err) {
    std::string error;
    const std::optional<std::string> text = ReadFile(textPath, &error);
    if (!text) {
        err << "skintool links: " << error << "\n";
        return kExitFailed;
    }
    LinkTexts links;
    if (!ParseLinkText(*text, &links, &error)) {
        err << "skintool links: " << textPath << ": " << error << "\n";
        return kExitFailed;
    }
    const std::string bytes = EncodeLinkFile(links, &error);
    // An empty result means EncodeLinkFile refused the links; error then holds the reason, such as
    // a link over 255 bytes.
    if (bytes.empty()) {
        err << "skintool links: " << textPath << ": " << error << "\n";
        return kExitFailed;
    }
    // Written beside the target and renamed over it, so a failed write leaves the old file.
    const std::string temp = outPath + ".new";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closed before the check, so an error while flushing on close also counts as a failed
        // write.
        file.close();
        if (!file) {
            std::error_code ec;
            fs::remove(temp, ec);
            err << "skintool links: " << outPath << ": cannot be written\n";
            return kExitFailed;
        }
    }
    std::error_code ec;
    fs::rename(temp, outPath, ec);
    if (ec) {
        fs::remove(temp, ec);
        err << "skintool links: " << outPath << ": cannot be replaced: " << ec.message() << "\n";
        return kExitFailed;
    }
    out << outPath << ": " << kLinkSlots << " links written\n";
    return kExitOk;
}

}  // namespace

int RunLinksCommand(const Args& args, std::ostream& out, std::ostream& err) {
    if (WantsHelp(args)) {
        out << kUsage << kHelp;
        return kExitOk;
    }
    // Each form needs exactly its argument count; anything else is a usage error.
    if (args.size() == 2 && args[0] == "print") return Print(args[1], out, err);
    if (args.size() == 3 && args[0] == "write") return Write(args[1], args[2], out, err);
    return UsageError(err, "links", "expected \"print DIR|FILE\" or \"write TEXTFILE OUT.dat\"",
                      kUsage);
}

}  // namespace skin
