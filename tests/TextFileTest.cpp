#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "TestPlatform.h"

#include "Rtl/Exceptions.h"
#include "Rtl/TextFile.h"
#include "tests/TempFolder.h"

namespace {

class TextFileTest : public ::testing::Test {
protected:
    // Every line up to the end of the file, then checks that reading on yields empty lines.
    std::vector<std::string> ReadAll(const std::string& aBytes) {
        const std::string name = FFolder.File("in.txt");
        TempFolder::WriteBytes(name, aBytes);
        TTextFile file;
        file.OpenRead(name);
        std::vector<std::string> lines;
        std::string line;
        while (!file.Eof()) {
            file.ReadLine(line);
            lines.push_back(line);
        }
        for (int i = 0; i < 2; ++i) {
            // A filled string shows that ReadLine empties it at the end instead of leaving the old
            // text in place; the second pass shows that the state holds.
            line = "stale";
            file.ReadLine(line);
            EXPECT_EQ("", line);
            EXPECT_TRUE(file.Eof());
        }
        file.Close();
        return lines;
    }

    TempFolder FFolder;
};

using Lines = std::vector<std::string>;

TEST_F(TextFileTest, LinesEndAtLfCrLfEndOfFileOrByte26) {
    struct Case {
        std::string bytes;
        Lines lines;
    };
    // A line end closes a line and opens none: a\r\n\r\n\nb\n gives a, two empty lines and b, with
    // nothing after the last LF. The literal is split after \x1A where the next letter would be
    // read as a hex digit, and the explicit lengths keep the zero byte.
    const Case cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\r\n\nb\n", {"a", "", "", "b"}},
        {"a\rb\r\n", {"a\rb"}},              // a lone CR is part of the line
        {"a\r", {"a\r"}},
        {"\r\n", {""}},
        {"ab\x1A" "cd\r\nef\r\n", {"ab"}},   // byte 26 ends the file
        {"ab\r\n\x1A\r\nef", {"ab"}},
        {"\x1A", {}},
        {std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        EXPECT_EQ(c.lines, ReadAll(c.bytes));
    }
}

// Lengths around the size of the file's read chunks (128 KiB), so that lines, their CR LF and a
// byte 26 fall across chunk borders.
TEST_F(TextFileTest, LongLinesSurviveChunkBorders) {
    // 131072 is the chunk size. With 131071 the CR is the last byte of the first chunk and its LF
    // opens the next; with 131072 the line fills the chunk exactly; 300000 spans three chunks.
    for (size_t length : {size_t{131070}, size_t{131071}, size_t{131072}, size_t{131073}, size_t{300000}}) {
        SCOPED_TRACE(length);
        const std::string first(length, 'x');
        const std::string second(length / 3, 'y');
        EXPECT_EQ((Lines{first, second}), ReadAll(first + "\r\n" + second + "\r\n"));
        EXPECT_EQ((Lines{first, second}), ReadAll(first + "\n" + second + "\x1Azzz\r\n"));
    }
}

// After each line, the bytes read are those the lines took with their line ends, across chunk
// borders too; a byte 26 that ends the reading is told apart from the file's end.
TEST_F(TextFileTest, BytesReadCountsWhatTheLinesTookAndAnEndMarkIsTold) {
    struct Case {
        std::string bytes;
        std::vector<uint64_t> offsets;
        bool atMark;
    };
    const std::string longLine(131073, 'x');
    // Offsets include line ends but not the mark: ab CR LF takes 4, cd LF 3 more, and ef 2 to
    // reach 9. The long rows give 131073 + 2 = 131075 and 131073 + 1 = 131074. A file holding just
    // the mark has no lines, yet the mark is reported.
    const Case cases[] = {
        {"ab\r\ncd\nef", {4, 7, 9}, false},
        {"ab\n\x1A" "cd", {3}, true},
        {"ab\x1A", {2}, true},
        {"\x1A", {}, true},
        {longLine + "\r\ny", {131075, 131076}, false},
        {longLine + "\n\x1A", {131074}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.substr(0, 20));
        const std::string name = FFolder.File("in.txt");
        TempFolder::WriteBytes(name, c.bytes);
        TTextFile file;
        file.OpenRead(name);
        // Size covers the whole file, with the mark and what follows it: 6 for the second row,
        // though its reading stops at 3.
        EXPECT_EQ(c.bytes.size(), file.Size());
        std::vector<uint64_t> offsets;
        std::string line;
        while (!file.Eof()) {
            file.ReadLine(line);
            offsets.push_back(file.BytesRead());
        }
        EXPECT_EQ(c.offsets, offsets);
        EXPECT_EQ(c.atMark, file.StoppedAtEndMark());
        file.Close();
    }
}

TEST_F(TextFileTest, RewriteWritesTextWithCrLfAndReplacesOldContents) {
    const std::string name = FFolder.File("out.txt");
    TempFolder::WriteBytes(name, "old contents that must go");
    const std::string big(400000, 'q');
    TTextFile file;
    file.Rewrite(name);
    // Write adds no line end, so this text and the next call's form one line.
    file.Write("one");
    file.WriteLine(" two");
    file.WriteLine();
    file.WriteLine(big);
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ("one two\r\n\r\n" + big + "\r\n", TempFolder::ReadBytes(name));
}

TEST_F(TextFileTest, AppendWritesAtTheEndAfterCuttingAtByte26InTheLast128Bytes) {
    struct Case {
        const char* what;
        std::string before;   // no file at all when "-"
        std::string after;
    };
    const std::string early = "abc\x1A" + std::string(200, 'p');   // mark 201 bytes before the end
    // 206 bytes in all, so the last 128 start at offset 78. The first mark, at offset 200, is the
    // one that counts: cutting there drops the second too.
    const std::string tail = std::string(200, 'p') + "\x1A" "qq\x1A" "rr";
    const Case cases[] = {
        {"missing file is created", "-", "X\r\n"},
        {"empty file", "", "X\r\n"},
        {"plain end", "1\r\n", "1\r\nX\r\n"},
        {"cut at the mark", "1\r\n\x1A" "junk", "1\r\nX\r\n"},
        {"file of marks", "\x1A\x1A", "X\r\n"},
        {"first mark of the last 128 bytes", tail, std::string(200, 'p') + "X\r\n"},
        {"mark before the last 128 bytes stays", early, early + "X\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = FFolder.File("append.txt");
        // Rows share one name; without this, a "-" row placed later would append to the file of
        // the row before it.
        std::remove(name.c_str());
        if (c.before != "-") TempFolder::WriteBytes(name, c.before);
        TTextFile file;
        file.Append(name);
        file.WriteLine("X");
        file.Close();
        EXPECT_EQ(c.after, TempFolder::ReadBytes(name));
    }
}

TEST_F(TextFileTest, FailuresCarryTheErrorCode) {
    const std::string missing = FFolder.File("missing.txt");
    const std::string existing = FFolder.File("existing.txt");
    const std::string folder = FFolder.Path().string();
    TempFolder::WriteBytes(existing, "x\r\n");
    struct Case {
        const char* what;
        std::function<void(TTextFile&)> action;
        int errorCode;
    };
    std::string line;
    // Row order matters: the row that reads a file open for writing creates missing.txt, so it has
    // to come after the rows that need that name to be absent. /dev/full is a Linux device that
    // opens normally but fails writes with ENOSPC.
    const Case cases[] = {
        {"read a missing file", [&](TTextFile& f) { f.OpenRead(missing); }, ENOENT},
        {"read an empty name", [&](TTextFile& f) { f.OpenRead(""); }, ENOENT},
        {"rewrite an empty name", [&](TTextFile& f) { f.Rewrite(""); }, ENOENT},
        {"append to an empty name", [&](TTextFile& f) { f.Append(""); }, ENOENT},
        {"create in a missing folder", [&](TTextFile& f) { f.Rewrite(missing + "/x.txt"); }, ENOENT},
        {"rewrite a folder", [&](TTextFile& f) { f.Rewrite(folder); }, EISDIR},
        {"append to a folder", [&](TTextFile& f) { f.Append(folder); }, EISDIR},
        {"read lines of a folder", [&](TTextFile& f) { f.OpenRead(folder); f.ReadLine(line); }, EISDIR},
        {"create an existing file anew", [&](TTextFile& f) { f.CreateNew(existing); }, EEXIST},
        {"write to a full device", [&](TTextFile& f) { f.Rewrite("/dev/full"); f.WriteLine("x"); f.Close(); }, ENOSPC},
        {"read a file open for writing", [&](TTextFile& f) { f.Rewrite(missing); f.ReadLine(line); }, EBADF},
        {"write a file open for reading", [&](TTextFile& f) { f.OpenRead(existing); f.Write("x"); }, EBADF},
        {"read a closed file", [&](TTextFile& f) { f.ReadLine(line); }, EBADF},
        {"close a closed file", [&](TTextFile& f) { f.Close(); }, EBADF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TTextFile file;
        try {
            c.action(file);
            ADD_FAILURE() << "no EInOutError";
        } catch (const EInOutError& e) {
            EXPECT_EQ(c.errorCode, e.ErrorCode()) << e.what();
        }
    }
}

// A file from outside is read only when it is a regular file: a FIFO without a writer is refused
// at once instead of holding the open for ever, a device such as /dev/zero (also through a
// link) instead of being read without end.
TEST_F(TextFileTest, OpenReadRegularRefusesAnythingButARegularFile) {
    SKIP_ON_WINDOWS("no FIFOs, devices or symbolic links in its folders to refuse");
    const std::string fifo = FFolder.File("fifo");
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    const std::string zeroLink = FFolder.File("zero.txt");
    ASSERT_EQ(0, ::symlink("/dev/zero", zeroLink.c_str()));
    const struct {
        const char* what;
        std::string path;
        int errorCode;
        const char* named;
    } cases[] = {
        {"a FIFO without a writer", fifo, EINVAL, "FIFO"},
        {"a link to /dev/zero", zeroLink, EINVAL, "character device"},
        {"a folder", FFolder.Path().string(), EISDIR, "folder"},
        {"a missing file", FFolder.File("missing.txt"), ENOENT, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TTextFile file;
        try {
            file.OpenReadRegular(c.path);
            ADD_FAILURE() << "opened";
        } catch (const EInOutError& e) {
            EXPECT_EQ(c.errorCode, e.ErrorCode()) << e.what();
            EXPECT_NE(std::string::npos, std::string(e.what()).find(c.named)) << e.what();
        }
        EXPECT_FALSE(file.IsOpen());
    }
}

// What is written to a file while it is read is not read: a line ends at the size the file had
// when it was opened, so a file that grows without end cannot make a line without end.
TEST_F(TextFileTest, OpenReadRegularReadsNoMoreThanTheSizeAtOpening) {
    const std::string name = FFolder.File("growing.txt");
    TempFolder::WriteBytes(name, "first\nsecond");
    TTextFile file;
    EXPECT_EQ(12u, file.OpenReadRegular(name));
    {
        std::ofstream more(name, std::ios::binary | std::ios::app);
        more << std::string(300000, 'x') << "\nthird\n";
    }
    std::vector<std::string> lines;
    std::string line;
    while (!file.Eof()) {
        file.ReadLine(line);
        lines.push_back(line);
    }
    EXPECT_EQ((std::vector<std::string>{"first", "second"}), lines);
    EXPECT_EQ(12u, file.BytesRead());
    file.Close();
}

TEST_F(TextFileTest, CloseAfterAFailedFlushLeavesTheFileClosed) {
    TTextFile file;
    file.Rewrite("/dev/full");
    file.WriteLine("lost");
    // The line above must succeed into the buffer, so the error first surfaces here; the file has
    // to count as closed even so.
    EXPECT_THROW(file.Close(), EInOutError);
    EXPECT_FALSE(file.IsOpen());
}

}  // namespace
