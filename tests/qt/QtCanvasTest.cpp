#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <functional>
#include <string>
#include <vector>

#include "Rtl/Exceptions.h"
#include "Ui/qt/QtCanvas.h"

namespace {

// The colours of the pictures: the untouched surface, the pen and the brush.
const QColor Paper(0x11, 0x22, 0x33);
constexpr TColor PenColour = clRed;
constexpr TColor BrushColour = clLime;

// Draws on a fresh canvas over a width x height image filled with Paper, the pen in PenColour
// and the brush in BrushColour.
QImage Draw(int aWidth, int aHeight, const std::function<void(TCanvas&)>& aDrawing) {
    QImage image(aWidth, aHeight, QImage::Format_RGB32);
    image.fill(Paper);
    QPainter painter(&image);
    TQtCanvas canvas(painter, QApplication::palette());
    canvas.Pen().Color = PenColour;
    canvas.Brush().Color = BrushColour;
    aDrawing(canvas);
    return image;
}

// The image as rows of characters: '.' paper, 'P' pen, 'B' brush, '?' anything else.
std::vector<std::string> Picture(const QImage& anImage) {
    std::vector<std::string> rows;
    for (int y = 0; y < anImage.height(); ++y) {
        std::string row;
        for (int x = 0; x < anImage.width(); ++x) {
            const QColor pixel = anImage.pixelColor(x, y);
            row += pixel == Paper ? '.' : pixel == QColor(Qt::red) ? 'P' : pixel == QColor(Qt::green) ? 'B' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

struct TShapeCase {
    const char* Name;
    std::function<void(TCanvas&)> Drawing;
    std::vector<std::string> Expected;
};

const std::vector<TShapeCase> ShapeCases = {
    {"Rectangle with a 1-pixel pen covers X1..X2-1 and Y1..Y2-1",
     [](TCanvas& c) { c.Rectangle(1, 1, 7, 5); },
     {"........",
      ".PPPPPP.",
      ".PBBBBP.",
      ".PBBBBP.",
      ".PPPPPP.",
      "........"}},
    {"Rectangle with its corners the other way round",
     [](TCanvas& c) { c.Rectangle(7, 5, 1, 1); },
     {"........",
      ".PPPPPP.",
      ".PBBBBP.",
      ".PBBBBP.",
      ".PPPPPP.",
      "........"}},
    {"Rectangle(1, 1, Width, Height) with a 4-pixel pen: the whole frame inside, column 0 untouched",
     [](TCanvas& c) {
         c.Pen().Width = 4;
         c.Rectangle(1, 1, 12, 12);
     },
     {"............",
      ".PPPPPPPPPPP",
      ".PPPPPPPPPPP",
      ".PPPPPPPPPPP",
      ".PPPPPPPPPPP",
      ".PPPPBBBPPPP",
      ".PPPPBBBPPPP",
      ".PPPPBBBPPPP",
      ".PPPPPPPPPPP",
      ".PPPPPPPPPPP",
      ".PPPPPPPPPPP",
      ".PPPPPPPPPPP"}},
    {"Rectangle narrower than twice its pen is all pen",
     [](TCanvas& c) {
         c.Pen().Width = 2;
         c.Rectangle(1, 1, 6, 4);
     },
     {"........",
      ".PPPPP..",
      ".PPPPP..",
      ".PPPPP..",
      "........"}},
    {"Rectangle with a clear brush leaves its inside alone",
     [](TCanvas& c) {
         c.Brush().Style = TBrushStyle::bsClear;
         c.Rectangle(0, 0, 5, 4);
     },
     {"PPPPP",
      "P...P",
      "P...P",
      "PPPPP"}},
    {"Rectangle with a clear pen fills the whole box with the brush",
     [](TCanvas& c) {
         c.Pen().Style = TPenStyle::psClear;
         c.Rectangle(1, 1, 4, 3);
     },
     {".....",
      ".BBB.",
      ".BBB.",
      "....."}},
    {"Rectangle with an empty box draws nothing",
     [](TCanvas& c) { c.Rectangle(2, 1, 2, 3); },
     {"....",
      "....",
      "...."}},
    {"Ellipse in a 4 x 4 box: a ring of 8 around a 2 x 2 fill, corners out",
     [](TCanvas& c) { c.Ellipse(1, 1, 5, 5); },
     {"......",
      "..PP..",
      ".PBBP.",
      ".PBBP.",
      "..PP..",
      "......"}},
    {"Ellipse in a 6 x 4 box",
     [](TCanvas& c) { c.Ellipse(0, 0, 6, 4); },
     {".PPPP.",
      "PBBBBP",
      "PBBBBP",
      ".PPPP."}},
    {"Ellipse in an 8 x 8 box with a 2-pixel pen",
     [](TCanvas& c) {
         c.Pen().Width = 2;
         c.Ellipse(0, 0, 8, 8);
     },
     {"..PPPP..",
      ".PPPPPP.",
      "PPPBBPPP",
      "PPBBBBPP",
      "PPBBBBPP",
      "PPPBBPPP",
      ".PPPPPP.",
      "..PPPP.."}},
    {"Ellipse with a clear pen is all brush",
     [](TCanvas& c) {
         c.Pen().Style = TPenStyle::psClear;
         c.Ellipse(0, 0, 4, 4);
     },
     {".BB.",
      "BBBB",
      "BBBB",
      ".BB."}},
    {"Ellipse with a clear brush is only its outline",
     [](TCanvas& c) {
         c.Brush().Style = TBrushStyle::bsClear;
         c.Ellipse(0, 0, 4, 4);
     },
     {".PP.",
      "P..P",
      "P..P",
      ".PP."}},
    {"LineTo leaves out its end point, across and down",
     [](TCanvas& c) {
         c.MoveTo(1, 1);
         c.LineTo(6, 1);
         c.LineTo(6, 4);
     },
     {"........",
      ".PPPPPP.",
      "......P.",
      "......P.",
      "........"}},
    {"LineTo on a diagonal",
     [](TCanvas& c) {
         c.MoveTo(0, 0);
         c.LineTo(4, 4);
     },
     {"P....",
      ".P...",
      "..P..",
      "...P.",
      "....."}},
    {"LineTo rounds halves towards the larger coordinate, in both directions",
     [](TCanvas& c) {
         c.MoveTo(0, 0);
         c.LineTo(4, 2);
         c.MoveTo(4, 5);
         c.LineTo(0, 3);
     },
     {"P....",
      ".PP..",
      "...P.",
      ".....",
      ".PP..",
      "...PP"}},
    {"LineTo to the point it starts from draws nothing",
     [](TCanvas& c) {
         c.MoveTo(1, 1);
         c.LineTo(1, 1);
     },
     {"...",
      "...",
      "..."}},
    {"LineTo with a 3-pixel pen: a 3 x 3 square centred on each pixel",
     [](TCanvas& c) {
         c.Pen().Width = 3;
         c.MoveTo(1, 2);
         c.LineTo(5, 2);
     },
     {".......",
      "PPPPPP.",
      "PPPPPP.",
      "PPPPPP.",
      "......."}},
    {"LineTo with a 4-pixel pen reaches 2 pixels up and left, 1 down and right",
     [](TCanvas& c) {
         c.Pen().Width = 4;
         c.MoveTo(2, 2);
         c.LineTo(4, 2);
     },
     {"PPPPP.",
      "PPPPP.",
      "PPPPP.",
      "PPPPP.",
      "......"}},
    {"LineTo with a clear pen draws nothing",
     [](TCanvas& c) {
         c.Pen().Style = TPenStyle::psClear;
         c.MoveTo(0, 1);
         c.LineTo(4, 1);
     },
     {"....",
      "....",
      "...."}},
    {"FillRect fills Left..Right-1 and Top..Bottom-1 with the brush",
     [](TCanvas& c) { c.FillRect({1, 1, 4, 3}); },
     {".....",
      ".BBB.",
      ".BBB.",
      "....."}},
    {"Frame3D: top and left in the first colour, the off corners in the second",
     [](TCanvas& c) {
         TRect r{0, 0, 5, 4};
         c.Frame3D(r, PenColour, BrushColour, 1);
     },
     {"PPPPB",
      "P...B",
      "P...B",
      "BBBBB"}},
    {"Frame3D two rings wide",
     [](TCanvas& c) {
         TRect r{0, 0, 6, 6};
         c.Frame3D(r, PenColour, BrushColour, 2);
     },
     {"PPPPPB",
      "PPPPBB",
      "PP..BB",
      "PP..BB",
      "PBBBBB",
      "BBBBBB"}},
    {"Origin moves the drawing and the clip cuts it",
     [](TCanvas& c) {
         c.SetOrigin({2, 1});
         c.IntersectClipRect({0, 0, 3, 2});
         c.Rectangle(0, 0, 5, 4);
     },
     {"........",
      "..PPP...",
      "..PBB...",
      "........",
      "........",
      "........"}},
    {"A clip that misses the shape leaves everything alone",
     [](TCanvas& c) {
         c.IntersectClipRect({5, 5, 8, 8});
         c.Ellipse(0, 0, 4, 4);
         c.MoveTo(0, 0);
         c.LineTo(4, 0);
     },
     {"........",
      "........",
      "........",
      "........"}},
};

TEST(QtCanvasTest, DrawsThePixelsItsRulesName) {
    for (const TShapeCase& c : ShapeCases) {
        const int height = static_cast<int>(c.Expected.size());
        const int width = static_cast<int>(c.Expected.front().size());
        EXPECT_EQ(Picture(Draw(width, height, c.Drawing)), c.Expected) << c.Name;
    }
}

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

TEST(QtCanvasTest, AnUnknownSystemColourIsARangeError) {
    EXPECT_THROW(Draw(1, 1,
                      [](TCanvas& canvas) {
                          canvas.Brush().Color = SystemColor(99);
                          canvas.FillRect({0, 0, 1, 1});
                      }),
                 ERangeError);
}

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

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}

namespace {

// Whether pixel (x, y) lies in the ellipse inscribed in the box from (L, T) to (R, B), shrunk by
// anInset on every side: its centre inside or on the edge, in doubled whole coordinates.
bool InEllipse(int L, int T, int R, int B, int anInset, int x, int y) {
    const int64_t a = R - L - 2 * anInset;
    const int64_t b = B - T - 2 * anInset;
    if (a <= 0 || b <= 0) return false;
    const int64_t dx = 2 * x + 1 - (L + R);
    const int64_t dy = 2 * y + 1 - (T + B);
    return dx * dx * b * b + dy * dy * a * a <= a * a * b * b;
}

}  // namespace

// Small ellipses, overlapping, cut by the image's edges and by a clip, with every kind of pen
// and brush, show the pixels of the ellipse rule drawn one pixel at a time.
TEST(QtCanvasTest, SmallEllipsesShowExactlyTheRulesPixels) {
    struct Circle {
        int L, T, R, B;
    };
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
    constexpr int Width = 30;
    constexpr int Height = 22;
    const TRect clip{4, 3, 25, 19};
    for (const Style& style : styles) {
        const QImage drawn = Draw(Width, Height, [&](TCanvas& aCanvas) {
            aCanvas.Pen().Width = style.PenWidth;
            aCanvas.Pen().Style = style.Pen;
            aCanvas.Brush().Style = style.Brush;
            if (style.Clipped) aCanvas.SetDeviceClip(clip);
            for (const Circle& c : circles) aCanvas.Ellipse(c.L, c.T, c.R, c.B);
        });
        QImage expected(Width, Height, QImage::Format_RGB32);
        expected.fill(Paper);
        const bool stroke = style.Pen != TPenStyle::psClear;
        const int inset = stroke ? style.PenWidth : 0;
        for (const Circle& c : circles)
            for (int y = 0; y < Height; ++y)
                for (int x = 0; x < Width; ++x) {
                    if (style.Clipped && !(x >= clip.Left && x < clip.Right && y >= clip.Top && y < clip.Bottom)) continue;
                    if (!InEllipse(c.L, c.T, c.R, c.B, 0, x, y)) continue;
                    const bool inner = inset == 0 || InEllipse(c.L, c.T, c.R, c.B, inset, x, y);
                    if (inner && style.Brush == TBrushStyle::bsSolid) expected.setPixelColor(x, y, Qt::green);
                    if (!inner && stroke) expected.setPixelColor(x, y, Qt::red);
                }
        EXPECT_EQ(Picture(drawn), Picture(expected)) << style.Name;
    }
}
