/*
 * Tests ReadAniEntries on TextReader input. An EventLog observer turns each reported entry start,
 * frame and entry end into one line, so a case compares the whole sequence with its line numbers.
 * Error cases check each field of AniFormatError. The last test feeds the same bytes from a
 * temporary file and from memory and requires equal results, entries and events.
 */
#include "data/ani_reader.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "data/text_reader.h"

namespace {

using Kind = AniFormatError::Kind;

// Writes down what the reader reports, one line per event.
class EventLog : public AniReadObserver {
public:
    void OnEntryBegin(const std::string& name, int titleLine, int amountLine, long declared,
                      int count) override {
        // An entry reads like "entry Bg @3 amount @4 2->2": title line, FrameAmount line, the
        // count as written, then the count taken.
        events.push_back("entry " + name + " @" + std::to_string(titleLine) + " amount @" +
                         std::to_string(amountLine) + " " + std::to_string(declared) + "->" +
                         std::to_string(count));
    }
    void OnFrame(int index, const std::string& path, int line) override {
        events.push_back("frame " + std::to_string(index) + " " + path + " @" +
                         std::to_string(line));
    }
    void OnEntryEnd(const std::string& name) override { events.push_back("end " + name); }

    std::vector<std::string> events;
};

TEST(AniReaderTest, ReportsLinesOfEntriesAndFrames) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"CR LF ends, blank lines, path on the next line, a lone CR ends no line",
         "; c\r\n\r\n[Bg]\r\nFrameAmount=2\r\n\r\nFrame0=\r\n  a\r Frame1=c\r\n",
         {"entry Bg @3 amount @4 2->2", "frame 0 a @6", "frame 1 c @7", "end Bg"}},
        {"a long line is read in pieces that keep its line number",
         std::string(1023, 'x') + "[A]\nFrameAmount=0\n[A]\nFrameAmount=0\n",
         {"entry A @1 amount @2 0->0", "end A", "entry A @3 amount @4 0->0", "end A"}},
        {"counts as written and as taken",
         "[A]\nFrameAmount=65\nFrame0=a\n[B]\nFrameAmount=-3\n"
         "[C]\nFrameAmount=+100000000000000000000000000\n",
         {"entry A @1 amount @2 65->1", "frame 0 a @3", "end A", "entry B @4 amount @5 -3->-3",
          "end B", "entry C @6 amount @7 " + std::to_string(LONG_MAX) + "->0", "end C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextReader in(c.bytes);
        std::map<std::string, FrameList> entries;
        AniFormatError error;
        EventLog log;
        EXPECT_TRUE(ReadAniEntries(in, &entries, &error, &log));
        EXPECT_EQ(log.events, c.events);
    }
}

TEST(AniReaderTest, DescribesTheErrorThatStopsReading) {
    struct Case {
        const char* what;
        std::string bytes;
        Kind kind;
        int line;
        std::string titleLine;
        std::string name;
        int frame;
        int frameCount;
        size_t pathBytes;
    };
    const Case cases[] = {
        {"title without ']'", "[A]\nFrameAmount=0\n[B ]\n", Kind::kTitle, 3, "[B ]", "", 0, 0, 0},
        {"blank line before FrameAmount", "[A]\n\nFrameAmount=1\n", Kind::kFrameAmount, 2, "", "A",
         0, 0, 0},
        {"frame label out of order", "[A]\nFrameAmount=3\nFrame0=a\n\nFrame2=c\n",
         Kind::kFrameLabel, 5, "", "A", 1, 3, 0},
        {"no path before the end", "[A]\r\nFrameAmount=1\r\nFrame0=\r\n", Kind::kFramePath, 3, "",
         "A", 0, 1, 0},
        {"path too long", "[A]\nFrameAmount=1\nFrame0=" + std::string(260, 'p') + "\n",
         Kind::kFramePath, 3, "", "A", 0, 1, 260},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextReader in(c.bytes);
        std::map<std::string, FrameList> entries;
        AniFormatError error;
        EXPECT_FALSE(ReadAniEntries(in, &entries, &error));
        EXPECT_EQ(error.kind, c.kind);
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.titleLine, c.titleLine);
        EXPECT_EQ(error.name, c.name);
        EXPECT_EQ(error.frame, c.frame);
        EXPECT_EQ(error.frameCount, c.frameCount);
        EXPECT_EQ(error.pathBytes, c.pathBytes);
    }
}

// Bytes in memory read exactly as the same bytes in a file.
TEST(AniReaderTest, MemoryReadsAsAFile) {
    using namespace std::string_literals;
    // The s suffix keeps the NUL in "a\0b". The input mixes lone CRs, CR LF, a 1100-byte line and
    // a final line ending in a bare CR; Bg's expected paths are "a" and "c".
    const std::string bytes =
        "[Bg]\r\nFrameAmount=2\r\rFrame0=a\0b\r\nFrame1=\r\r\n c\r\n[C]\nFrameAmount=0\n"s +
        std::string(1100, 'y') + "\n[D]\r\nFrameAmount=0\r";
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);

    TextReader fromFile(file), fromMemory(bytes);
    std::map<std::string, FrameList> fileEntries, memoryEntries;
    AniFormatError fileError, memoryError;
    EventLog fileLog, memoryLog;
    const bool fileResult = ReadAniEntries(fromFile, &fileEntries, &fileError, &fileLog);
    const bool memoryResult = ReadAniEntries(fromMemory, &memoryEntries, &memoryError, &memoryLog);
    std::fclose(file);

    EXPECT_TRUE(fileResult);
    EXPECT_EQ(fileEntries,
              (std::map<std::string, FrameList>{{"Bg", {"a", "c"}}, {"C", {}}, {"D", {}}}));
    // The memory reader must match the file reader in result, entries and every reported event.
    EXPECT_EQ(memoryResult, fileResult);
    EXPECT_EQ(memoryEntries, fileEntries);
    EXPECT_EQ(memoryLog.events, fileLog.events);
}

}  // namespace
