/*
 * Tests how CAniTable::Load reads animation files: a title line "[name]", then FrameAmount=n, then
 * n items Frame0=path through Frame(n-1)=path. Each case writes the file into a temporary folder,
 * loads it into a fresh table through a headless host that captures debug traces, and checks three
 * things: the entries map, the messages read back from debug.log by LogMessages, and the trace
 * text. A load that succeeds returns 1 and sends one "total N ani info found" trace. A load that
 * fails returns 0, writes one log record and sends no trace, and the entries read before the error
 * stay in the table. Later tests cover long lines read in pieces, exact lookup with Find, merging
 * across loads and folder names matched without regard to case.
 */
#include "data/ani_table.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "tests/data/log_records.h"
#include "tests/support/temp_dir.h"

namespace {

using Entries = std::map<std::string, FrameList>;

// Relative path used for every load. It is also spelled out inside the expected log texts, so
// changing it means changing those strings too.
const char* const kPath = "ani/play.ani";

// Each test starts with no recent log messages, so an error record is never dropped as a repeat of
// one from an earlier test.
class AniTableTest : public ::testing::Test {
protected:
    void SetUp() override { ResetDiagnostics(); }
    // When no debug.log exists this returns an empty list, so cases that expect no log record
    // compare against {}.
    std::vector<std::string> LogRecords() const {
        return dir.Exists("debug.log") ? LogMessages(dir.Read("debug.log"))
                                       : std::vector<std::string>{};
    }
    // The count is the size of the whole table after the load, not the number of entries in that
    // one file. For kExample it is 2.
    std::string Trace(size_t count) const {
        return "total " + std::to_string(count) + " ani info found in " + kPath + "\n";
    }

