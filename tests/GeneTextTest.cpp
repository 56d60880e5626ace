/*
 * Checks the text form of genes in both directions: a gene written as a line, and lines read back
 * into named genes. Accepted texts go through a helper that unpacks the reading into plain names
 * and bytes, which compare directly with the expected lists. Refused texts are read directly,
 * since there the exact problem message matters and no gene may come out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/GeneBytes.h"
#include "Worms/core/GeneFile.h"
#include "Worms/core/GeneText.h"

namespace {

// Holds the bytes by value, so that whole lists compare with ==, which a pointer to a gene would
// not do by content.
struct TNamed {
    std::string Name;
    Bytes Gene;
    friend bool operator==(const TNamed&, const TNamed&) = default;
};

std::vector<TNamed> Read(const std::string& aText) {
    const TGeneTextReading reading = ReadGeneText(aText);
    // A refusal is reported with its reason but does not stop the test; the genes are still
    // returned and compared.
    EXPECT_TRUE(reading.Read()) << reading.Problem;
    std::vector<TNamed> genes;
    for (const TNamedGene& gene : reading.Genes) genes.push_back({gene.Name, GeneBytes(*gene.Gene)});
    return genes;
}

TEST(GeneText, LineRoundTripsThroughTheReader) {
    const auto gene = GeneOf({0, 7, 255, 128});
    const std::string line = GeneLineText("Snake", *gene);
    // The first number is the size, 4, and the gene's four bytes follow it.
    EXPECT_EQ("Snake = 4, 0, 7, 255, 128;\n", line);
    EXPECT_EQ((std::vector<TNamed>{{"Snake", {0, 7, 255, 128}}}), Read(line));
    // Line feed, carriage return and \x1A each become one space, so a name cannot break its line.
    // The literal is split because c would otherwise count as a hex digit of the escape.
    EXPECT_EQ("a b  c = 0;\n", GeneLineText("a\nb\r\x1A" "c", TGene()));
}

TEST(GeneText, TakesWhatGeneFilesHold) {
    struct TCase {
        const char* What;
        std::string Text;
        std::vector<TNamed> Genes;
    };
    // The number after the name is the size and decides how many bytes come out: size 3 with the
    // single byte 1 gives 1, 0, 0.
    const std::vector<TCase> cases = {
        {"a whole gene file, CR LF", "2\r\nx = 2, 1, 2;\r\ny = 1, 9;\r\n", {{"x", {1, 2}}, {"y", {9}}}},
        {"lines without ends, blank lines", "\n  x=1,3\n\n\ty : 2 : 4 . 5", {{"x", {3}}, {"y", {4, 5}}}},
        {"a byte-order mark", "\xEF\xBB\xBFx = 1, 6;", {{"x", {6}}}},
        {"missing bytes read as 0", "x = 3, 1;", {{"x", {1, 0, 0}}}},
        {"bytes beyond the size ignored", "x = 1, 1, 2, 3;", {{"x", {1}}}},
        {"an empty gene", "x = 0;", {{"x", {}}}},
        {"a name in UTF-8", "W\xC3\xBCrm = 1, 2;", {{"W\xC3\xBCrm", {2}}}},
    };
    for (const TCase& c : cases) EXPECT_EQ(c.Genes, Read(c.Text)) << c.What;
}

TEST(GeneText, RefusesOtherTextSayingWhy) {
    struct TCase {
        std::string Text;
        const char* Problem;
    };
    const std::vector<TCase> cases = {
        {"", "the text holds no gene line"},
        {"\n \r\n3\n", "the text holds no gene line"},
        {"Hello, world", "line 1 is no gene line"},
        {"x = 1, 2;\nhttp://example.org", "line 2 is no gene line"},
        {"x", "line 1 is no gene line"},
        {"x = 2, 1, two;", "line 1 is no gene line"},
        {"x = -2, 1;", "line 1 gives a negative size, -2"},
        {"x = 1, 256;", "line 1 holds a byte outside 0 to 255"},
        {"x = 1, -1;", "line 1 holds a byte outside 0 to 255"},
        {"x = 2000000000;", "line 1 gives the size 2000000000, far beyond the bytes it holds"},
    };
    for (const TCase& c : cases) {
        const TGeneTextReading reading = ReadGeneText(c.Text);
        EXPECT_EQ(c.Problem, reading.Problem) << c.Text;
        EXPECT_TRUE(reading.Genes.empty()) << c.Text;
    }
}

TEST(GeneText, KeepsTheReadersBoundsOnSizes) {
    // Each line may leave out MaxMissingGeneBytes, yet all together no more than the file's bound.
    const std::string line = "x = " + std::to_string(MaxMissingGeneBytes) + ";\n";
    std::string text;
    // Each line states a size but holds no byte, so it misses the full amount. The division rounds
    // down, so this many lines stay within the file's bound and one more exceeds it.
    const int64_t fitting = MaxMissingGeneBytesInFile / MaxMissingGeneBytes;
    for (int64_t i = 0; i < fitting; ++i) text += line;
    EXPECT_TRUE(ReadGeneText(text).Read());
    text += line;
    const TGeneTextReading reading = ReadGeneText(text);
    EXPECT_EQ("line " + std::to_string(fitting + 1) + " brings the sizes beyond what the lines hold by more than " +
                  std::to_string(MaxMissingGeneBytesInFile) + " bytes in all",
              reading.Problem);
}

TEST(GeneText, RefusesTextOverItsBoundUnread) {
    const std::string text(MaxGeneTextBytes + 1, 'x');
    EXPECT_EQ("the text is " + std::to_string(text.size()) + " bytes long, more than the " +
                  std::to_string(MaxGeneTextBytes) + " bytes taken as genes",
              ReadGeneText(text).Problem);
}

}  // namespace
