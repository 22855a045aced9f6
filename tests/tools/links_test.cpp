// play.dat from text and back: seven lines in slot order, 255 bytes a link at most.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/temp_dir.h"
#include "tools/commands.h"

namespace {

// Clears both streams before each run and works inside a TempDir, so the file names below refer to
// the test's own folder.
class LinksCommand : public ::testing::Test {
protected:
    int Run(const skin::Args& args) {
        out.str({});
        err.str({});
        return skin::RunSkintool(args, out, err);
    }
    TempDir dir;
    std::ostringstream out, err;
};

TEST_F(LinksCommand, WriteThenPrintGivesTheSameLinks) {
    // CR LF line ends, GBK bytes, a slot number in front of some lines, an empty slot, 255
    // bytes (the longest that fits).
    const std::string longest(255, 'x');
    // The lines map to slots 0 to 6 in order; a slot number in front must match the line's
    // position.
    dir.Write("links.txt",
              "http://page/\r\n1\thttp://regist/\r\nNULL\r\n"
              "pages/\xC4\xE3\xBA\xC3.html\r\n4\t\r\n" +
                  longest + "\r\nhttp://exit/\r\n");
    ASSERT_EQ(Run({"links", "write", "links.txt", "play.dat"}), 0) << err.str();

    const std::string dat = dir.Read("play.dat");
    // 7 slots × 256 bytes = 1792.
    ASSERT_EQ(dat.size(), 1792u);
    // Slot 1 starts at byte 256: 14 bytes of text, then its NUL; the length 15 keeps that NUL in
    // the expected string.
    EXPECT_EQ(dat.substr(256, 15), std::string("http://regist/\0", 15));
    // The 255-byte link in slot 5 leaves only the slot's last byte, 5 × 256 + 255 = 1535, which
    // must be NUL.
    EXPECT_EQ(dat[5 * 256 + 255], '\0');

    // print puts each slot's number and a tab before its link and ends lines with LF only.
    const std::string expected =
        "0\thttp://page/\n1\thttp://regist/\n2\tNULL\n"
        "3\tpages/\xC4\xE3\xBA\xC3.html\n4\t\n5\t" +
        longest + "\n6\thttp://exit/\n";
    ASSERT_EQ(Run({"links", "print", "play.dat"}), 0) << err.str();
    EXPECT_EQ(out.str(), expected);
    EXPECT_EQ(err.str(), "");

    // A skin folder is read through its ini/play.dat, whatever the letter case on disk.
    dir.Write("skin/INI/Play.dat", dat);
    ASSERT_EQ(Run({"links", "print", "skin"}), 0) << err.str();
    EXPECT_EQ(out.str(), expected);

    // print's output is write's input.
    dir.Write("again.txt", expected);
    ASSERT_EQ(Run({"links", "write", "again.txt", "again.dat"}), 0) << err.str();
    // Equal bytes show that print followed by write loses nothing.
    EXPECT_EQ(dir.Read("again.dat"), dat);
}

TEST_F(LinksCommand, WriteRefusesBadTextNamingTheLineAndKeepsTheOldFile) {
    const std::string six = "a\nb\nc\nd\ne\nf\n";
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {six + std::string(256, 'y') + "\n", "line 7: link is 256 bytes"},
        {six, "line 7: missing"},
        {six + "g\nh\n", "line 8: more than 7 lines"},
        {"a\n2\tb\nc\nd\ne\nf\ng\n", "line 2: names slot 2"},
    };
    // old.dat is not a link file; each refused write must leave its three bytes as they were.
    dir.Write("old.dat", "old");
    for (const Case& c : cases) {
        dir.Write("links.txt", c.text);
        EXPECT_EQ(Run({"links", "write", "links.txt", "old.dat"}), 1) << c.message;
        // Each message starts with the input file's name and then the line at fault.
        EXPECT_NE(err.str().find("links.txt: " + c.message), std::string::npos) << err.str();
        EXPECT_EQ(dir.Read("old.dat"), "old");
    }
}

TEST_F(LinksCommand, PrintFlagsARecordWithoutNulAndAShortFile) {
    std::string dat(1792, '\0');
    // Slot 6 is the last record, bytes 1536 to 1791; filling all 256 leaves no terminator.
    std::fill_n(dat.begin() + 6 * 256, 256, 'z');  // slot 6 has no NUL
    dir.Write("full.dat", dat);
    // print still prints the record, 256 bytes of z, but returns 1.
    EXPECT_EQ(Run({"links", "print", "full.dat"}), 1);
    EXPECT_NE(out.str().find("6\t" + std::string(256, 'z') + "\n"), std::string::npos);
    EXPECT_NE(err.str().find("slot 6: no NUL byte"), std::string::npos) << err.str();

    dir.Write("short.dat", std::string("http://a/\0", 10));
    EXPECT_EQ(Run({"links", "print", "short.dat"}), 1);
    EXPECT_NE(out.str().find("0\thttp://a/\n1\t\n"), std::string::npos) << out.str();
    EXPECT_NE(err.str().find("short.dat: 10 bytes, not 1792"), std::string::npos) << err.str();

    // A missing file also returns 1, with its name in the error.
    EXPECT_EQ(Run({"links", "print", "absent.dat"}), 1);
    EXPECT_NE(err.str().find("absent.dat"), std::string::npos);
}

}  // namespace
