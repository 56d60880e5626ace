/*
 * Tests two canvases, one that keeps its calls as data and one that keeps pixels, along with the
 * state they share and the colour palette. Rules common to canvases, such as restoring state or
 * shrinking a framed rectangle, are checked on the recording canvas, where the number of calls
 * also shows what must not be recorded. For the raster, DrawOnRaster paints on a new surface and
 * Picture turns the pixels into characters. The same DrawOnRaster is handed to the CanvasContract
 * suite and used by the raster's own tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "Rtl/Exceptions.h"
#include "Ui/RasterCanvas.h"
#include "Ui/RecordingCanvas.h"
#include "tests/CanvasContract.h"

// Setting a pen, brush or font records nothing by itself. Each drawing call, MoveTo included,
// takes a copy of the state at that moment, so the rectangle keeps its gray 4-pixel pen after the
// pen has become black and 1 pixel wide.
TEST(RecordingCanvas, RecordsEveryCallWithTheStateInForce) {
    TRecordingCanvas canvas;
    canvas.Brush().Color = clWhite;
    canvas.Pen().Color = clGray;
    canvas.Pen().Width = 4;
    canvas.Rectangle(1, 1, 80, 80);
    canvas.Pen().Color = clBlack;
    canvas.Pen().Width = 1;
    canvas.MoveTo(3, 4);
    canvas.LineTo(5, 6);
    canvas.Ellipse(0, 0, 4, 4);
    canvas.Brush().Style = TBrushStyle::bsClear;
    canvas.Font().Color = clRed;
    canvas.TextOut(2, 3, "Hi");

    const std::vector<TCanvasCall> expected = {
        {TCanvasOp::Rectangle, {1, 1, 80, 80}, "", clWhite, TBrushStyle::bsSolid, clGray, 4, clWindowText, {}},
        {TCanvasOp::MoveTo, {3, 4}, "", clWhite, TBrushStyle::bsSolid, clBlack, 1, clWindowText, {}},
        {TCanvasOp::LineTo, {5, 6}, "", clWhite, TBrushStyle::bsSolid, clBlack, 1, clWindowText, {}},
        {TCanvasOp::Ellipse, {0, 0, 4, 4}, "", clWhite, TBrushStyle::bsSolid, clBlack, 1, clWindowText, {}},
        {TCanvasOp::TextOut, {2, 3}, "Hi", clWhite, TBrushStyle::bsClear, clBlack, 1, clRed, {}},
    };
    EXPECT_EQ(expected, canvas.Calls()) << canvas.Dump();
    // Only MoveTo and LineTo have moved the pen; the ellipse and the text drawn afterwards leave
    // it at the line's end.
    EXPECT_EQ((TPoint{5, 6}), canvas.PenPos());
}

TEST(RecordingCanvas, PrintsOneReadableLinePerCall) {
    TRecordingCanvas canvas;
    canvas.Pen().Color = clGray;
    canvas.Pen().Width = 4;
    canvas.Rectangle(1, 1, 80, 80);
    // Moving the origin gives no line of its own. It shows as a suffix on the calls that follow,
    // whose coordinates are printed as passed, not shifted.
    canvas.MoveOrigin(2, 84);
    canvas.Brush().Style = TBrushStyle::bsClear;
    canvas.TextOut(0, 0, "a\"b");
    TRect rect{0, 0, 10, 10};
    // The line shows the rectangle as it was passed in, before Frame3D shrinks it.
    canvas.Frame3D(rect, clBtnHighlight, clBtnShadow, 2);

    EXPECT_EQ("Rectangle(1, 1, 80, 80) brush=$FFFFFF pen=$808080/4\n"
              "TextOut(0, 0, \"a\"b\") brush=clear pen=$808080/4 font=$FF000008 origin=2,84\n"
              "Frame3D(0, 0, 10, 10, $FF000014, $FF000010, 2) brush=clear pen=$808080/4 origin=2,84\n",
              canvas.Dump());
}

TEST(Canvas, Frame3DShrinksTheRectangleByItsWidth) {
    TRecordingCanvas canvas;
    TRect rect{0, 0, 20, 10};
    canvas.Frame3D(rect, clWhite, clBlack, 3);
    // Three pixels come off every side: 0..20 becomes 3..17 and 0..10 becomes 3..7.
    EXPECT_EQ((TRect{3, 3, 17, 7}), rect);
    canvas.Frame3D(rect, clWhite, clBlack, 0);  // nothing to draw
    EXPECT_EQ((TRect{3, 3, 17, 7}), rect);
    EXPECT_EQ(1u, canvas.Calls().size());
}

TEST(Canvas, StateSaverRestoresPenBrushFontOriginClipAndPenPosition) {
    TRecordingCanvas canvas;
    canvas.MoveTo(1, 1);
    {
        // The state is taken when this object is made and put back when it goes out of scope, so
        // it needs a name and the inner block: the checks after the closing brace see the restored
        // canvas.
        const TCanvasState saved(canvas);
        canvas.Pen() = TPen{clRed, 7, TPenStyle::psDot};
        canvas.Brush().Color = clBlue;
        canvas.Font().Size = 20;
        canvas.MoveOrigin(10, 20);
        canvas.IntersectClipRect({0, 0, 5, 5});
        // Clip rectangles are passed relative to the origin but kept in surface coordinates: {0,
        // 0, 5, 5} moved by (10, 20).
        EXPECT_EQ((TRect{10, 20, 15, 25}), canvas.DeviceClip());
        // Moved by the origin this is {12, 17, 19, 24}; its overlap with {10, 20, 15, 25} is {12,
        // 20, 15, 24}. A clip can only get smaller until the state is restored.
        canvas.IntersectClipRect({2, -3, 9, 4});  // narrows further
        EXPECT_EQ((TRect{12, 20, 15, 24}), canvas.DeviceClip());
        canvas.LineTo(9, 9);
    }
    EXPECT_EQ(TPen{}, canvas.Pen());
    EXPECT_EQ(TBrush{}, canvas.Brush());
    EXPECT_EQ(TFont{}, canvas.Font());
    EXPECT_EQ(TPoint{}, canvas.Origin());
    // No clip at all is an empty optional, which differs from a clip with no pixels in it.
    EXPECT_FALSE(canvas.DeviceClip().has_value());
    EXPECT_EQ((TPoint{1, 1}), canvas.PenPos());
    // The two calls are the MoveTo and the LineTo; the pen position goes back without a recorded
    // MoveTo.
    EXPECT_EQ(2u, canvas.Calls().size()) << "restoring records nothing";
}

// Each call carries the options in force; the line shows those that differ from the defaults.
TEST(RecordingCanvas, RecordsTheOptionsInForceWithEachCall) {
    const struct {
        TCanvasOptions Options;
        const char* Line = nullptr;
    } cases[] = {
        {{}, "LineTo(5, 6) brush=$FFFFFF pen=$000000/1"},
        {{true, 1.0}, "LineTo(5, 6) brush=$FFFFFF pen=$000000/1 antialiased"},
        {{false, 2.5}, "LineTo(5, 6) brush=$FFFFFF pen=$000000/1 pen*2.5"},
        {{true, 0.75}, "LineTo(5, 6) brush=$FFFFFF pen=$000000/1 antialiased pen*0.75"},
    };
    for (const auto& c : cases) {
        TRecordingCanvas canvas;
        canvas.SetOptions(c.Options);
        canvas.LineTo(5, 6);
        // Guards the index below: without a recorded call, Calls()[0] would read past the end.
        ASSERT_EQ(1u, canvas.Calls().size());
        EXPECT_EQ(c.Options, canvas.Calls()[0].Options) << c.Line;
        EXPECT_EQ(c.Line, canvas.Calls()[0].ToString());
    }
}

TEST(Canvas, OptionsAreRestoredWithTheStateAndAPenScaleMustBeAboveZero) {
    TRecordingCanvas canvas;
    {
        const TCanvasState saved(canvas);
        canvas.SetOptions({true, 3.0});
        EXPECT_EQ((TCanvasOptions{true, 3.0}), canvas.Options());
    }
    EXPECT_EQ(TCanvasOptions{}, canvas.Options());
    // NaN fails every comparison, so a test for "scale <= 0" would let it through, and infinity is
    // above zero yet refused too. A refused call must change nothing, not even the antialiasing
    // flag passed with the bad scale.
    for (const double scale : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(canvas.SetOptions({true, scale}), ERangeError) << scale;
        EXPECT_EQ(TCanvasOptions{}, canvas.Options()) << scale;
    }
}

TEST(RecordingCanvas, MeasuresTextByCharactersNotBytes) {
    TRecordingCanvas canvas;
    // The ö takes two bytes in UTF-8, so the string has 4 bytes but 3 characters.
    EXPECT_EQ((TSize{3 * TRecordingCanvas::CharWidth, TRecordingCanvas::CharHeight}), canvas.TextExtent("Wör"));
    EXPECT_EQ(0, canvas.TextWidth(""));
}

TEST(Colors, SystemColoursResolveThroughThePalette) {
    EXPECT_EQ(clYellow, ColorToRGB(clYellow));
    EXPECT_EQ(0xFFFFFF, ColorToRGB(clWindow));
    EXPECT_EQ(0xF0F0F0, ColorToRGB(clBtnFace));
    EXPECT_TRUE(IsSystemColor(clBtnFace));
    EXPECT_FALSE(IsSystemColor(clWhite));
    // This is $FF00000F read as a signed 32-bit number: the top byte marks a system colour and the
    // low byte holds its index, 15.
    EXPECT_EQ(-16777201, clBtnFace);
    EXPECT_THROW(ColorToRGB(SystemColor(200)), ERangeError);
}

namespace {

// Reads the surface back row by row from the top. A colour outside the three known ones becomes
// '?', so it cannot pass for paper.
TPicture Picture(const TRasterCanvas& aCanvas) {
    TPicture rows;
    for (int y = 0; y < aCanvas.Size().Height; ++y) {
        std::string row;
        for (int x = 0; x < aCanvas.Size().Width; ++x) {
            const TColor pixel = aCanvas.Pixel(x, y);
            row += pixel == PaperColour ? '.' : pixel == PenColour ? 'P' : pixel == BrushColour ? 'B' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// Sets the contract's colours before the drawing runs, so a drawing may still override them. The
// canvas lives only for this call; the picture is a separate copy.
TPicture DrawOnRaster(int aWidth, int aHeight, const std::function<void(TCanvas&)>& aDrawing) {
    TRasterCanvas canvas({aWidth, aHeight}, PaperColour);
    canvas.Pen().Color = PenColour;
    canvas.Brush().Color = BrushColour;
    aDrawing(canvas);
    return Picture(canvas);
}

}  // namespace

// Runs the CanvasContract tests on the raster. Another canvas joins with its own instantiation and
// a Draw function that keeps the same promises.
INSTANTIATE_TEST_SUITE_P(Raster, CanvasContract, ::testing::Values(TCanvasUnderTest{"RasterCanvas", DrawOnRaster}));

TEST(RasterCanvas, ColoursAreStoredPlainSystemColoursFromTheClassicPalette) {
    const struct {
        TColor Colour = 0;
        TColor Stored = 0;
    } cases[] = {{0x00FF8040, 0x00FF8040}, {clBtnFace, 0xF0F0F0}, {clWindowText, 0x000000}, {clHighlight, 0xFF9933}};
    for (const auto& c : cases) {
        TRasterCanvas canvas({1, 1});
        canvas.Brush().Color = c.Colour;
        canvas.FillRect({0, 0, 1, 1});
        EXPECT_EQ(c.Stored, canvas.Pixel(0, 0)) << std::hex << c.Colour;
    }
    TRasterCanvas canvas({1, 1});
    // An unknown system colour can be assigned without an error; it is looked up, and refused,
    // only when something is drawn with it.
    canvas.Brush().Color = SystemColor(99);
    EXPECT_THROW(canvas.FillRect({0, 0, 1, 1}), ERangeError);
    EXPECT_THROW(canvas.Pixel(1, 0), ERangeError);
    EXPECT_THROW(canvas.Pixel(0, -1), ERangeError);
    // One negative side makes the whole surface empty, so the 5 is not kept either.
    EXPECT_EQ((TSize{0, 0}), TRasterCanvas({-3, 5}).Size());
}

// Text fills its box (a fixed cell per character) with the brush and marks each character
// other than a space with a block in the font's colour, the cell less a pixel on every side.
TEST(RasterCanvas, TextIsABlockPerCharacterInItsBox) {
    constexpr int W = TRecordingCanvas::CharWidth;
    constexpr int H = TRecordingCanvas::CharHeight;
    // The surface is one pixel larger than the text box on each side, so paint that spills over
    // the box shows against the paper.
    const TPicture picture = DrawOnRaster(3 * W + 2, H + 2, [](TCanvas& aCanvas) {
        aCanvas.Font().Color = PenColour;
        EXPECT_EQ((TSize{3 * W, H}), aCanvas.TextExtent("a \xC3\xA9"));
        aCanvas.TextOut(1, 1, "a \xC3\xA9");
    });
    for (int y = 0; y < H + 2; ++y)
        for (int x = 0; x < 3 * W + 2; ++x) {
            // For x = 0 the division gives cell 0 and the remainder is negative, but inBox already
            // rules that column out. Cell 1 is the space, which gets the brush and no block.
            const int cell = (x - 1) / W;
            const int inCellX = (x - 1) % W;
            const bool inBox = x >= 1 && x < 1 + 3 * W && y >= 1 && y < 1 + H;
            const bool inBlock = inBox && cell != 1 && inCellX >= 1 && inCellX < W - 1 && y >= 2 && y < H;
            const char expected = inBlock ? 'P' : inBox ? 'B' : '.';
            ASSERT_EQ(expected, picture[static_cast<size_t>(y)][static_cast<size_t>(x)]) << x << ',' << y;
        }
}

// The raster knows no dash patterns: a dashed or dotted line is solid.
TEST(RasterCanvas, DashesAndDotsDrawSolid) {
    for (const TPenStyle style : {TPenStyle::psDash, TPenStyle::psDot}) {
        const TPicture picture = DrawOnRaster(12, 3, [style](TCanvas& aCanvas) {
            aCanvas.Pen().Style = style;
            aCanvas.MoveTo(0, 1);
            // The end point is left out, so a line to 12 covers columns 0 to 11, the full row; a
            // dash pattern would leave paper in it.
            aCanvas.LineTo(12, 1);
        });
        EXPECT_EQ((TPicture{"............", "PPPPPPPPPPPP", "............"}), picture) << static_cast<int>(style);
    }
}

// Shapes at the ends of int, far off the raster, draw nothing (and nothing overflows).
TEST(RasterCanvas, ShapesAtTheEndsOfIntDrawNothing) {
    // Far + 4 is exactly the largest int, so the arguments themselves fit. Sums such as Left +
    // Right do not, so the canvas has to work them out in a wider type.
    constexpr int Far = std::numeric_limits<int>::max() - 4;
    constexpr int Near = std::numeric_limits<int>::min();
    const TPicture picture = DrawOnRaster(8, 6, [](TCanvas& aCanvas) {
        aCanvas.Ellipse(Far, 1, Far + 4, 5);
        aCanvas.Ellipse(Near, Near, Near + 4, Near + 4);
        aCanvas.Rectangle(Far, Far, Far + 4, Far + 4);
        aCanvas.MoveTo(Near, 2);
        aCanvas.LineTo(Near + 3, 2);
        aCanvas.MoveTo(Far, Far);
        aCanvas.LineTo(Far - 3, Far);
    });
    EXPECT_EQ(TPicture(6, std::string(8, '.')), picture);
}
