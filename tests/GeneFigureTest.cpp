/*
 * Paints genes onto a canvas that records its calls and compares the record, as text, with the
 * exact calls expected. Each table row pairs gene bytes with a look and a picture size; the loop
 * builds the gene, paints it once and also checks that the random generator's state has not moved.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Rtl/Random.h"
#include "Ui/RecordingCanvas.h"
#include "Worms/GeneFigure.h"
#include "Worms/core/Gene.h"

namespace {

// Sets the size before any byte is written, so indexes 0 to size - 1 exist by then; an empty
// vector gives a gene of size 0 and writes nothing.
std::unique_ptr<TGene> GeneOf(const std::vector<uint8_t>& aBytes) {
    auto gene = std::make_unique<TGene>();
    gene->SetSize(static_cast<int32_t>(aBytes.size()));
    for (size_t i = 0; i < aBytes.size(); ++i) gene->SetData(static_cast<int32_t>(i), aBytes[i]);
    return gene;
}

// The square gene walks down, right, up and left back to the origin.
const std::vector<uint8_t> Square = {0, 64, 128, 192};

TEST(GeneFigure, PaintsTheFigureInsideAThinBorderWithTheLooksColoursAndAScaledClearance) {
    TWormLook dots;
    dots.DrawLines = false;
    dots.PenColor = clRed;
    TWormLook wide;
    // Scaled like the default, 200 of 80 would be 40 in the 16 by 16 picture; the quarter is 4, so
    // the line runs from x = 4 to 12.
    wide.Clearance = 200;  // kept to a quarter of the picture
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        TWormLook look;
        TSize size;
        // The whole dump, one line per canvas call in order; empty means no call at all, not even
        // the border.
        std::string expected;
    } cases[] = {
        {"lines: clearance 10 of 80 becomes 5 of 40",
         Square,
         {},
         {40, 40},
         "Rectangle(0, 0, 40, 40) brush=$FFFFFF pen=$808080/1\n"
         "MoveTo(5, 5) brush=$FFFFFF pen=$000000/1\n"
         "LineTo(5, 35) brush=$FFFFFF pen=$000000/1\n"
         "LineTo(35, 35) brush=$FFFFFF pen=$000000/1\n"
         "LineTo(35, 5) brush=$FFFFFF pen=$000000/1\n"
         "LineTo(5, 5) brush=$FFFFFF pen=$000000/1\n"},
        {"dots in the pen colour, one per step",
         Square,
         dots,
         {40, 20},
         "Rectangle(0, 0, 40, 20) brush=$FFFFFF pen=$808080/1\n"
         "FillRect(3, 17, 4, 18) brush=$0000FF pen=$0000FF/1\n"
         "FillRect(37, 17, 38, 18) brush=$0000FF pen=$0000FF/1\n"
         "FillRect(37, 3, 38, 4) brush=$0000FF pen=$0000FF/1\n"
         "FillRect(3, 3, 4, 4) brush=$0000FF pen=$0000FF/1\n"},
        {"a wide clearance stays within the picture",
         {64},
         wide,
         {16, 16},
         "Rectangle(0, 0, 16, 16) brush=$FFFFFF pen=$808080/1\n"
         "MoveTo(4, 4) brush=$FFFFFF pen=$000000/1\n"
         "LineTo(12, 4) brush=$FFFFFF pen=$000000/1\n"},
        {"an empty gene: the border and the start point", {}, {}, {8, 8},
         "Rectangle(0, 0, 8, 8) brush=$FFFFFF pen=$808080/1\n"
         "MoveTo(1, 1) brush=$FFFFFF pen=$000000/1\n"},
        {"an empty picture: nothing", Square, {}, {0, 10}, ""},
    };
    for (const auto& c : cases) {
        const auto gene = GeneOf(c.bytes);
        // A fresh canvas for each case, so the dump holds no calls from the case before.
        TRecordingCanvas canvas;
        // Seeding comes before the snapshot and painting after it, so a draw while painting shows
        // as a changed state.
        RandSeed(7);
        const TRandomState before = GetRandomState();
        PaintGeneFigure(canvas, *gene, c.look, c.size);
        EXPECT_EQ(c.expected, canvas.Dump()) << c.name;
        EXPECT_EQ(before, GetRandomState()) << c.name << ": no random draw";
    }
}

}  // namespace
