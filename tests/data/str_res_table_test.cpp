/*
 * Tests CStrResTable. Load reads ini/StrRes.ini as lines of the form "id=text", and Get returns
 * the stored text or "STR_ERROR" when the id is absent. Each case writes the file, loads it into a
 * fresh table and checks a few lookups. No error box may appear unless the file is missing.
 */
#include "data/str_res_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/diag_log.h"
#include "platform/headless/headless_host.h"
#include "tests/support/temp_dir.h"

namespace {

const char* const kPath = "ini/StrRes.ini";

class StrResTableTest : public ::testing::Test {
protected:
    void SetUp() override { g_bErrorBoxOpen = 0; }
    TempDir dir;
    HeadlessHost host;
};

struct Lookup {
    uint32_t id;
    std::string text;
};
struct StrCase {
    const char* what;
    std::string file;
    std::vector<Lookup> lookups;
};

TEST_F(StrResTableTest, ReadsIdsAndTextsLineByLine) {
    const std::string longText(1021, 'a');  // "7=" and these fill one 1023-byte piece
    // The id is read like an unsigned number: a sign is allowed, parsing stops at the first
    // non-digit, no digits gives 0, and the value wraps modulo 2^32, so -1 becomes 4294967295. The
    // text is everything after the first "=", blanks included. Only a ';' in the very first byte
    // marks a comment, and a CR is removed only when it comes just before the line feed. After the
    // 1023-byte first piece, "tail" has no "=" and is ignored, while "8=z" counts as a line of its
    // own.
    const StrCase cases[] = {
        {"empty text is not an error", "10048=\n", {{10048, ""}}},
        {"absent id", "10048=Sound error\n", {{10048, "Sound error"}, {10049, "STR_ERROR"}}},
        {"spaces around '='", "7 = x \n", {{7, " x "}}},
        {"two '='", "7=a=b\n", {{7, "a=b"}}},
        {"no digits before '='", "abc=t\n", {{0, "t"}}},
        {"nothing before '='", "=t\n", {{0, "t"}}},
        {"comment", ";7=t\n", {{7, "STR_ERROR"}, {0, "STR_ERROR"}}},
        {"space then ';' is no comment", " ;7=t\n", {{0, "t"}, {7, "STR_ERROR"}}},
        {"later line wins", "7=a\n7=b\n", {{7, "b"}}},
        {"CR LF ends", "7=a\r\n8=b\r\n", {{7, "a"}, {8, "b"}}},
        {"lone CR stays in the text", "7=a\rb\n", {{7, "a\rb"}}},
        {"last line without line feed", "7=x", {{7, "x"}}},
        {"sign and trailing bytes of the id",
         "-1=m\n+5=p\n  12abc=q\n",
         {{4294967295u, "m"}, {5, "p"}, {12, "q"}}},
        {"id wraps modulo 2^32", "4294967297=w\n", {{1, "w"}}},
        {"section headers and blank lines", "[Strings]\n\n7=x\n", {{7, "x"}}},
        {"GBK bytes unchanged", "7=\xC9\xF9\xD2\xF4\n", {{7, "\xC9\xF9\xD2\xF4"}}},
        {"long line read in pieces", "7=" + longText + "tail\n", {{7, longText}}},
        {"piece with its own '='", "7=" + longText + "8=z\n", {{7, longText}, {8, "z"}}},
    };
    for (const StrCase& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write(kPath, c.file);
        CStrResTable table;
        table.Load();
        for (const Lookup& l : c.lookups) EXPECT_EQ(table.Get(l.id), l.text) << "id " << l.id;
    }
    EXPECT_TRUE(host.messageBoxes.empty());
}

// A second load adds to the table, and an id it repeats takes the new text.
TEST_F(StrResTableTest, LoadAddsToWhatIsThere) {
    CStrResTable table;
    dir.Write(kPath, "1=one\n2=two\n");
    table.Load();
    dir.Write(kPath, "2=zwei\n");
    table.Load();
    EXPECT_STREQ(table.Get(1), "one");
    EXPECT_STREQ(table.Get(2), "zwei");
}

// A missing file shows an error box with the "Error" caption, and lookups then give the default
// text.
TEST_F(StrResTableTest, MissingFileShowsTheErrorBox) {
    CStrResTable table;
    table.Load();
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_EQ(host.messageBoxes[0].text, "can't open file:ini/StrRes.ini\xA3\xA1");
    EXPECT_EQ(host.messageBoxes[0].caption, "Error");
    EXPECT_STREQ(table.Get(10048), "STR_ERROR");
}

// The folder and file are found whatever the case of their names, and no box is shown.
TEST_F(StrResTableTest, FolderAndFileMatchWithoutRegardToCase) {
    dir.Write("Ini/strres.INI", "10048=found\n");
    CStrResTable table;
    table.Load();
    EXPECT_STREQ(table.Get(10048), "found");
    EXPECT_TRUE(host.messageBoxes.empty());
}

}  // namespace