    TempDir dir;
    HeadlessHost host;
};

// One parse case: the file text, the expected return value of Load, the expected table and the
// expected log messages in order.
struct AniCase {
    const char* what;
    std::string file;
    int result;
    Entries entries;
    std::vector<std::string> log;
};

std::string Title(const std::string& name) { return "[" + name + "]\n"; }

// Two entries with 2 and 3 frames. The blank line between them follows a frame item, which is
// allowed, unlike a blank line before FrameAmount.
const std::string kExample =
    "[Bg]\nFrameAmount=2\nFrame0=bg/left.bmp\nFrame1=bg/right.bmp\n\n"
    "[Enter]\nFrameAmount=3\nFrame0=btn/enter0.tga\nFrame1=btn/enter1.tga\nFrame2=btn/enter2.tga\n";

TEST_F(AniTableTest, ReadsEntriesAsTheFormatSays) {
    const std::string name258(258, 'N');  // with its "]" the token holds 259 bytes
    const std::string path259(259, 'p');
    // These expectations treat FrameAmount as its remainder by 64: 64 gives no frames, 65 gives
    // one, 10^20+1 gives one, and -1 gives none. Items that are not read as frames are skipped
    // until the next title. The title, FrameAmount and the paths are read as tokens separated by
    // white space, so a path may stand on the next line and a title may follow on the same line.
    const AniCase cases[] = {
        {"empty file", "", 1, {}, {}},
        {"no title lines", "; comment\n\nFrameAmount=1\nFrame0=a.bmp\n", 1, {}, {}},
        {"two entries",
         kExample,
         1,
         {{"Bg", {"bg/left.bmp", "bg/right.bmp"}},
          {"Enter", {"btn/enter0.tga", "btn/enter1.tga", "btn/enter2.tga"}}},
         {}},
        {"CR LF line ends",
         "[Bg]\r\nFrameAmount=2\r\nFrame0=a.bmp\r\nFrame1=b.bmp\r\n\r\n[X]\r\nFrameAmount=0\r\n",
         1,
         {{"Bg", {"a.bmp", "b.bmp"}}, {"X", {}}},
         {}},
        {"64 frames is none, the items are skipped",
         "[A]\nFrameAmount=64\nFrame0=a.bmp\nFrame1=b.bmp\n[B]\nFrameAmount=1\nFrame0=c.bmp\n",
         1,
         {{"A", {}}, {"B", {"c.bmp"}}},
         {}},
        {"65 frames is one",
         "[A]\nFrameAmount=65\nFrame0=a.bmp\nFrame1=b.bmp\nFrame2=c.bmp\n",
         1,
         {{"A", {"a.bmp"}}},
         {}},
        {"-1 frames is none", "[A]\nFrameAmount=-1\nFrame0=a.bmp\n", 1, {{"A", {}}}, {}},
        {"a long number keeps its remainder",
         "[A]\nFrameAmount=100000000000000000001\nFrame0=a\n",
         1,
         {{"A", {"a"}}},
         {}},
        {"sign and white space before the number",
         "[A]\nFrameAmount= \n\n +2  Frame0=a\tFrame1=b",
         1,
         {{"A", {"a", "b"}}},
         {}},
        {"the path may stand on the next line",
         "[A]\nFrameAmount=1\nFrame0=\n  a.bmp\n",
         1,
         {{"A", {"a.bmp"}}},
         {}},
        {"the next title may follow the frames on their line",
         "[A]\nFrameAmount=1\nFrame0=a.bmp [B]\nFrameAmount=0\n",
         1,
         {{"A", {"a.bmp"}}, {"B", {}}},
         {}},
        {"same name twice: the later list",
         "[A]\nFrameAmount=1\nFrame0=a\n[A]\nFrameAmount=1\nFrame0=b\n",
         1,
         {{"A", {"b"}}},
         {}},
        {"title forms",
         "[ Sp]\nFrameAmount=0\n[]\nFrameAmount=0\n[   \n[Tail]junk more\nFrameAmount=0\n",
         1,
         {{"Sp", {}}, {"", {}}, {"Tail", {}}},
         {}},
        {"longest name and path",
         Title(name258) + "FrameAmount=1\nFrame0=" + path259 + "\n",
         1,
         {{name258, {path259}}},
         {}},
        {"title token cut at 259 bytes",
         Title(std::string(259, 'N') + "x"),
         0,
         {},
         {"Error Title line [" + std::string(259, 'N') + "x] in ani/play.ani"}},
        {"title with a space before ']'",
         kExample + "[Pay ]\nFrameAmount=0\n",
         0,
         {{"Bg", {"bg/left.bmp", "bg/right.bmp"}},
          {"Enter", {"btn/enter0.tga", "btn/enter1.tga", "btn/enter2.tga"}}},
         {"Error Title line [Pay ] in ani/play.ani"}},
        {"blank line before FrameAmount",
         "[A]\nFrameAmount=0\n[B]\n\nFrameAmount=1\nFrame0=a\n",
         0,
         {{"A", {}}},
         {"FrameAmount error in [B] of ani/play.ani"}},
        {"FrameAmount without a number",
         "[A]\nFrameAmount=x\n",
         0,
         {},
         {"FrameAmount error in [A] of ani/play.ani"}},
        {"FrameAmount at the end of the file",
         "[A]\nFrameAmount=",
         0,
         {},
         {"FrameAmount error in [A] of ani/play.ani"}},
        {"title at the end of the file",
         "[A]\n",
         0,
         {},
         {"FrameAmount error in [A] of ani/play.ani"}},
        {"frame item missing",
         "[A]\nFrameAmount=0\n[Bg]\nFrameAmount=2\nFrame0=a.bmp\n[C]\nFrameAmount=0\n",
         0,
         {{"A", {}}},
         {"Frame1=%s\n error in [Bg] of ani/play.ani"}},
        {"frame items out of order",
         "[Bg]\nFrameAmount=2\nFrame1=b.bmp\nFrame0=a.bmp\n",
         0,
         {},
         {"Frame0=%s\n error in [Bg] of ani/play.ani"}},
        {"frame cut short by the end of the file",
         "[Bg]\nFrameAmount=1\nFrame0=",
         0,
         {},
         {"Frame0=%s\n error in [Bg] of ani/play.ani"}},
        {"path longer than 259 bytes",
         "[Bg]\nFrameAmount=1\nFrame0=" + std::string(260, 'p') + "\n",
         0,
         {},
         {"Frame0=%s\n error in [Bg] of ani/play.ani"}},
    };
    // Each case clears the recent-message memory and removes the previous log. Without this, a
    // repeated error text would be left out as a repeat, and old records would pile up in
    // debug.log.
    for (const AniCase& c : cases) {
        SCOPED_TRACE(c.what);
        ResetDiagnostics();
        std::filesystem::remove("debug.log");
        host.debugOutput.clear();
        dir.Write(kPath, c.file);

        // A fresh table is needed for each case because Load adds to and replaces entries in an
        // existing table.
        CAniTable table;
        EXPECT_EQ(table.Load(kPath), c.result);
        EXPECT_EQ(table.m_entries, c.entries);
        EXPECT_EQ(LogRecords(), c.log);
        // The table starts empty, so the size of the expected map equals the total that the trace
        // reports.
        if (c.result == 1)
            EXPECT_EQ(host.debugOutput, std::vector<std::string>{Trace(c.entries.size())});
        else
            EXPECT_TRUE(host.debugOutput.empty());
    }
}

// The frame error record holds a real line feed after "%s", so the record spans two lines of
// debug.log. Only its final line carries the time text.
TEST_F(AniTableTest, FrameErrorRecordSpreadsOverTwoLines) {
    dir.Write(kPath, "[Bg]\nFrameAmount=4\nFrame0=a\nFrame1=b\nFrame2=c\nFrame9=d\n");
    CAniTable table;
    EXPECT_EQ(table.Load(kPath), 0);
    const std::string log = dir.Read("debug.log");
    const std::string head = "Frame3=%s\n error in [Bg] of ani/play.ani -- ";
    EXPECT_EQ(log.substr(0, head.size()), head);
    // After the head come the 24-character time text and the line feed that ends the record.
    EXPECT_EQ(log.size(), head.size() + 24 + 1);
}

// Lines are read at most 1023 bytes at a time, and each piece is parsed as a line of its own.
// "[Bg]" plus 1018 spaces is 1022 bytes, so its line end fits in the same piece. "[Bg]" plus 1019
// spaces is 1023 bytes, so the line feed is left for the next read, and it then counts as the
// blank line before FrameAmount.
TEST_F(AniTableTest, LinesAreReadInPiecesOf1023Bytes) {
    struct Case {
        const char* what;
        std::string file;
        int result;
        Entries entries;
    };
    const Case cases[] = {
        {"second piece of a long line is a title of its own",
         std::string(1023, 'x') + "[Bg]\nFrameAmount=1\nFrame0=a\n",
         1,
         {{"Bg", {"a"}}}},
        {"1022-byte title with its line feed fits",
         "[Bg]" + std::string(1018, ' ') + "\nFrameAmount=0\n",
         1,
         {{"Bg", {}}}},
        {"1022-byte title with CR LF fits",
         "[Bg]" + std::string(1018, ' ') + "\r\nFrameAmount=0\r\n",
         1,
         {{"Bg", {}}}},
        {"1023-byte title leaves its line feed before FrameAmount",
         "[Bg]" + std::string(1019, ' ') + "\nFrameAmount=0\n",
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write(kPath, c.file);
        CAniTable table;
        EXPECT_EQ(table.Load(kPath), c.result);
        EXPECT_EQ(table.m_entries, c.entries);
    }
}

// Find compares the whole name byte for byte. Other case, a trailing blank or a null name all give
// null.
TEST_F(AniTableTest, FindIsExactAndCaseSensitive) {
    dir.Write(kPath, kExample);
    CAniTable table;
    ASSERT_EQ(table.Load(kPath), 1);
    ASSERT_NE(table.Find("Bg"), nullptr);
    EXPECT_EQ(table.Find("Bg")->size(), 2u);
    EXPECT_EQ(table.Find("bg"), nullptr);
    EXPECT_EQ(table.Find("Bg "), nullptr);
    EXPECT_EQ(table.Find(nullptr), nullptr);
}

// Replacing an entry assigns into the existing list, so a pointer returned by Find stays valid
// across later loads. The trace's 3 counts Bg, Enter and Gm.
TEST_F(AniTableTest, LaterLoadsAddAndReplaceInPlace) {
    dir.Write(kPath, kExample);
    CAniTable table;
    ASSERT_EQ(table.Load(kPath), 1);
    const FrameList* bg = table.Find("Bg");

    dir.Write("ani/more.ani", "[Bg]\nFrameAmount=1\nFrame0=new.bmp\n[Gm]\nFrameAmount=0\n");
    host.debugOutput.clear();
    EXPECT_EQ(table.Load("ani/more.ani"), 1);
    EXPECT_EQ(table.Find("Bg"), bg);
    EXPECT_EQ(*bg, FrameList{"new.bmp"});
    EXPECT_NE(table.Find("Enter"), nullptr);
    EXPECT_EQ(host.debugOutput,
              std::vector<std::string>{"total 3 ani info found in ani/more.ani\n"});
}

// A missing file or a null path returns 0 without any log record or trace.
TEST_F(AniTableTest, MissingFileOrPathLoadsNothingSilently) {
    CAniTable table;
    EXPECT_EQ(table.Load(kPath), 0);
    EXPECT_EQ(table.Load(nullptr), 0);
    EXPECT_TRUE(table.m_entries.empty());
    EXPECT_TRUE(host.debugOutput.empty());
    EXPECT_FALSE(dir.Exists("debug.log"));
}

// The file is stored as "ANI/Play.Ani" but is still found through the path "ani/play.ani".
TEST_F(AniTableTest, FolderNameMatchesWithoutRegardToCase) {
    dir.Write("ANI/Play.Ani", "[Bg]\nFrameAmount=1\nFrame0=a\n");
    CAniTable table;
    EXPECT_EQ(table.Load(kPath), 1);
    EXPECT_NE(table.Find("Bg"), nullptr);
}

}  // namespace
