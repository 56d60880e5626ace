/*
 * Checks how gene lists are saved, appended and loaded as text files: a count line, then one line
 * per gene with its name, size and bytes. Many tests build a TGeneCollection, write it or
 * hand-made bytes into the fixture's folder, and compare the raw file bytes or the text that
 * Describe makes of the loaded list. The GeneBytesReader tests run each path of the byte reader
 * against ReadIntToken or StrToIntDef, which serve as the reference. SafeSaveTest starts from an
 * existing file, so that a failed save can be shown to leave it alone. Tables of cases put their
 * input into a SCOPED_TRACE, so a failure names the case it came from.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#ifndef _WIN32
#include <sys/mman.h>
#endif

#include "TestPlatform.h"

#include "Rtl/CodePage.h"
#include "Rtl/Exceptions.h"
#include "Rtl/StrToInt.h"
#include "Worms/core/GeneBytesReader.h"
#include "Worms/core/GeneCollection.h"
#include "Worms/core/GeneFile.h"
#include "Worms/core/WormExceptions.h"
#include "fuzz/GeneFileFuzzEntry.h"
#include "tests/TempFolder.h"

namespace {

using Items = std::vector<std::string>;

// Sets the size first and then each byte by index. aBytes must hold at least aSize values,
// otherwise at() throws. A negative size skips the loop, so MakeGene(-7, {}) gives a gene of size
// -7 without touching any byte.
std::unique_ptr<TGene> MakeGene(int32_t aSize, const std::vector<int>& aBytes) {
    auto gene = std::make_unique<TGene>();
    gene->SetSize(aSize);
    for (int32_t i = 0; i < aSize; ++i) gene->SetData(i, static_cast<uint8_t>(aBytes.at(static_cast<size_t>(i))));
    return gene;
}

// Takes the size from the number of bytes, so the two agree. Tests that need a negative size or no
// gene at all call AddObject themselves.
void Add(TGeneCollection& aList, const std::string& aName, const std::vector<int>& aBytes) {
    aList.AddObject(aName, MakeGene(static_cast<int32_t>(aBytes.size()), aBytes));
}

// "name size: b b b" per item, for comparisons that print readably.
Items Describe(const TGeneCollection& aList) {
    Items items;
    for (int32_t i = 0; i < aList.Count(); ++i) {
        const TGene* gene = aList.Gene(i);
        // The size is printed apart from the bytes, so a gene of size 0 or below still shows up,
        // as "a 0:" or "n -7:". The item's gene must not be null, since its size is read here
        // without a check.
        std::string text = aList.Name(i) + " " + std::to_string(gene->Size()) + ":";
        for (int32_t b = 0; b < gene->Size(); ++b) text += " " + std::to_string(gene->GetData(b));
        items.push_back(text);
    }
    return items;
}

// The exact form SaveGenes writes: CR LF line ends, ", " between numbers and ";" at the end of a
// gene line. The first number after the name is the size, so alpha's 4 is followed by its four
// bytes.
const std::string kWorkedExample = "2\r\nalpha = 4, 0, 64, 128, 192;\r\nbeta = 2, 255, 7;\r\n";
const Items kWorkedItems = {"alpha 4: 0 64 128 192", "beta 2: 255 7"};

void AddWorkedExample(TGeneCollection& aList) {
    Add(aList, "alpha", {0, 64, 128, 192});
    Add(aList, "beta", {255, 7});
}

// An item list that fails when asked for its third item's name.
class FailingList : public TGeneCollection {
public:
    // Relies on the saving and appending code asking for names through this virtual method. Count
    // still reports the full number of items, so the count line is written before the failure
    // comes.
    std::string Name(int32_t anIndex) const override {
        // Only index 2 fails, so a list needs at least three items to trigger it. The tests add
        // four, which leaves two good genes before the failure and one after it.
        if (anIndex == 2) throw std::runtime_error("item list failed");
        return TGeneCollection::Name(anIndex);
    }
};

class GeneFileTest : public ::testing::Test {
protected:
    // Returns the full path for the load and save calls. Calls that leave out aName share
    // genes.txt, so a test that needs two files at once must name one of them.
    std::string WriteFile(const std::string& aBytes, const std::string& aName = "genes.txt") {
        std::string name = FFolder.File(aName);
        TempFolder::WriteBytes(name, aBytes);
        return name;
    }

    // GoogleTest builds a new fixture object for each test, so each test has its own folder object
    // and the checks on the folder's whole listing see only that test's files.
    TempFolder FFolder;
};

// Pins how the position moves. Leading separators are skipped, the token is taken, and the
// position is left on the separator behind it or one past the line's end. In "alpha = 4, 0;" the
// first token leaves it at 6, the space after alpha, and the read that finds nothing leaves it at
// 14, one past the 13 characters.
TEST(GeneFileTokens, ReadTokenSkipsSeparatorsAndStopsOnTheNextOne) {
    struct Case {
        std::string line;
        std::vector<std::string> tokens;
        std::vector<size_t> positions;   // after each token, counted from 1
    };
    // Literals such as "K\xE4" "fer" are split because a hex escape takes in every hex digit that
    // follows it: without the split, the f and e of "fer" would become part of the escape.
    const Case cases[] = {
        {"alpha = 4, 0;", {"alpha", "4", "0", ""}, {6, 10, 13, 14}},
        {" \t,.:;=name", {"name", ""}, {12, 12}},
        {"a", {"a", ""}, {2, 2}},
        {"", {""}, {1}},
        {"K\xE4" "fer\xA0x=1", {"K\xE4" "fer\xA0x", "1", ""}, {8, 10, 10}},   // 8-bit bytes are no separators
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.line));
        size_t position = 1;
        for (size_t i = 0; i < c.tokens.size(); ++i) {
            // The call moves position on, so the reads of one case depend on each other and must
            // run in this order.
            EXPECT_EQ(c.tokens[i], ReadToken(c.line, position, GeneDelimiters));
            EXPECT_EQ(c.positions[i], position);
        }
    }
    // One position is carried through three reads of the same text. $FFFFFFFF fills all 32 bits
    // and so reads as -1, the next token is 12, and the read past the last token gives 0 instead
    // of failing.
    size_t position = 1;
    EXPECT_EQ(-1, ReadIntToken("$FFFFFFFF;12", position, GeneDelimiters));
    EXPECT_EQ(12, ReadIntToken("$FFFFFFFF;12", position, GeneDelimiters));
    EXPECT_EQ(0, ReadIntToken("$FFFFFFFF;12", position, GeneDelimiters));
}

TEST_F(GeneFileTest, WorkedExampleSavesItsBytesAndLoadsBack) {
    TGeneCollection list;
    AddWorkedExample(list);
    const std::string name = FFolder.File("example.txt");
    SaveGenes(list, name);
    EXPECT_EQ(kWorkedExample, TempFolder::ReadBytes(name));
    // Guards the constant itself: 3 bytes for the count line, 29 for alpha and 19 for beta, line
    // ends included.
    EXPECT_EQ(51u, kWorkedExample.size());

    TGeneCollection loaded;
    LoadGenes(loaded, name);
    EXPECT_EQ(kWorkedItems, Describe(loaded));
}

TEST_F(GeneFileTest, LoadReadsTheFirstBlockAndReportsBadLines) {
    // Two kinds of failure are told apart: a line that is missing or has no name gives
    // EInvalidFile, a byte outside 0..255 gives ERangeError.
    enum class Failure { None, InvalidFile, Range };
    struct Case {
        const char* what;
        std::string bytes;
        Items items;
        Failure failure;
    };
    // Reading is lenient about tokens but strict about lines. In "big bad = 2, 1, 2;" the name
    // ends at the space, "bad" is taken as the size and reads as 0, and the rest is ignored. In "a
    // = 2, 1, 2, 3, 999;" the size is 2, so the 999 is never looked at and raises no range error.
    // A count that promises more lines than there are is an error, while one that promises fewer
    // leaves the others unread.
    const Case cases[] = {
        {"hand-made variant", "2 genes\r\nalpha:4 0.64.128.192\r\nbeta\t2\t255\t7\r\n", kWorkedItems, Failure::None},
        {"LF line ends", "2\nalpha = 4, 0, 64, 128, 192;\nbeta = 2, 255, 7;\n", kWorkedItems, Failure::None},
        {"no final line end", "2\r\nalpha = 4, 0, 64, 128, 192;\r\nbeta = 2, 255, 7;", kWorkedItems, Failure::None},
        {"empty list", "0\r\n", {}, Failure::None},
        {"empty file", "", {}, Failure::None},
        {"no number", "genes\r\na = 1, 2;\r\n", {}, Failure::None},
        {"negative count", "-3\r\na = 1, 2;\r\n", {}, Failure::None},
        {"second block ignored", "1\r\na = 1, 5;\r\n1\r\nb = 1, 6;\r\n", {"a 1: 5"}, Failure::None},
        {"count 0 hides later blocks", "0\r\n1\r\na = 1, 5;\r\n", {}, Failure::None},
        {"two-word name", "1\r\nbig bad = 2, 1, 2;\r\n", {"big 0:"}, Failure::None},
        {"separators before the name", "1\r\n ,.:;=\tname = 1, 3;\r\n", {"name 1: 3"}, Failure::None},
        {"missing bytes read as 0", "1\r\na = 4, 9;\r\n", {"a 4: 9 0 0 0"}, Failure::None},
        {"extra bytes ignored", "1\r\na = 2, 1, 2, 3, 999;\r\n", {"a 2: 1 2"}, Failure::None},
        {"name only", "1\r\na\r\n", {"a 0:"}, Failure::None},
        {"non-number bytes read as 0", "1\r\na = 3, x, 5b, 7;\r\n", {"a 3: 0 0 7"}, Failure::None},
        {"hex numbers", "$2\r\na = x2, $FF, 0x10;\r\nb = 0;\r\n", {"a 2: 255 16", "b 0:"}, Failure::None},
        {"negative size", "1\r\nn = -7;\r\n", {"n -7:"}, Failure::None},
        {"count beyond the lines", "3\r\na = 1, 5;\r\nb = 1, 6;\r\n", {"a 1: 5", "b 1: 6"}, Failure::InvalidFile},
        {"empty gene line", "2\r\na = 1, 1;\r\n\r\nb = 1, 1;\r\n", {"a 1: 1"}, Failure::InvalidFile},
        {"separators-only line", "1\r\n = ;\r\n", {}, Failure::InvalidFile},
        {"byte 26 ends the file", "2\r\na = 1, 5;\r\n\x1A" "b = 1, 6;\r\n", {"a 1: 5"}, Failure::InvalidFile},
        {"byte 256", "2\r\na = 1, 5;\r\nb = 2, 1, 256;\r\n", {"a 1: 5"}, Failure::Range},
        {"byte -1", "2\r\na = 1, 5;\r\nb = 2, -1, 1;\r\n", {"a 1: 5"}, Failure::Range},
        {"byte $100", "1\r\nb = 1, $100;\r\n", {}, Failure::Range},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = WriteFile(c.bytes);
        TGeneCollection list;
        // Stays None when LoadGenes returns. An exception of any other type is not caught here and
        // fails the test.
        Failure failure = Failure::None;
        try {
            LoadGenes(list, name);
        } catch (const EInvalidFile& e) {
            EXPECT_STREQ("Not a Quobbat ?", e.what());
            failure = Failure::InvalidFile;
        } catch (const ERangeError& e) {
            EXPECT_STREQ("Range check error", e.what());
            failure = Failure::Range;
        }
        EXPECT_EQ(c.failure, failure);
        // Checked after failures too: the genes read before the bad line stay in the list, and the
        // gene of the bad line is not added. With byte 256 in the second gene only "a 1: 5"
        // remains.
        EXPECT_EQ(c.items, Describe(list));
    }
}

// Byte tokens of every shape, at every offset within the line's 64-character blocks and at the
// line's end, read as ReadIntToken reads them.
// Every way of reading (the wide one where the processor has it) gives the same bytes.
class GeneBytesReader : public ::testing::TestWithParam<TGeneBytesPath> {
protected:
    // A skip in SetUp keeps the test body from running, so the instructions of an unavailable path
    // are never executed.
    void SetUp() override {
        if (!GeneBytesPathAvailable(GetParam())) GTEST_SKIP() << "this processor lacks the instructions of this path";
    }
    // aPosition counts from 1, as for ReadToken, and the gene's size must be set beforehand, as it
    // decides how many bytes are read.
    void Read(std::string_view aLine, size_t aPosition, TGene& aGene) const {
        ReadGeneBytesWith(GetParam(), aLine, aPosition, aGene);
    }
};
// Both paths are listed on every machine, and SetUp skips the one the processor cannot run. The
// lambda puts the path's name into the test name in place of an index.
INSTANTIATE_TEST_SUITE_P(Paths, GeneBytesReader, ::testing::Values(TGeneBytesPath::Portable, TGeneBytesPath::Avx512),
                         [](const auto& anInfo) { return anInfo.param == TGeneBytesPath::Portable ? "Portable" : "Avx512"; });

// A copy of a line that ends where readable memory ends: the page after it allows no access, so
// that reading a character past the line's end crashes in any build, not only under a sanitizer.
// (On Windows a copy of the line's exact size, which only a sanitizer guards.)
class GuardedLine {
public:
    explicit GuardedLine(std::string_view aLine) {
#ifdef _WIN32
        FCopy.assign(aLine.begin(), aLine.end());
        // The view points into FCopy, so FCopy must not change or move after this line.
        FText = std::string_view(FCopy.data(), FCopy.size());
#else
        const auto page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
        // One page is for the guard, and size / page + 1 pages always hold the text, even when its
        // length is an exact multiple of the page or zero. With pages of 4096 bytes, a line of 100
        // needs 0 + 2 pages and a line of 4096 needs 1 + 2.
        FLength = (aLine.size() / page + 2) * page;
        void* memory = ::mmap(nullptr, FLength, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) throw std::system_error(errno, std::generic_category(), "mmap");
        FMemory = static_cast<char*>(memory);
        // Start of the last page. Protection works on whole pages, which is why the text is pushed
        // up against this address and not placed at the start of the mapping.
        char* const guard = FMemory + FLength - page;
        if (::mprotect(guard, page, PROT_NONE) != 0) throw std::system_error(errno, std::generic_category(), "mprotect");
        // Ends the copy exactly at the guard. With a guard at offset 4096, a line of 100
        // characters occupies offsets 3996 to 4095, and reading the next one faults. This has to
        // come after the mapping is made and needs only the pages that are still writable.
        std::memcpy(guard - aLine.size(), aLine.data(), aLine.size());
        FText = std::string_view(guard - aLine.size(), aLine.size());
#endif
    }
    ~GuardedLine() {
#ifndef _WIN32
        ::munmap(FMemory, FLength);
#endif
    }
    // The object owns its memory and FText points into it. A copied object would unmap the same
    // pages a second time, or view the buffer of the object it was copied from.
    GuardedLine(const GuardedLine&) = delete;
    GuardedLine& operator=(const GuardedLine&) = delete;

    // The view is valid only as long as this GuardedLine lives.
    std::string_view Text() const { return FText; }

private:
#ifdef _WIN32
    std::vector<char> FCopy;
#else
    char* FMemory = nullptr;
    size_t FLength = 0;
#endif
    std::string_view FText;
};

// Lines whose last tokens fall back to the token-by-token reading (a token that is no short
// number) at every distance from the line's end and from a block's start: every path reads what
// ReadIntToken reads and nothing past the line.
TEST_P(GeneBytesReader, ReadsNothingPastTheLinesEnd) {
    std::vector<std::string> lines;
    std::string found = "g = 80, ";   // the line of a file that once made the wide path read past it
    for (int i = 0; i < 29; ++i) found += "1 ";
    lines.push_back(found + "x 1 ");
    // Each further number moves the tail two or three characters along, and 70 of them take it
    // across more than one 64-character block. The mix of " 12" and " 1" keeps the step from being
    // the same each time.
    for (size_t numbers = 0; numbers < 70; ++numbers) {
        for (const char* tail : {"x 1 ", "x 1", "x 12", "x 255 ", "1a 7;", "$F 9", "7", "x", ";;"}) {
            std::string line = "g = 80,";
            for (size_t i = 0; i < numbers; ++i) line += i % 3 == 0 ? " 12" : " 1";
            lines.push_back(line + " " + tail);
        }
    }
    for (const std::string& line : lines) {
        SCOPED_TRACE(::testing::PrintToString(line));
        const GuardedLine guarded(line);
        TGene gene;
        // More than the longest line's 71 tokens (69 numbers and a tail of two), so the reader
        // must go on to the line's end and fill the remaining bytes with 0.
        gene.SetSize(80);
        // Position 7 is the comma right behind the size in "g = 80,", which is where a loader
        // stands after reading the size. The reader gets the guarded copy, while the reference
        // below reads the ordinary string.
        Read(guarded.Text(), 7, gene);
        size_t position = 7;
        for (int32_t i = 0; i < gene.Size(); ++i) ASSERT_EQ(ReadIntToken(line, position, GeneDelimiters), gene[i]) << "byte " << i;
    }
}

TEST_P(GeneBytesReader, ReadsEveryTokenAsReadIntTokenWhereverItStands) {
    // Covers leading zeros, values around 255, hex forms, signs, bytes above 127 and tokens with
    // trailing letters. The last one has 71 characters, longer than a whole 64-character block,
    // and still has the value 7.
    const std::string tokens[] = {"0",  "7",   "07",  "007", "0007", "255", "256", "999", "1000", "12a",
                                  "1a", "$FF", "x10", "0x1F", "-1",  "+5",  "-0",  "9\x80", "\xE4", "00000000255",
                                  std::string(70, '0') + "7"};
    for (const std::string& token : tokens) {
        // The reference value comes from the plain string conversion, with 0 for a token that is
        // no number, so "12a" expects 0 while "256" keeps its value and must raise the range
        // error.
        const int32_t value = StrToIntDef(token, 0);
        // 140 shifts are more than two blocks of 64, so every token starts at each offset within a
        // block and also lies across block borders.
        for (size_t shift = 0; shift < 140; ++shift) {
            for (const char* tail : {"", ";", ";            "}) {
                // The token stands twice, once followed by a tab and once by the tail, so the
                // second one also meets the line's end directly when the tail is empty. The gene
                // has size 3, and its last byte has no token and must be 0.
                const std::string line = "x = 3," + std::string(shift, ' ') + token + "\t" + token + tail;
                SCOPED_TRACE(::testing::PrintToString(line));
                TGene gene;
                gene.SetSize(3);
                // A value outside a byte must throw in every position. The gene's content after
                // the throw is not compared.
                if (value < 0 || value > 255) {
                    EXPECT_THROW(Read(line, 6, gene), ERangeError);
                    continue;
                }
                Read(line, 6, gene);
                ASSERT_EQ(value, gene[0]);
                ASSERT_EQ(value, gene[1]);
                ASSERT_EQ(0, gene[2]);
            }
        }
    }
}

// Long lines of mixed tokens (all within 0..255) and separator runs, against ReadIntToken token
// by token.
TEST_P(GeneBytesReader, LongMixedLinesReadAsTokenByToken) {
    // "x" and "12a" are no numbers, and eighty ones are too many digits for 32 bits. The run of
    // ones and the run of 70 spaces are each longer than a 64-character block, so whole blocks
    // without a border between token and separator occur.
    const std::string shapes[] = {"0", "7", "42", "255", "007", "0255", "12a", "$1F", "x", std::string(80, '1')};
    const std::string separators[] = {", ", ",", " ", "\t", ".", ":", ";", "=", " ,\t= ", std::string(70, ' ')};
    // A fixed seed gives the same lines on every run, so a failing round can be repeated.
    std::mt19937 random(2024);
    for (int round = 0; round < 200; ++round) {
        // The reading starts at position 6, just behind these five characters. When a round draws
        // no tokens and no ";", that is already one past the line's end, and all bytes must be 0.
        // The 0 written here is not used as a size; SetSize decides.
        std::string line = "g = 0";
        const int tokens = static_cast<int>(random() % 400);
        for (int t = 0; t < tokens; ++t) {
            line += separators[random() % std::size(separators)];
            line += shapes[random() % std::size(shapes)];
        }
        if (random() % 2 == 0) line += ";";
        SCOPED_TRACE(line);
        // The size runs past the tokens, so that the missing bytes are checked as well.
        const int32_t size = tokens + 3;
        std::vector<int32_t> expected;
        size_t position = 6;
        // The expected values are collected from the same starting position the reader gets.
        // ReadIntToken goes on giving 0 once the line is used up, which supplies the last three
        // values.
        for (int32_t i = 0; i < size; ++i) expected.push_back(ReadIntToken(line, position, GeneDelimiters));
        TGene gene;
        gene.SetSize(size);
        Read(line, 6, gene);
        for (int32_t i = 0; i < size; ++i) ASSERT_EQ(expected[static_cast<size_t>(i)], gene[i]) << "byte " << i;
    }
}

// Lines as this program writes them (numbers of one to three digits, short separator runs), with
// gene sizes short of, at and past the token count, and now and then one number above 255: the
// range error comes exactly when that number lies within the gene.
TEST_P(GeneBytesReader, ShortDecimalLinesReadAsTokenByToken) {
    const std::string separators[] = {", ", ",", " ", "\t", ". ", ":;", " = "};
    std::mt19937 random(77);
    for (int round = 0; round < 300; ++round) {
        std::string line = "g = 0";
        const int tokens = static_cast<int>(random() % 300);
        // Index of the one token that will be above 255, or -1 for none. Only every third round
        // can have one, and the check for tokens > 0 also keeps the remainder from dividing by
        // zero.
        const int tooLarge = round % 3 == 0 && tokens > 0 ? static_cast<int>(random() % tokens) : -1;
        for (int t = 0; t < tokens; ++t) {
            line += separators[random() % std::size(separators)];
            // The large value lies in 256..999, so it still has three digits and looks like any
            // other short number to the reader.
            const unsigned value = t == tooLarge ? 256 + random() % 744 : random() % 256;
            const std::string digits = std::to_string(value);
            // About one number in four is padded with zeros to three digits, so 7 becomes "007"
            // and 42 becomes "042". The min keeps the unsigned subtraction from going below zero.
            line += std::string(random() % 4 == 0 ? 3 - std::min<size_t>(digits.size(), 3) : 0, '0') + digits;
        }
        if (random() % 2 == 0) line += ";";
        // Ranges from ten below to ten above the token count, but is at least 1. With 50 tokens
        // the sizes run from 40 to 60.
        const int32_t size = std::max(1, tokens + static_cast<int>(random() % 21) - 10);
        SCOPED_TRACE("size " + std::to_string(size) + ": " + line);
        TGene gene;
        gene.SetSize(size);
        // A large number past the gene's end must not matter. With size 40, a 300 at index 39
        // throws, while at index 40 it is never part of the gene and the line reads normally.
        if (tooLarge >= 0 && tooLarge < size) {
            EXPECT_THROW(Read(line, 6, gene), ERangeError);
            continue;
        }
        Read(line, 6, gene);
        size_t position = 6;
        for (int32_t i = 0; i < size; ++i) ASSERT_EQ(ReadIntToken(line, position, GeneDelimiters), gene[i]) << "byte " << i;
    }
}

TEST_F(GeneFileTest, LoadAddsToTheListWithoutClearingIt) {
    const std::string name = WriteFile(kWorkedExample);
    TGeneCollection list;
    Add(list, "first", {1});
    // Loading the same file twice also shows that equal names are not merged or replaced: each
    // load appends both genes.
    LoadGenes(list, name);
    LoadGenes(list, name);
    EXPECT_EQ((Items{"first 1: 1", kWorkedItems[0], kWorkedItems[1], kWorkedItems[0], kWorkedItems[1]}),
              Describe(list));
}

TEST_F(GeneFileTest, SaveAndLoadGiveBackEveryNameSizeAndByte) {
    TGeneCollection list;
    std::vector<int> everyValue;
    // 7 and 256 have no common factor, so the sequence passes through all 256 byte values before
    // it repeats: 0, 7, 14 and, after wrapping, 259 % 256 = 3.
    for (int i = 0; i < 5000; ++i) everyValue.push_back((i * 7) % 256);
    Add(list, "long", everyValue);
    Add(list, "empty", {});
    list.AddObject("negative", MakeGene(-7, {}));
    Add(list, "K\xC3\xA4" "fer", {1, 2});   // Käfer, stored as byte 0xE4
    Add(list, "long", {3});                 // names need not be unique
    const std::string name = FFolder.File("genes.txt");
    SaveGenes(list, name);

    const std::string bytes = TempFolder::ReadBytes(name);
    // The raw bytes are checked as well as the loaded list, because a name wrongly written as
    // UTF-8 could still look plausible after a round trip. The gene of size -7 is written with its
    // size and no bytes.
    EXPECT_NE(std::string::npos, bytes.find("\r\nnegative = -7;\r\nK\xE4" "fer = 2, 1, 2;\r\n"));

    TGeneCollection loaded;
    LoadGenes(loaded, name);
    // The round trip is exact because none of these names contains a separator.
    EXPECT_EQ(Describe(list), Describe(loaded));
}

// A line feed or byte 26 in a name is written as a space, so it can neither start a new line nor
// end the file early. Spaces are kept in the file, but reading cuts the name there and takes the
// next word as the size: "line feed = 1, 3;" comes back as "line" with size 0. An item without a
// gene is saved with size 0.
TEST_F(GeneFileTest, NamesAreCutAtSeparatorsAndCannotBreakTheLines) {
    TGeneCollection list;
    Add(list, "big bad", {1, 2});
    Add(list, "line\nfeed", {3});
    Add(list, "end\x1Amark", {4});
    list.AddObject("no gene", nullptr);
    Add(list, "last", {5});
    const std::string name = FFolder.File("genes.txt");
    SaveGenes(list, name);
    EXPECT_EQ("5\r\nbig bad = 2, 1, 2;\r\nline feed = 1, 3;\r\nend mark = 1, 4;\r\nno gene = 0;\r\nlast = 1, 5;\r\n",
              TempFolder::ReadBytes(name));

    TGeneCollection loaded;
    LoadGenes(loaded, name);
    EXPECT_EQ((Items{"big 0:", "line 0:", "end 0:", "no 0:", "last 1: 5"}), Describe(loaded));
}

// Appending creates a missing file and otherwise adds a complete block with its own count line.
// LoadGenes still sees only the first block, so the appended gene b is in the file but not in the
// loaded list.
TEST_F(GeneFileTest, AppendAddsBlocksAfterCuttingAtByte26) {
    TGeneCollection a;
    Add(a, "a", {5});
    TGeneCollection b;
    Add(b, "b", {6});
    const std::string fresh = FFolder.File("fresh.txt");
    AppendGenes(a, fresh);
    AppendGenes(b, fresh);
    EXPECT_EQ("1\r\na = 1, 5;\r\n1\r\nb = 1, 6;\r\n", TempFolder::ReadBytes(fresh));
    TGeneCollection loaded;
    LoadGenes(loaded, fresh);
    EXPECT_EQ((Items{"a 1: 5"}), Describe(loaded));

    // Byte 26 marks the end of the text, so a block written behind it would never be read. The
    // append therefore drops the mark and everything after it before writing.
    const std::string marked = WriteFile("1\r\na = 1, 5;\r\n\x1A" "old tail", "marked.txt");
    AppendGenes(b, marked);
    EXPECT_EQ("1\r\na = 1, 5;\r\n1\r\nb = 1, 6;\r\n", TempFolder::ReadBytes(marked));

    const std::string empty = FFolder.File("empty.txt");
    // An empty list is not a no-op: its count line is written and the file is created.
    AppendGenes(TGeneCollection(), empty);
    EXPECT_EQ("0\r\n", TempFolder::ReadBytes(empty));
}

// Unlike a save, an append writes straight into the file and does not undo itself. The block
// announces 4 genes but holds the two written before the third name failed, and the earlier
// content stays in front of it.
TEST_F(GeneFileTest, AppendFailingMidwayKeepsWhatWasWrittenBefore) {
    FailingList list;
    for (int i = 0; i < 4; ++i) Add(list, "gene" + std::to_string(i), {i});
    const std::string name = WriteFile("0\r\n");
    EXPECT_THROW(AppendGenes(list, name), std::runtime_error);
    EXPECT_EQ("0\r\n4\r\ngene0 = 1, 0;\r\ngene1 = 1, 1;\r\n", TempFolder::ReadBytes(name));
}

TEST_F(GeneFileTest, AGeneSizeFarBeyondTheLineIsRefused) {
    struct Case {
        std::string line;
        bool accepted;
        int32_t size;
        std::vector<int> leadingBytes;   // the rest are 0
    };
    // Characters after the size token: 1 (";") and 7 (", 1, 2;").
    const Case cases[] = {
        {"x = 65537;", true, 65537, {}},
        {"x = 65538;", false, 0, {}},
        {"x = 65543, 1, 2;", true, 65543, {1, 2}},
        {"x = 65544, 1, 2;", false, 0, {}},
        {"x = 2000000000;", false, 0, {}},
        {"x = $7FFFFFFF;", false, 0, {}},
        {"x = -2000000000;", true, -2000000000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string name = WriteFile("2\r\nok = 1, 9;\r\n" + c.line + "\r\n");
        TGeneCollection list;
        if (c.accepted) {
            LoadGenes(list, name);
            ASSERT_EQ(2, list.Count());
            const TGene* gene = list.Gene(1);
            ASSERT_EQ(c.size, gene->Size());
            for (int32_t i = 0; i < gene->Size(); ++i) {
                const size_t index = static_cast<size_t>(i);
                ASSERT_EQ(index < c.leadingBytes.size() ? c.leadingBytes[index] : 0, gene->GetData(i)) << i;
            }
        } else {
            try {
                LoadGenes(list, name);
                ADD_FAILURE() << "no EInvalidFile";
            } catch (const EInvalidFile& e) {
                EXPECT_EQ(0u, std::string(e.what()).rfind("Line 3: ", 0)) << e.what();
            }
            EXPECT_EQ((Items{"ok 1: 9"}), Describe(list));
        }
    }
}

// A small file of lines that each leave out nearly all of a large gene would call for gigabytes:
// the reading stops, naming the line, once the bytes the lines leave out pass the bound for the
// whole file. Short hand-made lines that leave out a few bytes read as before.
TEST_F(GeneFileTest, WhatALoadAllocatesIsBoundedForTheWholeFile) {
    std::string bytes = "100000\r\n";
    // Each line is within the limit for a single line, so only the bound on the whole file can
    // stop this load.
    for (int i = 0; i < 100000; ++i) bytes += "a = 65536;\r\n";   // 1.2 MB, 6.5 GB of genes as stated
    const std::string name = WriteFile(bytes);
    // Each line leaves out 65535 bytes (its ";" is the one character after the size).
    const int64_t allowedLines = MaxMissingGeneBytesInFile / 65535;
    TGeneCollection list;
    try {
        LoadGenes(list, name);
        ADD_FAILURE() << "no EGeneLineError";
    } catch (const EGeneLineError& e) {
        EXPECT_EQ(allowedLines + 2, e.Line()) << "the count line, then the lines within the bound";
        EXPECT_EQ(0u, std::string(e.what()).rfind("Line " + std::to_string(allowedLines + 2) + ": ", 0)) << e.what();
    }
    EXPECT_EQ(allowedLines, list.Count());

    TGeneCollection whole;
    // The same bound, met through ReadGeneFile: it is reported in the returned value as Damaged,
    // with line and gene count, where LoadGenes throws.
    const TGeneFileReading reading = ReadGeneFile(whole, name);
    EXPECT_EQ(TGeneFileReading::TOutcome::Damaged, reading.Outcome);
    EXPECT_EQ(allowedLines + 2, reading.Line);
    EXPECT_EQ(allowedLines, reading.Genes);
    EXPECT_EQ(std::string::npos, reading.Problem.find("Line ")) << "the line is told apart: " << reading.Problem;

    // Each line states 4 bytes and gives one, so 1000 lines together leave out only a few thousand
    // bytes. They must load, with the missing bytes as 0.
    std::string handMade = "1000\r\n";
    for (int i = 0; i < 1000; ++i) handMade += "g" + std::to_string(i) + " = 4, 9\r\n";
    TGeneCollection small;
    LoadGenes(small, WriteFile(handMade, "hand.txt"));
    ASSERT_EQ(1000, small.Count());
    EXPECT_EQ("g999 4: 9 0 0 0", Describe(small).back());
}

// A program reads the whole file and learns whether it is a gene file at all, and what lies
// beyond the first block that LoadGenes reads.
TEST_F(GeneFileTest, ReadGeneFileTellsAGeneFileFromAnythingElse) {
    using TOutcome = TGeneFileReading::TOutcome;
    struct Case {
        const char* what;
        std::string bytes;
        TOutcome outcome;
        // Counted from 1. It is 0 when the file was read completely or when the problem belongs to
        // no single line, such as text behind an end mark.
        int64_t line;
        Items items;
        int32_t firstBlock;
        // A block counts as soon as its count line is read, even if its genes then fail.
        int32_t blocks;
        // Genes on lines that follow a finished block without a new count line. A count of 1
        // followed by three gene lines gives 1 gene in the first block and 2 here.
        int32_t beyondCounts = 0;
        const char* problem = "";   // a part of the problem's text
    };
    // NotGeneFile stands for content that does not have the form of a gene file, Damaged for a
    // block that starts properly and then breaks its own count, a byte range or the size limit. So
    // "b" alone after a finished block is NotGeneFile, but a missing line that the count still
    // promised is Damaged. Text holding zero bytes is built with an explicit length, since a plain
    // literal would end at the first one.
    const Case cases[] = {
        {"the worked example", kWorkedExample, TOutcome::Complete, 0, kWorkedItems, 2, 1},
        {"hand-made variant", "2 genes\r\nalpha:4 0.64.128.192\r\nbeta\t2\t255\t7\r\n", TOutcome::Complete, 0, kWorkedItems, 2, 1},
        {"an empty file", "", TOutcome::Complete, 0, {}, 0, 0},
        {"blank lines only", "\r\n  \r\n\t;\r\n", TOutcome::Complete, 0, {}, 0, 0},
        {"an empty list", "0\r\n", TOutcome::Complete, 0, {}, 0, 1},
        {"blank lines after the block", "1\r\na = 1, 5;\r\n\r\n \r\n", TOutcome::Complete, 0, {"a 1: 5"}, 1, 1},
        {"an end mark at the end", "1\r\na = 1, 5;\r\n\x1A", TOutcome::Complete, 0, {"a 1: 5"}, 1, 1},
        {"two appended blocks", "1\r\na = 1, 5;\r\n1\r\nb = 1, 6;\r\n", TOutcome::Complete, 0, {"a 1: 5", "b 1: 6"}, 1, 2},
        {"a block of 0 hides nothing", "0\r\n1\r\na = 1, 5;\r\n", TOutcome::Complete, 0, {"a 1: 5"}, 0, 2},
        {"lines beyond the count", "1\r\na = 1, 5;\r\nb = 2, 6, 7;\r\nc = 0;\r\n", TOutcome::Complete, 0,
         {"a 1: 5", "b 2: 6 7", "c 0:"}, 1, 1, 2},
        {"a text file", "# Worms\r\n\r\nA component library.\r\n", TOutcome::NotGeneFile, 1, {}, 0, 0, 0, "no count"},
        {"a picture", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), TOutcome::NotGeneFile, 1, {}, 0, 0, 0, "no count"},
        {"a count too large for a number", "99999999999\r\na = 1, 5;\r\n", TOutcome::NotGeneFile, 1, {}, 0, 0, 0, "no count"},
        {"a blank first line", "\r\n1\r\na = 1, 5;\r\n", TOutcome::NotGeneFile, 1, {}, 0, 0, 0, "no count"},
        {"text after the block", "1\r\na = 1, 5;\r\nSee the README for more.\r\n", TOutcome::NotGeneFile, 3, {"a 1: 5"}, 1, 1,
         0, "neither a gene"},
        {"a name alone after the count", "1\r\na = 1, 5;\r\nb\r\n", TOutcome::NotGeneFile, 3, {"a 1: 5"}, 1, 1, 0,
         "neither a gene"},
        {"text after an end mark", "1\r\na = 1, 5;\r\n\x1A" "old\r\n", TOutcome::NotGeneFile, 0, {"a 1: 5"}, 1, 1, 0,
         "byte 26"},
        {"a bad byte in the first block", "2\r\na = 1, 5;\r\nb = 2, 1, 256;\r\n", TOutcome::Damaged, 3, {"a 1: 5"}, 1, 1,
         0, "Range check error"},
        {"a count beyond the lines", "3\r\na = 1, 5;\r\n", TOutcome::Damaged, 3, {"a 1: 5"}, 1, 1, 0, "Not a Quobbat ?"},
        {"a bad byte in the second block", "1\r\na = 1, 5;\r\n2\r\nb = 1, 6;\r\nc = 1, -1;\r\n", TOutcome::Damaged, 5,
         {"a 1: 5", "b 1: 6"}, 1, 2, 0, "Range check error"},
        {"the second block's count beyond its lines", "1\r\na = 1, 5;\r\n2\r\nb = 1, 6;\r\n", TOutcome::Damaged, 5,
         {"a 1: 5", "b 1: 6"}, 1, 2, 0, "Not a Quobbat ?"},
        {"a blank line within a later block", "1\r\na = 1, 5;\r\n2\r\n\r\nb = 1, 6;\r\n", TOutcome::Damaged, 4, {"a 1: 5"},
         1, 2, 0, "Not a Quobbat ?"},
        {"a size far beyond its line", "1\r\na = 1, 5;\r\nb = 999999;\r\n", TOutcome::Damaged, 3, {"a 1: 5"}, 1, 1, 0,
         "far beyond"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGeneCollection list;
        // An item already in the list shows that reading adds to it. It is taken off again before
        // the comparison and must not be counted in Genes.
        Add(list, "kept", {1});
        const TGeneFileReading reading = ReadGeneFile(list, WriteFile(c.bytes));
        // The enum is compared as int so that a failure prints a readable number.
        EXPECT_EQ(static_cast<int>(c.outcome), static_cast<int>(reading.Outcome)) << reading.Problem;
        EXPECT_EQ(c.line, reading.Line);
        Items items = Describe(list);
        ASSERT_FALSE(items.empty());
        EXPECT_EQ("kept 1: 1", items.front()) << "nothing is removed";
        items.erase(items.begin());
        EXPECT_EQ(c.items, items);
        EXPECT_EQ(static_cast<int32_t>(c.items.size()), reading.Genes);
        EXPECT_EQ(c.firstBlock, reading.FirstBlockGenes);
        EXPECT_EQ(c.blocks, reading.Blocks);
        EXPECT_EQ(c.beyondCounts, reading.GenesBeyondCounts);
        // An empty expected text is found in any string, so cases without one place no demand on
        // Problem.
        EXPECT_NE(std::string::npos, reading.Problem.find(c.problem)) << reading.Problem;
    }
}

// A byte-order mark: UTF-8's is read past, its names as UTF-8; the others name their encoding.
TEST_F(GeneFileTest, ReadGeneFileReadsPastUtf8sMarkAndNamesTheOthers) {
    using TOutcome = TGeneFileReading::TOutcome;
    struct Case {
        const char* what;
        std::string bytes;
        TOutcome outcome;
        Items items;
        bool utf8Mark;
        const char* problem;   // a part of the problem's text
    };
    const std::string utf8 = "\xEF\xBB\xBF";
    // The little-endian UTF-32 mark FF FE 00 00 begins with the UTF-16 mark FF FE, so the longer
    // mark has to win for the UTF-32 case to be named correctly. UTF-8's mark counts only at the
    // very start of the file: on a later line its three bytes become three code page characters of
    // the name.
    const Case cases[] = {
        {"UTF-8 with a mark", utf8 + "2\r\nK\xC3\xA4" "fer = 1, 5;\r\nb = 1, 6;\r\n", TOutcome::Complete,
         {"K\xC3\xA4" "fer 1: 5", "b 1: 6"}, true, ""},
        {"UTF-8 with a mark, a name of the code page", utf8 + "1\r\nK\xE4" "fer = 1, 5;\r\n", TOutcome::Complete,
         {"K\xC3\xA4" "fer 1: 5"}, true, ""},
        {"UTF-8 with a mark, two blocks", utf8 + "1\na = 1, 5;\n1\nb = 1, 6;\n", TOutcome::Complete, {"a 1: 5", "b 1: 6"},
         true, ""},
        {"a mark alone", utf8, TOutcome::Complete, {}, true, ""},
        {"UTF-8 with a mark, not a gene file", utf8 + "# Notes\r\n", TOutcome::NotGeneFile, {}, true, "no count"},
        {"UTF-16, little-endian", std::string("\xFF\xFE" "1\0\r\0\n\0", 8), TOutcome::NotGeneFile, {}, false,
         "UTF-16 text (little-endian), as its byte-order mark says"},
        {"UTF-16, big-endian", std::string("\xFE\xFF\0" "1\0\r\0\n", 8), TOutcome::NotGeneFile, {}, false,
         "UTF-16 text (big-endian)"},
        {"UTF-32, little-endian", std::string("\xFF\xFE\0\0" "1\0\0\0", 8), TOutcome::NotGeneFile, {}, false,
         "UTF-32 text (little-endian)"},
        {"UTF-32, big-endian", std::string("\0\0\xFE\xFF\0\0\0" "1", 8), TOutcome::NotGeneFile, {}, false,
         "UTF-32 text (big-endian)"},
        {"a mark after the first line belongs to a name", "1\r\n" + utf8 + "a = 1, 5;\r\n", TOutcome::Complete,
         {"\xC3\xAF\xC2\xBB\xC2\xBF" "a 1: 5"}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGeneCollection list;
        const TGeneFileReading reading = ReadGeneFile(list, WriteFile(c.bytes));
        EXPECT_EQ(static_cast<int>(c.outcome), static_cast<int>(reading.Outcome)) << reading.Problem;
        EXPECT_EQ(c.items, Describe(list));
        EXPECT_EQ(c.utf8Mark, reading.Utf8Mark);
        EXPECT_NE(std::string::npos, reading.Problem.find(c.problem)) << reading.Problem;
        // A file in one of the other encodings is refused as a whole, so no line is named.
        if (c.outcome == TOutcome::NotGeneFile && !c.utf8Mark) {
            EXPECT_EQ(0, reading.Line);
        }
    }
}

// After UTF-8's mark a name is taken as UTF-8 only when it is well-formed UTF-8; any other name
// is read in the code page, as in a file without the mark.
TEST_F(GeneFileTest, AMarkedFilesNameIsUtf8OnlyWhenWellFormed) {
    struct Case {
        const char* what;
        std::string name;
        bool utf8;
    };
    // The ill-formed names cover each way a sequence can break. C0 AF would be an overlong "/", ED
    // A0 80 would be the surrogate U+D800, and F4 90 80 80 would be U+110000, one past the last
    // character U+10FFFF.
    const Case cases[] = {
        {"two bytes", "K\xC3\xA4" "fer", true},
        {"three bytes", "\xE2\x82\xAC" "5", true},
        {"four bytes", "\xF0\x9F\x90\x9B", true},
        {"the last character, U+10FFFF", "\xF4\x8F\xBF\xBF", true},
        {"an overlong lead byte", "a\xC0\xAF", false},
        {"an overlong three bytes", "\xE0\x80\xAF", false},
        {"an overlong four bytes", "\xF0\x8F\xBF\xBF", false},
        {"a surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"a lead byte of no character", "\xF5\x80\x80\x80", false},
        {"a stray continuation byte", "a\x80", false},
        {"a character cut off", "a\xE2\x82", false},
        {"a lead byte without its continuation", "\xE2(\xA1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGeneCollection list;
        const TGeneFileReading reading = ReadGeneFile(list, WriteFile("\xEF\xBB\xBF" "1\r\n" + c.name + " = 1, 5;\r\n"));
        ASSERT_EQ(static_cast<int>(TGeneFileReading::TOutcome::Complete), static_cast<int>(reading.Outcome)) << reading.Problem;
        // Describe gives names in UTF-8. A well-formed name must come back unchanged, and any
        // other must equal its conversion from the code page, so the file is read completely in
        // both cases.
        EXPECT_EQ(Items{(c.utf8 ? c.name : FromCodePage(c.name)) + " 1: 5"}, Describe(list));
    }
}

// Reading and saving tell a listener how far they have come, and stop when it cancels: a
// cancelled save leaves the old file, a cancelled reading keeps the genes read.
TEST_F(GeneFileTest, ProgressIsToldAndACancelStops) {
    TGeneCollection list;
    // Enough genes that the listener is called several times in both directions, which the checks
    // on more than two calls and the cancel on the second call need.
    for (int i = 0; i < 5000; ++i) Add(list, "g" + std::to_string(i), std::vector<int>(200, i % 256));
    const std::string name = FFolder.File("genes.txt");
    std::vector<std::pair<uint64_t, uint64_t>> heard;
    const TProgress listen = [&heard](uint64_t aDone, uint64_t aTotal) {
        heard.emplace_back(aDone, aTotal);
        // True lets the work go on; false cancels it.
        return true;
    };
    SaveGenes(list, name, {TFileReplacement::THardLinks::Refuse, listen});
    ASSERT_GT(heard.size(), 2u);
    // Saving counts genes, so the last report is 5000 of 5000. Reading counts the file's bytes and
    // ends at the file size.
    EXPECT_EQ(std::make_pair(uint64_t{5000}, uint64_t{5000}), heard.back());
    // Pairs compare by their first part first, so this shows that the amount done never goes
    // backwards.
    EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));

    heard.clear();
    TGeneCollection read;
    ReadGeneFile(read, name, listen);
    const uint64_t size = std::filesystem::file_size(name);
    ASSERT_GT(heard.size(), 2u);
    EXPECT_EQ(std::make_pair(size, size), heard.back());
    EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));

    const std::string before = TempFolder::ReadBytes(name);
    TGeneCollection other;
    Add(other, "other", {1});
    for (int i = 0; i < 3000; ++i) Add(other, "o" + std::to_string(i), {2});
    int calls = 0;
    // The first call returns true (1 < 2) and the second false (2 < 2), so the cancel comes after
    // work has begun. calls must be set back to 0 before the next use.
    const TProgress cancelSecond = [&calls](uint64_t, uint64_t) { return ++calls < 2; };
    EXPECT_THROW(SaveGenes(other, name, {TFileReplacement::THardLinks::Refuse, cancelSecond}), ECancelled);
    EXPECT_EQ(before, TempFolder::ReadBytes(name));
    // The temporary file of the cancelled save must be gone as well.
    EXPECT_EQ("genes.txt|", FFolder.Listing());

    calls = 0;
    TGeneCollection partial;
    EXPECT_THROW(ReadGeneFile(partial, name, cancelSecond), ECancelled);
    // Above 0 and below 5000 together show that the reading was stopped on the way and kept its
    // genes.
    EXPECT_GT(partial.Count(), 0);
    EXPECT_LT(partial.Count(), 5000);
}

// Save goes through the file replacement: a private file through a link stays private and a
// link, and a file with a second name is refused unless breaking the link is asked for.
TEST_F(GeneFileTest, SaveKeepsTheFilesIdentity) {
    SKIP_ON_WINDOWS("no symbolic links to make and no POSIX permission bits");
    TGeneCollection list;
    AddWorkedExample(list);
    const std::string real = WriteFile("0\r\n", "real.txt");
    ::chmod(real.c_str(), 0600);
    // The link's target is relative, so it is resolved from the link's own folder. The save below
    // goes through the link and must replace real.txt, not the link.
    std::filesystem::create_symlink("real.txt", FFolder.Path() / "genes.txt");
    SaveGenes(list, FFolder.File("genes.txt"));
    EXPECT_TRUE(std::filesystem::is_symlink(FFolder.Path() / "genes.txt"));
    EXPECT_EQ(kWorkedExample, TempFolder::ReadBytes(real));
    EXPECT_EQ(std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
              std::filesystem::status(real).permissions());

    // Replacing a file by renaming gives only one of its names the new content. That is why the
    // default is to refuse with EMLINK and leave both names as they were.
    std::filesystem::create_hard_link(real, FFolder.Path() / "second.txt");
    TGeneCollection other;
    Add(other, "x", {1});
    try {
        SaveGenes(other, real);
        ADD_FAILURE() << "no EInOutError";
    } catch (const EInOutError& e) {
        EXPECT_EQ(EMLINK, e.ErrorCode());
    }
    EXPECT_EQ(kWorkedExample, TempFolder::ReadBytes(real));
    SaveGenes(other, real, {TFileReplacement::THardLinks::Break, {}});
    EXPECT_EQ("1\r\nx = 1, 1;\r\n", TempFolder::ReadBytes(real));
    // The second name still holds the old content, which shows that breaking the link put a new
    // file under the first name instead of writing into the shared one.
    EXPECT_EQ(kWorkedExample, TempFolder::ReadBytes(FFolder.File("second.txt")));
}

TEST_F(GeneFileTest, FailuresCarryTheErrorCodeAndChangeNothing) {
    const std::string folder = FFolder.Path().string();
    const std::string missing = FFolder.File("missing.txt");
    TGeneCollection list;
    AddWorkedExample(list);
    struct Case {
        const char* what;
        std::function<void()> action;
        int errorCode;
    };
    // The actions capture the list and paths by reference and run while those are still in scope.
    // /dev/full accepts an open but fails writes with ENOSPC, so that case reaches the error only
    // when data is written out.
    const Case cases[] = {
        {"load a missing file", [&] { LoadGenes(list, missing); }, ENOENT},
        {"load an empty name", [&] { LoadGenes(list, ""); }, ENOENT},
        {"append to an empty name", [&] { AppendGenes(list, ""); }, ENOENT},
        {"save to an empty name", [&] { SaveGenes(list, ""); }, ENOENT},
        {"load a folder", [&] { LoadGenes(list, folder); }, EISDIR},
        {"append to a folder", [&] { AppendGenes(list, folder); }, EISDIR},
        {"save over a folder", [&] { SaveGenes(list, folder); }, EISDIR},
        {"save into a missing folder", [&] { SaveGenes(list, missing + "/genes.txt"); }, ENOENT},
        {"append to a full device", [&] { AppendGenes(list, "/dev/full"); }, ENOSPC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.action();
            ADD_FAILURE() << "no EInOutError";
        } catch (const EInOutError& e) {
            EXPECT_EQ(c.errorCode, e.ErrorCode()) << e.what();
        }
        // Checked after every case, since all of them share one list: a failed load must add
        // nothing, and the folder must stay empty of new or temporary files.
        EXPECT_EQ(kWorkedItems, Describe(list));
        EXPECT_EQ("", FFolder.Listing());
    }
}

// A gene file is read only when it is a regular file: a FIFO is refused at once, not waited on,
// and a link to a device that never ends is refused before anything is read.
TEST_F(GeneFileTest, OnlyARegularFileIsRead) {
    SKIP_ON_WINDOWS("no FIFOs, devices or symbolic links in its folders to refuse");
    std::filesystem::create_directory(FFolder.Path() / "odd");
    // Opening a FIFO for reading normally blocks until someone opens it for writing. Nobody does
    // so here, so code that simply opened the path would hang the test.
    const std::string fifo = (FFolder.Path() / "odd" / "fifo.txt").string();
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    const std::string zeroLink = (FFolder.Path() / "odd" / "zero.txt").string();
    // The path itself is a link, so the check has to look at what it points to. Reading /dev/zero
    // to its end would never finish.
    ASSERT_EQ(0, ::symlink("/dev/zero", zeroLink.c_str()));
    for (const std::string& path : {fifo, zeroLink}) {
        SCOPED_TRACE(path);
        TGeneCollection list;
        EXPECT_THROW(ReadGeneFile(list, path), EInOutError);
        EXPECT_THROW(LoadGenes(list, path), EInOutError);
        EXPECT_EQ(0, list.Count());
    }
}

// Save writes a temporary file beside the target and renames it over the target only when it is
// complete: whatever fails on the way, the old file stays as it was and nothing is left behind.
class SafeSaveTest : public GeneFileTest {
protected:
    // Gives each test a good old file before its body runs.
    void SetUp() override { FTarget = WriteFile(kWorkedExample); }

    void ExpectOldFileIntact() {
        EXPECT_EQ(kWorkedExample, TempFolder::ReadBytes(FTarget));
        // The listing holds the target and nothing else, so a leftover temporary file would show
        // up here.
        EXPECT_EQ("genes.txt|", FFolder.Listing());
    }

    static void AddBigGenes(TGeneCollection& aList) {
        // Each gene needs about 5000 characters as text, so the four together go far past the
        // limit of 300 bytes that the write test sets.
        for (int i = 0; i < 4; ++i) Add(aList, "gene" + std::to_string(i), std::vector<int>(1000, 200));
    }

    std::string FTarget;
};

// The file size limit makes the operating system refuse writes past a few hundred bytes (EFBIG).
class FileSizeLimit {
public:
    // The limit holds for the whole process, so the object should live only around the call under
    // test. Only the soft limit is lowered, which lets the destructor raise it again without
    // special rights.
    explicit FileSizeLimit(rlim_t aBytes) {
        ::getrlimit(RLIMIT_FSIZE, &FOld);
        // By default SIGXFSZ ends the process. With the signal ignored, the write returns EFBIG
        // instead. This must be in place before the lower limit is.
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = FOld;
        limit.rlim_cur = aBytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &FOld);
        // Comes after the limit is restored, so there is no moment with the low limit and the
        // deadly default handler together.
        std::signal(SIGXFSZ, FOldHandler);
    }
    // A second object restoring the same saved state could undo a limit that is still in use.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
};

TEST_F(SafeSaveTest, WriteFailureMidwayKeepsTheOldFile) {
    SKIP_ON_WINDOWS("no file size limit (RLIMIT_FSIZE) to make a write fail");
    TGeneCollection list;
    AddBigGenes(list);
    try {
        // Declared inside the try block, so the limit is lifted by unwinding before the handler
        // and the checks below run.
        const FileSizeLimit limit(300);
        SaveGenes(list, FTarget);
        ADD_FAILURE() << "no EInOutError";
    } catch (const EInOutError& e) {
        EXPECT_EQ(EFBIG, e.ErrorCode());
    }
    ExpectOldFileIntact();

    SaveGenes(list, FTarget);   // without the limit the same save succeeds
    TGeneCollection loaded;
    LoadGenes(loaded, FTarget);
    EXPECT_EQ(Describe(list), Describe(loaded));
    EXPECT_EQ("genes.txt|", FFolder.Listing());
}

TEST_F(SafeSaveTest, AFailingItemListKeepsTheOldFile) {
    FailingList list;
    for (int i = 0; i < 4; ++i) Add(list, "gene" + std::to_string(i), {i});
    // The same failure that leaves half a block behind in an append leaves nothing here, because
    // the genes written so far went to the temporary file only.
    EXPECT_THROW(SaveGenes(list, FTarget), std::runtime_error);
    ExpectOldFileIntact();
}

TEST_F(SafeSaveTest, ReplacesTheOldFileWholeEvenUnderTheLongestName) {
    TGeneCollection list;
    Add(list, "only", {42});
    SaveGenes(list, FTarget);
    EXPECT_EQ("1\r\nonly = 1, 42;\r\n", TempFolder::ReadBytes(FTarget));

    // 255 is the longest file name that common file systems allow, so a temporary name made by
    // adding to the target's name would be too long to create.
    const std::string longest = FFolder.File(std::string(255, 'n'));
    SaveGenes(list, longest);
    EXPECT_EQ("1\r\nonly = 1, 42;\r\n", TempFolder::ReadBytes(longest));
    EXPECT_EQ("genes.txt|" + std::string(255, 'n') + "|", FFolder.Listing());
}

// Every input in the fuzzing corpus is read, written and read back as the fuzzer does it.
TEST(GeneFileCorpus, EveryInputReplaysWithoutFault) {
    const std::filesystem::path corpus = WORMS_GENEFILE_CORPUS;
    size_t replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        // Subfolders and other entries are passed over and not counted.
        if (!entry.is_regular_file()) continue;
        SCOPED_TRACE(entry.path().filename().string());
        const std::string bytes = TempFolder::ReadBytes(entry.path().string());
        // The reader takes raw bytes and a length, so inputs with zero bytes are replayed in full.
        EXPECT_NO_THROW(RunGeneFileReader(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        ++replayed;
    }
    // Without this, a corpus folder with no files in it would make the test pass without replaying
    // anything.
    EXPECT_GT(replayed, 0u) << "empty corpus folder " << corpus;
}

}  // namespace
