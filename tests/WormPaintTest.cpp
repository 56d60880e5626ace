/*
 * Paints worms onto a recording canvas and compares the recorded calls with expected text or
 * fields. WormWithGene gives a worm a known gene, a case's setup adjusts it, and PaintDump paints
 * it once and returns the dump, so a change in order, coordinates, brush or pen shows up as a text
 * difference. The later tests read the recorded calls directly, for border colours and for a
 * random gene whose points cannot be written down in advance.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Ui/RecordingCanvas.h"
#include "Worms/Worm.h"

namespace {

// A worm whose gene is exactly aBytes.
std::unique_ptr<TWorm> WormWithGene(const std::vector<uint8_t>& aBytes) {
    auto worm = CreateUnowned<TWorm>();
    TGene gene;
    // The size is set before the bytes, so that every index written lies inside the gene.
    gene.SetSize(static_cast<int32_t>(aBytes.size()));
    for (size_t i = 0; i < aBytes.size(); ++i) gene.SetData(static_cast<int32_t>(i), aBytes[i]);
    worm->CopyFrom(&gene);
    return worm;
}

std::string PaintDump(TWorm& aWorm) {
    // A fresh canvas for each paint keeps an earlier paint's calls out of the dump.
    TRecordingCanvas canvas;
    aWorm.PaintTo(canvas);
    return canvas.Dump();
}

// Must stay above PaintCases, which builds its expected strings from it: the constants of one
// source file are initialised in the order they are written.
const std::string DefaultFrame = "Rectangle(1, 1, 80, 80) brush=$FFFFFF pen=$808080/4\n";

// Setup runs after the gene is in place and may be empty. Expected is the whole dump, so a case
// also fails on an extra call.
struct PaintCase {
    const char* Name;
    std::vector<uint8_t> Bytes;
    std::function<void(TWorm&)> Setup;
    std::string Expected;
};

// The square gene 0, 64, 128, 192 walks down, right, up and left back to the origin.
const std::vector<uint8_t> Square = {0, 64, 128, 192};

// In the default 80 x 80 worm a clearance of 10 leaves 10 to 70 for the figure. A gene of n bytes
// gives points 0 to n; lines join them in order, while circles of radius 2 mark only points 1 to n
// - 1. For {0, 64} point 1 is (10, 70), so the circle's box is (8, 68, 12, 72).
const PaintCase PaintCases[] = {
    {"circles, size 0: only background and border", {}, [](TWorm& w) { w.SetDrawLines(false); }, DefaultFrame},
    {"circles, size 1: no circle", {0}, [](TWorm& w) { w.SetDrawLines(false); }, DefaultFrame},
    {"circles, size 2: one circle at point 1",
     {0, 64},
     [](TWorm& w) { w.SetDrawLines(false); },
     DefaultFrame + "Ellipse(8, 68, 12, 72) brush=$FFFFFF pen=$000000/1\n"},
    {"circles, square: points 1 to 3, not the ends",
     Square,
     [](TWorm& w) { w.SetDrawLines(false); },
     DefaultFrame + "Ellipse(8, 68, 12, 72) brush=$FFFFFF pen=$000000/1\n"
                    "Ellipse(68, 68, 72, 72) brush=$FFFFFF pen=$000000/1\n"
                    "Ellipse(68, 8, 72, 12) brush=$FFFFFF pen=$000000/1\n"},
    {"lines, size 0: a MoveTo and no line", {}, nullptr, DefaultFrame + "MoveTo(10, 10) brush=$FFFFFF pen=$000000/1\n"},
    {"lines, square: a closed polyline through all points",
     Square,
     nullptr,
     DefaultFrame + "MoveTo(10, 10) brush=$FFFFFF pen=$000000/1\n"
                    "LineTo(10, 70) brush=$FFFFFF pen=$000000/1\n"
                    "LineTo(70, 70) brush=$FFFFFF pen=$000000/1\n"
                    "LineTo(70, 10) brush=$FFFFFF pen=$000000/1\n"
                    "LineTo(10, 10) brush=$FFFFFF pen=$000000/1\n"},
    {"lines, 81 high: the middle y 40.5 rounds to even",
     {0, 0},
     [](TWorm& w) { w.SetHeight(81); },
     "Rectangle(1, 1, 80, 81) brush=$FFFFFF pen=$808080/4\n"
     "MoveTo(10, 10) brush=$FFFFFF pen=$000000/1\n"
     "LineTo(10, 40) brush=$FFFFFF pen=$000000/1\n"
     "LineTo(10, 71) brush=$FFFFFF pen=$000000/1\n"},
    {"lines, 83 high: the middle y 41.5 rounds to even",
     {0, 0},
     [](TWorm& w) { w.SetHeight(83); },
     "Rectangle(1, 1, 80, 83) brush=$FFFFFF pen=$808080/4\n"
     "MoveTo(10, 10) brush=$FFFFFF pen=$000000/1\n"
     "LineTo(10, 42) brush=$FFFFFF pen=$000000/1\n"
     "LineTo(10, 73) brush=$FFFFFF pen=$000000/1\n"},
    {"lines, clearance 0 in 40 x 20: the control's own size and margin",
     {64},
     [](TWorm& w) {
         // Without a margin the figure fills the width, from x 0 to 40. The single step to the
         // right has no height, so both points stay at y 0.
         w.SetClearance(0);
         w.SetBounds(0, 0, 40, 20);
     },
     "Rectangle(1, 1, 40, 20) brush=$FFFFFF pen=$808080/4\n"
     "MoveTo(0, 0) brush=$FFFFFF pen=$000000/1\n"
     "LineTo(40, 0) brush=$FFFFFF pen=$000000/1\n"},
    {"circles in the worm's own colours",
     {0, 64},
     [](TWorm& w) {
         w.SetDrawLines(false);
         w.SetBackColor(clBlack);
         w.SetPenColor(clSilver);
         // The dump writes colours as blue, green, red, so clTeal appears as $808000.
         w.SetBorderColorNormal(clTeal);
     },
     "Rectangle(1, 1, 80, 80) brush=$000000 pen=$808000/4\n"
     "Ellipse(8, 68, 12, 72) brush=$000000 pen=$C0C0C0/1\n"},
    {"lines, negative size: like size 0",
     {},
     [](TWorm& w) { w.SetSize(-5); },
     DefaultFrame + "MoveTo(10, 10) brush=$FFFFFF pen=$000000/1\n"},
    {"circles, negative size: only background and border",
     {},
     [](TWorm& w) {
         w.SetSize(-5);
         w.SetDrawLines(false);
     },
     DefaultFrame},
};

TEST(WormPaint, DrawsBackgroundBorderAndFigureInOrder) {
    for (const PaintCase& test : PaintCases) {
        SCOPED_TRACE(test.Name);
        auto worm = WormWithGene(test.Bytes);
        // Calling an empty std::function would throw, and two cases pass nullptr.
        if (test.Setup) test.Setup(*worm);
        EXPECT_EQ(test.Expected, PaintDump(*worm));
    }
}

TEST(WormPaint, BorderColourFollowsTheMarks) {
    struct MarkCase {
        bool Audible;
        bool Frozen;
        TColor Border;
    };
    const MarkCase cases[] = {
        {false, false, clGray},
        {false, true, clBlue},
        {true, false, clYellow},
        {true, true, clLime},
    };
    for (const MarkCase& test : cases) {
        SCOPED_TRACE(testing::Message() << "audible " << test.Audible << ", frozen " << test.Frozen);
        auto worm = WormWithGene({0, 64, 128});
        worm->SetAudible(test.Audible);
        worm->SetFrozen(test.Frozen);
        TRecordingCanvas canvas;
        worm->PaintTo(canvas);
        // front() needs at least one call, so an empty list ends the test here.
        ASSERT_FALSE(canvas.Calls().empty());
        const TCanvasCall& frame = canvas.Calls().front();
        EXPECT_EQ(TCanvasOp::Rectangle, frame.Op);
        EXPECT_EQ(test.Border, frame.PenColor);
        EXPECT_EQ(4, frame.PenWidth);
        // The figure must not inherit the border's pen: whatever the marks, the calls after the
        // frame are black.
        for (size_t i = 1; i < canvas.Calls().size(); ++i) EXPECT_EQ(clBlack, canvas.Calls()[i].PenColor) << canvas.Dump();
    }
}

TEST(WormPaint, TransparentDrawsExactlyLikeOpaque) {
    for (const bool drawLines : {true, false}) {
        SCOPED_TRACE(drawLines ? "lines" : "circles");
        // Both paints use the same worm, since a second new worm would carry a different random
        // gene.
        auto worm = CreateUnowned<TWorm>();
        worm->SetDrawLines(drawLines);
        const std::string opaque = PaintDump(*worm);
        worm->SetTransparent(true);
        EXPECT_EQ(opaque, PaintDump(*worm));
    }
}

// A new worm: a polyline through all 121 points of its random gene, black on white in gray.
TEST(WormPaint, NewWormDrawsItsWholeRandomGeneAsAPolyline) {
    auto worm = CreateUnowned<TWorm>();
    TRecordingCanvas canvas;
    worm->PaintTo(canvas);
    const auto& calls = canvas.Calls();
    // One frame, one MoveTo and 120 LineTo calls for the default gene of 120 bytes. The assertion
    // also guards the fixed indexes used below.
    ASSERT_EQ(1u + 1u + 120u, calls.size()) << canvas.Dump();
    EXPECT_EQ(DefaultFrame, calls[0].ToString() + "\n");
    EXPECT_EQ(TCanvasOp::MoveTo, calls[1].Op);
    for (size_t i = 2; i < calls.size(); ++i) {
        EXPECT_EQ(TCanvasOp::LineTo, calls[i].Op);
        // The random points are unknown, but scaling keeps them inside the clearance: from 10 to
        // 80 - 10 = 70.
        for (const int coordinate : calls[i].Args) {
            EXPECT_GE(coordinate, 10);
            EXPECT_LE(coordinate, 70);
        }
    }
}

}  // namespace
