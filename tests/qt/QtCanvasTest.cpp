/*
 * Tests the canvas that draws through a QPainter by drawing into small images and comparing their
 * pixels. Draw runs a drawing on a fresh surface, and Picture turns the resulting image into rows
 * of characters that can be compared with a written or computed picture. The same pair serves the
 * shared canvas contract and many of the tests of options, smooth shapes, colours, text, ellipses
 * and clips. Other tests compare whole images: deferred fills against immediate ones, and a real
 * widget's backing store before and after a partial repaint.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <limits>
#include <string>
#include <vector>

#include "Rtl/Exceptions.h"
#include "Ui/qt/QtCanvas.h"
#include "Ui/qt/QtConversions.h"
#include "tests/CanvasContract.h"

namespace {

// The contract's colours as Qt's (plain colours: no palette is consulted).
const QColor Paper = ToQColor(PaperColour, QPalette());
// Converted once here so that Picture can compare pixels with the very colours that Draw hands to
// the canvas.
const QColor PenQColour = ToQColor(PenColour, QPalette());
const QColor BrushQColour = ToQColor(BrushColour, QPalette());

// How a test image is drawn on: its format, a translation of the painter, whether the canvas
// defers its fills, and the image's device pixel ratio (as a high-density screen's).
struct TSurface {
    QImage::Format Format = QImage::Format_RGB32;
    // Applied to the painter before the canvas is made, so the canvas's point (x, y) lands on the
    // image at (x, y) plus this shift.
    QPoint Shift;
    bool FillsDeferred = false;
    // Multiplies the image's size in device pixels, while drawings keep their coordinates: at 2, a
    // surface of 8 x 5 is an image of 16 x 10.
    int Ratio = 1;
};

// Draws on a fresh canvas over a width x height image (times the ratio in device pixels) filled
// with Paper, the pen in PenColour and the brush in BrushColour.
QImage Draw(int aWidth, int aHeight, const std::function<void(TCanvas&)>& aDrawing, const TSurface& aSurface = {}) {
    QImage image(aWidth * aSurface.Ratio, aHeight * aSurface.Ratio, aSurface.Format);
    // Set before the painter opens, so that the painter scales its coordinates by the ratio.
    image.setDevicePixelRatio(aSurface.Ratio);
    image.fill(Paper);
    {
        // The canvas is declared after the painter and so is destroyed first, while the painter
        // can still take what was held back. The block must close before the image is returned, or
        // deferred drawing would be absent from it.
        QPainter painter(&image);
        painter.translate(aSurface.Shift);
        // What the canvas holds back is drawn when it ends.
        TQtCanvas canvas(painter, QApplication::palette());
        canvas.SetFillsDeferred(aSurface.FillsDeferred);
        canvas.Pen().Color = PenColour;
        canvas.Brush().Color = BrushColour;
        aDrawing(canvas);
    }
    return image;
}

// The image as rows of characters: '.' paper, 'P' pen, 'B' brush, '?' anything else.
std::vector<std::string> Picture(const QImage& anImage) {
    // Reads device pixels, so at a ratio of 2 one pixel of the drawing gives two characters in
    // each of two rows. Colours are compared exactly: a pixel blended only slightly already shows
    // as '?'.
    std::vector<std::string> rows;
    for (int y = 0; y < anImage.height(); ++y) {
        std::string row;
        for (int x = 0; x < anImage.width(); ++x) {
            const QColor pixel = anImage.pixelColor(x, y);
            row += pixel == Paper ? '.' : pixel == PenQColour ? 'P' : pixel == BrushQColour ? 'B' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

// Runs the shared contract's tests on this canvas with the default surface: a 32-bit image, no
// shift, immediate fills and a ratio of 1.
INSTANTIATE_TEST_SUITE_P(QtCanvas, CanvasContract,
                         ::testing::Values(TCanvasUnderTest{"QtCanvas", [](int aWidth, int aHeight, const std::function<void(TCanvas&)>& aDrawing) {
                                                                return Picture(Draw(aWidth, aHeight, aDrawing));
                                                            }}));

namespace {

// A plain colour holds blue in its high byte and red in its low one: 0x00FF8040 is blue FF, green
// 80, red 40, which is QColor(0x40, 0x80, 0xFF). System colours are expected from the same
// application palette that Draw gives the canvas.
TEST(QtCanvasTest, PlainColoursAreBlueGreenRedAndSystemColoursComeFromThePalette) {
    const QPalette palette = QApplication::palette();
    const struct {
        TColor Colour = 0;
        QColor Expected;
    } cases[] = {
        {0x00FF8040, QColor(0x40, 0x80, 0xFF)},
        {clRed, QColor(0xFF, 0, 0)},
        {clSilver, QColor(0xC0, 0xC0, 0xC0)},
        {clBtnFace, palette.color(QPalette::Button)},
        {clWindow, palette.color(QPalette::Base)},
        {clWindowText, palette.color(QPalette::Text)},
        {clHighlight, palette.color(QPalette::Highlight)},
        {clBtnShadow, palette.color(QPalette::Dark)},
        {clBtnHighlight, palette.color(QPalette::Light)},
    };
    for (const auto& c : cases) {
        const QImage image = Draw(1, 1, [&](TCanvas& canvas) {
            canvas.Brush().Color = c.Colour;
            canvas.FillRect({0, 0, 1, 1});
        });
        EXPECT_EQ(image.pixel(0, 0), c.Expected.rgb()) << std::hex << c.Colour;
    }
}

// A line from (1, 2) to (6, 2).
void ShortLine(TCanvas& aCanvas) {
    // By the pixel rules the end point is left out: a 1-pixel pen paints x from 1 to 5, which
    // reads \".PPPPP..\". The smooth line includes x = 6 as well.
    aCanvas.MoveTo(1, 2);
    aCanvas.LineTo(6, 2);
}

// The canvas options: the pen scale in the pixel rules and in smooth shapes, at 1 and at 2
// device pixels per pixel ('?' marks a pixel that the edge of a smooth shape blends).
TEST(QtCanvasTest, CanvasOptionsDrawThePixelsOfTheirRules) {
    const std::string paper8(8, '.');
    const std::string paper16(16, '.');
    const struct {
        const char* Name;
        TCanvasOptions Options;
        int Ratio;
        std::function<void(TCanvas&)> Drawing;
        // One string for each row of device pixels; the image's size is derived from it, so the
        // rows must be equally long.
        std::vector<std::string> Expected;
    } cases[] = {
        {"aliased, pen*2: the line rule with a 2-pixel pen", {false, 2.0}, 1, ShortLine,
         {paper8, "PPPPPP..", "PPPPPP..", paper8, paper8}},
        {"aliased, pen*1.4: rounded to a 1-pixel pen", {false, 1.4}, 1, ShortLine,
         {paper8, paper8, ".PPPPP..", paper8, paper8}},
        {"aliased at ratio 2: the line rule in blocks of 2 x 2 device pixels", {}, 2, ShortLine,
         {paper16, paper16, paper16, paper16, "..PPPPPPPPPP....", "..PPPPPPPPPP....", paper16, paper16, paper16,
          paper16}},
        {"antialiased, one device pixel wide: Qt's thin line, its end pixels whole", {true, 1.0}, 1, ShortLine,
         {paper8, paper8, ".PPPPPP.", paper8, paper8}},
        {"antialiased at ratio 2: the same line in device pixels", {true, 1.0}, 2, ShortLine,
         {paper16, paper16, paper16, paper16, "..?PPPPPPPPPP?..", "..?PPPPPPPPPP?..", paper16, paper16, paper16,
          paper16}},
        {"antialiased, pen*2: two pixels wide about the pixel centres", {true, 2.0}, 1, ShortLine,
         {paper8, "????????", "?PPPPPP?", "????????", paper8}},
        {"antialiased rectangle, pen*1.5: a frame one and a half pixels wide over the brush", {true, 1.5}, 1,
         [](TCanvas& c) { c.Rectangle(0, 0, 6, 6); },
         {"PPPPPP", "P????P", "P?BB?P", "P?BB?P", "P????P", "PPPPPP"}},
        {"antialiased rectangle, pen*2: whole pixels as in the rule", {true, 2.0}, 1,
         [](TCanvas& c) { c.Rectangle(0, 0, 6, 6); },
         {"PPPPPP", "PPPPPP", "PPBBPP", "PPBBPP", "PPPPPP", "PPPPPP"}},
        {"antialiased: a fill after a line lies over it", {true, 1.0}, 1,
         [](TCanvas& c) {
             // The fill covers columns 3 and 4, so the line under it keeps just columns 1, 2, 5
             // and 6. Drawn in the wrong order, the middle row would show the pen unbroken.
             ShortLine(c);
             c.FillRect({3, 0, 5, 5});
         },
         {"...BB...", "...BB...", ".PPBBPP.", "...BB...", "...BB..."}},
        {"antialiased: a line keeps the clip it was drawn under", {true, 1.0}, 1,
         [](TCanvas& c) {
             // The clip ends before x = 4, so columns 1 to 3 remain of the line. It is lifted
             // while the canvas is still alive: a line held back until later and drawn without its
             // own clip would reach column 6.
             c.IntersectClipRect({0, 0, 4, 5});
             ShortLine(c);
             c.SetDeviceClip(std::nullopt);
         },
         {paper8, paper8, ".PPP....", paper8, paper8}},
        {"antialiased, then aliased: the line before is drawn smooth", {true, 2.0}, 1,
         [](TCanvas& c) {
             // The smooth pen, 2 wide about the centre of row 1, spans y from 0.5 to 2.5: row 1 is
             // covered whole and rows 0 and 2 by half, hence their '?'. The options then change
             // before the second line, which must not alter the first.
             c.MoveTo(1, 1);
             c.LineTo(6, 1);
             c.SetOptions({});
             c.MoveTo(1, 4);
             c.LineTo(6, 4);
         },
         {"????????", "?PPPPPP?", "????????", paper8, ".PPPPP.."}},
    };
    for (const auto& c : cases) {
        // Divides the expected picture by the ratio to get the drawing's size: 16 characters by 10
        // rows at a ratio of 2 make a surface of 8 x 5.
        const QImage image = Draw(
            static_cast<int>(c.Expected[0].size()) / c.Ratio, static_cast<int>(c.Expected.size()) / c.Ratio,
            [&c](TCanvas& aCanvas) {
                aCanvas.SetOptions(c.Options);
                c.Drawing(aCanvas);
            },
            {QImage::Format_RGB32, {}, false, c.Ratio});
        EXPECT_EQ(Picture(image), c.Expected) << c.Name;
    }
}

// The blocks of 2 x 2 device pixels, at even coordinates, whose pixels are not all alike: none
// where a picture was drawn in whole pixels and shown twice as large.
int MixedBlocks(const QImage& anImage) {
    int mixed = 0;
    // The bound y + 1 keeps the block's second row inside the image; a last odd row or column is
    // not looked at.
    for (int y = 0; y + 1 < anImage.height(); y += 2)
        for (int x = 0; x + 1 < anImage.width(); x += 2) {
            const QRgb p = anImage.pixel(x, y);
            // The comparison adds 1 for a block in which at least one of the other three pixels
            // differs from the top left one.
            mixed += anImage.pixel(x + 1, y) != p || anImage.pixel(x, y + 1) != p || anImage.pixel(x + 1, y + 1) != p;
        }
    return mixed;
}

// Smooth shapes on a surface of 2 device pixels per pixel are drawn in device pixels: their
// edges blend within blocks of 2 x 2, where the pixel rules draw whole blocks. An ellipse and a
// rectangle come out as the same shape twice as large on a surface of 1.
TEST(QtCanvasTest, SmoothShapesAtRatio2AreDrawnInDevicePixels) {
    const struct {
        const char* Name;
        // The second argument scales the coordinates: 1 for the surface under test, 2 for the
        // doubled shape it is compared with.
        std::function<void(TCanvas&, int)> Drawing;
        // Where this is false, the shape is checked for blending within blocks but not against a
        // doubled drawing.
        bool SameAsDoubled;
    } cases[] = {
        {"a polyline",
         [](TCanvas& c, int k) {
             c.MoveTo(2 * k, 3 * k);
             c.LineTo(17 * k, 9 * k);
             c.LineTo(5 * k, 14 * k);
             c.LineTo(19 * k, 18 * k);
         },
         false},
        {"an ellipse", [](TCanvas& c, int k) { c.Ellipse(3 * k, 2 * k, 17 * k, 13 * k); }, true},
        {"a rectangle with a frame of 1.5 device pixels",
         [](TCanvas& c, int k) {
             // Scales the pen relative to the options already set, so both drawings get the same
             // frame: 0.75 pixels at a ratio of 2 and 1.5 pixels at a ratio of 1 are both 1.5
             // device pixels.
             c.SetOptions({c.Options().Antialiased, 0.75 * c.Options().PenScale});
             c.Rectangle(2 * k, 2 * k, 15 * k, 11 * k);
         },
         true},
    };
    for (const auto& c : cases) {
        // Draws the case on 20 x 20 pixels, which at a ratio of 2 is an image of 40 x 40, the size
        // of the doubled drawing below.
        const auto drawAt = [&c](int aRatio, bool aSmooth) {
            return Draw(
                20, 20,
                [&c, aSmooth](TCanvas& aCanvas) {
                    aCanvas.SetOptions({aSmooth, 1.0});
                    c.Drawing(aCanvas, 1);
                },
                {QImage::Format_RGB32, {}, false, aRatio});
        };
        // Makes the next check meaningful: mixed blocks come from smooth drawing and not from the
        // shape itself.
        EXPECT_EQ(MixedBlocks(drawAt(2, false)), 0) << c.Name << ": the pixel rules draw whole blocks";
        const QImage smooth = drawAt(2, true);
        EXPECT_GT(MixedBlocks(smooth), 10) << c.Name;
        if (!c.SameAsDoubled) continue;
        // Coordinates and pen scale are both doubled here, because a ratio of 1 leaves one device
        // pixel to each pixel.
        const QImage large = Draw(40, 40, [&c](TCanvas& aCanvas) {
            aCanvas.SetOptions({true, 2.0});
            c.Drawing(aCanvas, 2);
        });
        int differing = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const QColor p = smooth.pixelColor(x, y);
                const QColor q = large.pixelColor(x, y);
                // The sum over the three channels may reach 6 before a pixel counts as different,
                // which allows for small differences in blending.
                differing += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) > 6;
            }
        EXPECT_EQ(differing, 0) << c.Name;
    }
}

// A smooth circle: the brush in its middle, the paper in the box's corners, symmetric, and its
// outline blended at the edges.
TEST(QtCanvasTest, SmoothEllipsesFillTheMiddleAndBlendTheirEdges) {
    for (const int penWidth : {1, 3}) {
        const std::vector<std::string> picture = Picture(Draw(12, 12, [penWidth](TCanvas& aCanvas) {
            aCanvas.SetOptions({true, 1.0});
            aCanvas.Pen().Width = penWidth;
            aCanvas.Ellipse(0, 0, 12, 12);
        }));
        // Characters 5 and 6 of rows 5 and 6 are the four pixels about the centre of a 12 x 12
        // box.
        EXPECT_EQ(picture[5].substr(5, 2), "BB") << penWidth;
        EXPECT_EQ(picture[6].substr(5, 2), "BB") << penWidth;
        EXPECT_EQ(picture[0][0], '.') << penWidth;
        EXPECT_EQ(picture[11][11], '.') << penWidth;
        // The top row must hold blended pixels, or the outline was drawn by the pixel rules.
        EXPECT_NE(picture[0].find('?'), std::string::npos) << penWidth;
        for (int y = 0; y < 12; ++y) {
            std::string mirrored = picture[y];
            std::reverse(mirrored.begin(), mirrored.end());
            EXPECT_EQ(picture[y], mirrored) << penWidth << ", row " << y;
            // Row y is matched with row 11 - y, so row 0 goes with row 11; together with the
            // mirrored row this checks both axes.
            EXPECT_EQ(picture[y], picture[11 - y]) << penWidth << ", row " << y;
        }
        if (penWidth == 3) {
            // In row 6 the outline takes columns 0 to 2, so the brush must not show there; a pen
            // drawn too thin would let it in.
            EXPECT_EQ(picture[6].substr(0, 3).find('B'), std::string::npos) << "a 3-pixel outline";
        }
    }
}

// The whole drawing is inside the expectation, so the error may come from setting the colour or
// from using it; it passes out through Draw, ending canvas and painter on the way.
TEST(QtCanvasTest, AnUnknownSystemColourIsARangeError) {
    EXPECT_THROW(Draw(1, 1,
                      [](TCanvas& canvas) {
                          canvas.Brush().Color = SystemColor(99);
                          canvas.FillRect({0, 0, 1, 1});
                      }),
                 ERangeError);
}

// The lengths of dashes and gaps are left open: the middle row needs at least one pen pixel and
// one pixel of bare paper, and the rows beside it must stay untouched.
TEST(QtCanvasTest, DashesAndDotsLeaveGapsAlongTheLine) {
    for (const TPenStyle style : {TPenStyle::psDash, TPenStyle::psDot}) {
        const std::vector<std::string> picture = Picture(Draw(24, 3, [&](TCanvas& canvas) {
            canvas.Pen().Style = style;
            canvas.MoveTo(0, 1);
            canvas.LineTo(24, 1);
        }));
        EXPECT_EQ(picture[0], std::string(24, '.'));
        EXPECT_EQ(picture[2], std::string(24, '.'));
        EXPECT_NE(picture[1].find('P'), std::string::npos) << static_cast<int>(style);
        EXPECT_NE(picture[1].find('.'), std::string::npos) << static_cast<int>(style);
    }
}

// The extents are measured on the canvas that draws the text, so they belong to the same font and
// surface; they are captured by reference because the canvas is gone when Draw returns.
TEST(QtCanvasTest, TextIsMeasuredAndDrawnInsideItsExtent) {
    TSize one;
    TSize two;
    const QImage image = Draw(60, 40, [&](TCanvas& canvas) {
        canvas.Font().Color = clBlack;
        canvas.Brush().Color = clWhite;
        one = canvas.TextExtent("W");
        two = canvas.TextExtent("WW");
        canvas.TextOut(5, 5, "W");
    });
    ASSERT_GT(one.Width, 0);
    ASSERT_GT(one.Height, 0);
    EXPECT_EQ(two.Width, 2 * one.Width);
    EXPECT_EQ(two.Height, one.Height);
    // The text's box starts at the point given to TextOut, (5, 5). Outside it no pixel may change;
    // inside it whatever is not the brush's white counts as ink.
    const QRect box(5, 5, one.Width, one.Height);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (!box.contains(x, y)) {
                ASSERT_EQ(pixel, Paper) << x << ',' << y;
            } else if (pixel != QColor(Qt::white)) {
                ++ink;
            }
        }
    }
    EXPECT_GT(ink, 0) << "the glyph was drawn over the brush";
}

TEST(QtCanvasTest, TextWithAClearBrushLeavesTheBackground) {
    TSize extent;
    const QImage image = Draw(40, 30, [&](TCanvas& canvas) {
        canvas.Font().Color = clWhite;
        // With the solid brush that Draw sets up, the text's box would be filled and no paper left
        // in it; one paper pixel is enough to show that it was not.
        canvas.Brush().Style = TBrushStyle::bsClear;
        extent = canvas.TextExtent("i");
        canvas.TextOut(2, 2, "i");
    });
    int paper = 0;
    for (int y = 2; y < 2 + extent.Height; ++y)
        for (int x = 2; x < 2 + extent.Width; ++x) paper += image.pixelColor(x, y) == Paper ? 1 : 0;
    EXPECT_GT(paper, 0);
}

}  // namespace

// Small ellipses, overlapping, cut by the image's edges and by a clip, with every kind of pen
// and brush, show the pixels of the ellipse rule drawn one pixel at a time: written straight
// into 32-bit images (also through a translated painter) and drawn through the painter on an
// image of another format.
TEST(QtCanvasTest, SmallEllipsesShowExactlyTheRulesPixels) {
    struct Circle {
        int L, T, R, B;
    };
    // On the 30 x 22 image, the first circle crosses the top left corner, {28, 20, 33, 25} the
    // bottom right one and {20, -3, 24, 1} the top edge. {12, 4, 13, 16} is a single pixel wide.
    // Several overlap, so the order of drawing shows as well.
    const Circle circles[] = {{-2, -2, 2, 2}, {1, 1, 5, 5},   {3, 2, 7, 6},    {26, 3, 30, 7},   {28, 20, 33, 25},
                              {5, 8, 21, 24}, {8, 10, 13, 13}, {12, 4, 13, 16}, {14, 14, 17, 17}, {20, -3, 24, 1}};
    struct Style {
        const char* Name;
        int PenWidth;
        TPenStyle Pen;
        TBrushStyle Brush;
        bool Clipped;
    };
    const Style styles[] = {{"1-pixel pen, solid brush", 1, TPenStyle::psSolid, TBrushStyle::bsSolid, false},
                            {"2-pixel pen, solid brush, clipped", 2, TPenStyle::psSolid, TBrushStyle::bsSolid, true},
                            {"3-pixel pen, clear brush", 3, TPenStyle::psSolid, TBrushStyle::bsClear, false},
                            {"clear pen, solid brush, clipped", 1, TPenStyle::psClear, TBrushStyle::bsSolid, true}};
    const struct {
        const char* Name = nullptr;
        TSurface Surface;
    } surfaces[] = {{"RGB32, written straight", {QImage::Format_RGB32, {}}},
                    {"premultiplied ARGB32, written straight", {QImage::Format_ARGB32_Premultiplied, {}}},
                    {"RGB32 through a painter moved by (3, -2), written straight", {QImage::Format_RGB32, {3, -2}}},
                    {"RGB888, drawn by the painter", {QImage::Format_RGB888, {}}}};
    constexpr int Width = 30;
    constexpr int Height = 22;
    // In the canvas's coordinates, with the right and bottom edges left out, as the test on cx and
    // cy below applies it.
    const TRect clip{4, 3, 25, 19};
    for (const auto& surface : surfaces) {
        for (const Style& style : styles) {
            const QImage drawn = Draw(
                Width, Height,
                [&](TCanvas& aCanvas) {
                    aCanvas.Pen().Width = style.PenWidth;
                    aCanvas.Pen().Style = style.Pen;
                    aCanvas.Brush().Style = style.Brush;
                    if (style.Clipped) aCanvas.SetDeviceClip(clip);
                    for (const Circle& c : circles) aCanvas.Ellipse(c.L, c.T, c.R, c.B);
                },
                surface.Surface);
            // Built as plain RGB32 for the surfaces of other formats too, since the two are
            // compared as characters and not as images.
            QImage expected(Width, Height, QImage::Format_RGB32);
            expected.fill(Paper);
            const bool stroke = style.Pen != TPenStyle::psClear;
            // The outline lies inside the ellipse and is as wide as the pen. With a clear pen the
            // inset is 0 and the brush fills the ellipse up to its edge.
            const int inset = stroke ? style.PenWidth : 0;
            // With a shift of (3, -2), the image's pixel (0, 0) is the canvas's point (-3, 2), so
            // the shift is subtracted on the way back.
            const QPoint shift = surface.Surface.Shift;
            for (const Circle& c : circles)
                for (int y = 0; y < Height; ++y)
                    for (int x = 0; x < Width; ++x) {
                        // The canvas's coordinates of the image's pixel (x, y).
                        const int cx = x - shift.x();
                        const int cy = y - shift.y();
                        if (style.Clipped && !(cx >= clip.Left && cx < clip.Right && cy >= clip.Top && cy < clip.Bottom))
                            continue;
                        const TRect box{c.L, c.T, c.R, c.B};
                        if (!InEllipse(box, 0, cx, cy)) continue;
                        // A pixel in the ellipse but not in the one shrunk by the inset belongs to
                        // the outline. With a clear brush an inner pixel keeps what earlier
                        // circles left there.
                        const bool inner = inset == 0 || InEllipse(box, inset, cx, cy);
                        if (inner && style.Brush == TBrushStyle::bsSolid) expected.setPixelColor(x, y, BrushQColour);
                        if (!inner && stroke) expected.setPixelColor(x, y, PenQColour);
                    }
            EXPECT_EQ(Picture(drawn), Picture(expected)) << surface.Name << ", " << style.Name;
        }
    }
}

// Circles far off the image, at the ends of int, through a translated painter, draw nothing.
TEST(QtCanvasTest, CirclesAtTheEndsOfIntDrawNothing) {
    // Chosen so that Far + 4 is exactly the largest int and the test itself does not overflow.
    // With the painter's shift of (3, -2) added in int, the right edge of the first circle and the
    // top of the last would leave the range.
    constexpr int Far = std::numeric_limits<int>::max() - 4;
    constexpr int Near = std::numeric_limits<int>::min();
    const QImage image = Draw(
        8, 6,
        [](TCanvas& aCanvas) {
            aCanvas.Ellipse(Far, 1, Far + 4, 5);
            aCanvas.Ellipse(1, Far, 5, Far + 4);
            aCanvas.Ellipse(Near, 1, Near + 4, 5);
            aCanvas.Ellipse(1, Near, 5, Near + 4);
        },
        {QImage::Format_RGB32, {3, -2}});
    EXPECT_EQ(Picture(image), std::vector<std::string>(6, std::string(8, '.')));
}

// Deferred fills leave the very pixels that fills drawn at once leave: fills covered by later
// ones, fills held back while the clip narrows, text and lines between them, and more fills
// than are held back at once.
TEST(QtCanvasTest, DeferredFillsLeaveThePixelsOfFillsDrawnAtOnce) {
    const struct {
        const char* Name = nullptr;
        std::function<void(TCanvas&)> Drawing;
    } cases[] = {
        {"a background under a framed rectangle",
         [](TCanvas& c) {
             // The rectangle covers everything but row 0 and column 0, so most of the background
             // is hidden, yet that strip of silver has to survive.
             c.Brush().Color = clSilver;
             c.FillRect({0, 0, 90, 70});
             c.Brush().Color = clBlack;
             c.Pen().Color = clGray;
             c.Pen().Width = 4;
             c.Rectangle(1, 1, 90, 70);
             c.Pen().Width = 1;
             c.Pen().Color = clSilver;
             c.Ellipse(10, 10, 14, 14);
         }},
        {"a fill held back while the clip narrows, then a circle",
         [](TCanvas& c) {
             // This fill is made before the clip narrows and must keep its full area. If it were
             // drawn later under the clip {20, 10, 60, 50}, the paper would show around it.
             c.FillRect({0, 0, 90, 70});
             c.IntersectClipRect({20, 10, 60, 50});
             c.Brush().Color = clBlue;
             c.FillRect({0, 0, 80, 64});
             c.SetOrigin({5, 5});
             c.IntersectClipRect({30, 20, 40, 30});
             c.Ellipse(28, 18, 32, 22);
         }},
        {"text and a line between fills",
         [](TCanvas& c) {
             // The text and the first line lie over this fill, and the yellow one lies over part
             // of them, so whatever is held back has to be drawn in its place in the order.
             c.FillRect({0, 0, 90, 70});
             c.Font().Color = clBlack;
             c.Brush().Color = clWhite;
             c.TextOut(4, 4, "Wq");
             c.Pen().Width = 3;
             c.MoveTo(0, 60);
             c.LineTo(89, 2);
             c.Brush().Color = clYellow;
             c.FillRect({10, 0, 90, 64});
             c.Pen().Style = TPenStyle::psDot;
             c.Pen().Width = 1;
             c.Rectangle(2, 2, 88, 68);
         }},
        {"more overlapping fills than are held back at once",
         [](TCanvas& c) {
             for (int i = 0; i < 150; ++i) {
                 // The 150 colours all differ and the fills overlap, so one drawn out of order or
                 // dropped changes the picture. Their corners wander with i: (0, 0), then (7, 11),
                 // then (14, 2).
                 c.Brush().Color = static_cast<TColor>(0x010307 * (i + 1) & 0xFFFFFF);
                 c.FillRect(TRect::FromBounds(i * 7 % 30, i * 11 % 20, 64, 64));
             }
         }},
    };
    for (const auto& c : cases) {
        const QImage atOnce = Draw(90, 70, c.Drawing);
        // The same drawing with deferring switched on; the images are compared whole, so a single
        // differing pixel fails the case.
        const QImage deferred = Draw(90, 70, c.Drawing, {QImage::Format_RGB32, {}, true});
        EXPECT_TRUE(deferred == atOnce) << c.Name;
    }
}

namespace {

// A child widget that paints Paper and a few circles through the canvas, moved by Shift, and
// records whether the canvas could write the pixels straight into the backing store.
class TCirclesWidget : public QWidget {
public:
    using QWidget::QWidget;

    // Changing it does not ask for a repaint, so the test decides which part shows the new
    // position.
    QPoint Shift;
    bool WroteStraight = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Asked in each paint event, on the painter the canvas is about to use, and kept for the
        // test to read afterwards.
        WroteStraight = TQtPixelTarget(painter).Usable();
        TQtCanvas canvas(painter, palette());
        canvas.SetFillsDeferred(true);
        canvas.Brush().Color = BrushColour;
        canvas.Pen().Color = PaperColour;
        // With a clear pen the rectangle is pure brush. It has to cover the widget completely,
        // because the test declares the widget opaque and Qt then does not erase behind it.
        canvas.Pen().Style = TPenStyle::psClear;
        canvas.Rectangle(0, 0, width(), height());
        canvas.Pen().Style = TPenStyle::psSolid;
        canvas.Pen().Color = PenColour;
        // Spreads 12 circles of 4 x 4 in steps of 3 across, with the height wrapping at 20: circle
        // 2 is at (6, 14), circle 3 at (9, 1), before the shift.
        for (int i = 0; i < 12; ++i) {
            const int x = Shift.x() + 3 * i;
            const int y = Shift.y() + (i * 7) % 20;
            canvas.Ellipse(x, y, x + 4, y + 4);
        }
    }
};

QImage BackingStoreImage(QWidget& aWindow) {
    // The type is checked before the cast; a backing store that is not an image gives a null
    // image, which the test rejects. The copy owns its pixels, so later repaints leave it as it
    // was.
    QPaintDevice* device = aWindow.backingStore()->paintDevice();
    return device->devType() == QInternal::Image ? static_cast<QImage*>(device)->copy() : QImage();
}

}  // namespace

// A child widget repainted in part, through the backing store at the child's offset, changes
// the pixels of that part and of nothing else.
TEST(QtCanvasTest, AWidgetRepaintedInPartChangesOnlyThatPart) {
    QWidget window;
    window.setAttribute(Qt::WA_OpaquePaintEvent);
    window.setGeometry(0, 0, 60, 40);
    auto* circles = new TCirclesWidget(&window);  // owned by the window
    circles->setAttribute(Qt::WA_OpaquePaintEvent);
    circles->setGeometry(7, 5, 44, 30);
    window.show();
    // Lets the first paint of the shown window happen before anything is recorded, so that it
    // cannot fall between the images compared.
    QApplication::processEvents();
    circles->repaint();
    ASSERT_TRUE(circles->WroteStraight) << "the offscreen backing store is a 32-bit image";
    const QImage before = BackingStoreImage(window);
    ASSERT_FALSE(before.isNull());

    // From here on a paint event draws the circles elsewhere. The partial repaint must bring the
    // new picture into the part alone, and the full one after it supplies the pixels expected
    // there.
    circles->Shift = {1, 2};
    const QRect part(10, 8, 12, 9);  // in the child's coordinates
    circles->repaint(part);
    const QImage partly = BackingStoreImage(window);
    circles->repaint();
    const QImage after = BackingStoreImage(window);

    // The child sits at (7, 5) in the window, so the part at (10, 8) is found at (17, 13) in the
    // backing store, still 12 x 9.
    const QRect partInWindow = part.translated(circles->pos());
    int changed = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            const bool inPart = partInWindow.contains(x, y);
            ASSERT_EQ(partly.pixel(x, y), inPart ? after.pixel(x, y) : before.pixel(x, y)) << x << ',' << y;
            // Counts pixels of the part that the shift really altered; if there were none, the
            // comparison above would hold even for a repaint that did nothing.
            changed += inPart && before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
        }
    EXPECT_GT(changed, 0) << "the part shows a change";
}
