/*
 * Compares what a canvas draws, pixel by pixel, with the pictures its rules call for. One test
 * walks a table of small drawings with hand-written pictures; the other computes its pictures with
 * InEllipse and covers hundreds of box sizes. Both reach the canvas only through GetParam().Draw,
 * which starts each drawing on a fresh surface, so a pen, origin, clip or option set by one case
 * does not reach the next. The tests run once for each canvas that an INSTANTIATE_TEST_SUITE_P
 * supplies.
 */
#include "tests/CanvasContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// One drawing and the picture it must give. Expected also sets the size of the surface: its number
// of rows is the height and the length of its first row the width, so it needs at least one row,
// and rows of equal length.
struct TShapeCase {
    const char* Name = nullptr;
    std::function<void(TCanvas&)> Drawing;
    TPicture Expected;
};

// Pen and brush start out solid, the pen 1 pixel wide, and a case sets only what differs from
// that.
const TShapeCase ShapeCases[] = {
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
         // The pen lies wholly inside the box. Columns 1 to 11 are 11 pixels, and 4 on each side
         // leave 11 - 8 = 3 for the brush, columns 5 to 7.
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
         // The box is 5 x 3. The frame needs 2 rows above and 2 below, more than the 3 there are,
         // so no row is left for the brush.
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
         // Without a stroke the brush also takes the pixels a frame would cover, here all 3 x 2 of
         // the box.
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
         // The fill is the ellipse of the box shrunk by the pen width on every side: 8 - 2 * 2 =
         // 4, so the B pixels form the same shape as a 4 x 4 ellipse without a pen.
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
         // The first line stops at (5, 1). Pixel (6, 1) comes from the second line, which starts
         // where the first one ended and stops at (6, 3).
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
         // At x = 1 the exact y is 0.5 and becomes 1, at x = 3 it is 1.5 and becomes 2. On the way
         // back 4.5 becomes 5 and 3.5 becomes 4, so the direction of the line does not change the
         // rounding.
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
         // The line's own pixels are (1, 2) to (4, 2). The square reaches one pixel further each
         // way, which gives columns 0 to 5 and rows 1 to 3.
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
         // An even pen has no middle pixel, so the extra one goes up and left. The line's pixels 2
         // and 3 grow to columns 0 to 4, and row 2 to rows 0 to 3.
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
         // Frame3D changes the rectangle it is given, so it needs a variable. The pen's and
         // brush's colours serve as the two edge colours because the picture has letters for them.
         TRect r{0, 0, 5, 4};
         c.Frame3D(r, PenColour, BrushColour, 1);
     },
     {"PPPPB",
      "P...B",
      "P...B",
      "BBBBB"}},
    {"Frame3D two rings wide",
     [](TCanvas& c) {
         // The second ring is drawn on the box shrunk by one, columns and rows 1 to 4, and has its
         // own off corners at (4, 1) and (1, 4).
         TRect r{0, 0, 6, 6};
         c.Frame3D(r, PenColour, BrushColour, 2);
     },
     {"PPPPPB",
      "PPPPBB",
      "PP..BB",
      "PP..BB",
      "PBBBBB",
      "BBBBBB"}},
    {"A pen scale of 2 draws a line with a 2-pixel pen",
     [](TCanvas& c) {
         // The 1-pixel pen becomes 2 pixels wide and, being even, reaches one pixel up and left
         // and none down or right: rows 1 and 2, columns 0 to 5.
         c.SetOptions({false, 2.0});
         c.MoveTo(1, 2);
         c.LineTo(6, 2);
     },
     {"........",
      "PPPPPP..",
      "PPPPPP..",
      "........"}},
    {"A pen scale of 1.4 rounds a 1-pixel pen to 1 pixel, a scale of 0.2 keeps it at 1",
     [](TCanvas& c) {
         // 1 * 1.4 rounds to 1. 1 * 0.2 would round to 0, and the minimum of 1 keeps the second
         // line visible.
         c.SetOptions({false, 1.4});
         c.MoveTo(1, 1);
         c.LineTo(6, 1);
         c.SetOptions({false, 0.2});
         c.MoveTo(1, 3);
         c.LineTo(6, 3);
     },
     {"........",
      ".PPPPP..",
      "........",
      ".PPPPP..",
      "........"}},
    {"A pen scale of 1.5 on a 2-pixel pen frames a rectangle 3 pixels wide",
     [](TCanvas& c) {
         // 2 * 1.5 = 3 pixels on each side leave 8 - 6 = 2 for the brush.
         c.SetOptions({false, 1.5});
         c.Pen().Width = 2;
         c.Rectangle(0, 0, 8, 8);
     },
     {"PPPPPPPP",
      "PPPPPPPP",
      "PPPPPPPP",
      "PPPBBPPP",
      "PPPBBPPP",
      "PPPPPPPP",
      "PPPPPPPP",
      "PPPPPPPP"}},
    {"Origin moves the drawing and the clip cuts it",
     [](TCanvas& c) {
         // The clip is given relative to the origin, so the order matters: after the origin moves
         // to (2, 1), the clip {0, 0, 3, 2} covers columns 2 to 4 and rows 1 and 2 of the surface.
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

}  // namespace

TEST_P(CanvasContract, DrawsThePixelsItsRulesName) {
    for (const TShapeCase& c : ShapeCases) {
        const int height = static_cast<int>(c.Expected.size());
        const int width = static_cast<int>(c.Expected.front().size());
        // EXPECT rather than ASSERT, so one wrong picture does not hide the results of the cases
        // after it.
        EXPECT_EQ(GetParam().Draw(width, height, c.Drawing), c.Expected) << c.Name;
    }
}

// Ellipses of every box from 1 x 1 to 24 x 20, with pens 1 to 3 pixels wide and clear, small
// ones and ones too large for any shortcut, show the pixels of the ellipse rule.
TEST_P(CanvasContract, EllipsesOfEverySizeShowTheRulesPixels) {
    const struct {
        const char* Name = nullptr;
        int PenWidth = 1;
        TPenStyle Pen = TPenStyle::psSolid;
        TBrushStyle Brush = TBrushStyle::bsSolid;
    } styles[] = {{"1-pixel pen", 1, TPenStyle::psSolid, TBrushStyle::bsSolid},
                  {"2-pixel pen", 2, TPenStyle::psSolid, TBrushStyle::bsSolid},
                  {"3-pixel pen, clear brush", 3, TPenStyle::psSolid, TBrushStyle::bsClear},
                  {"clear pen", 1, TPenStyle::psClear, TBrushStyle::bsSolid}};
    for (const auto& style : styles) {
        for (int width = 1; width <= 24; ++width) {
            // Steps of 3 from 1 give odd and even heights in turn, so the centre falls both on a
            // pixel and between two.
            for (int height = 1; height <= 20; height += 3) {
                // The box sits one column in from the sides and two rows in from top and bottom,
                // so a pixel drawn outside it lands on paper and shows up.
                const TRect box{1, 2, 1 + width, 2 + height};
                const TPicture drawn = GetParam().Draw(width + 2, height + 4, [&](TCanvas& aCanvas) {
                    aCanvas.Pen().Width = style.PenWidth;
                    aCanvas.Pen().Style = style.Pen;
                    aCanvas.Brush().Style = style.Brush;
                    aCanvas.Ellipse(box.Left, box.Top, box.Right, box.Bottom);
                });
                const bool stroke = style.Pen != TPenStyle::psClear;
                // A clear pen takes no room, whatever its width.
                const int inset = stroke ? style.PenWidth : 0;
                TPicture expected(static_cast<size_t>(height + 4), std::string(static_cast<size_t>(width + 2), '.'));
                for (int y = 0; y < height + 4; ++y)
                    for (int x = 0; x < width + 2; ++x) {
                        if (!InEllipse(box, 0, x, y)) continue;
                        // When the pen uses up the box, as 3 pixels do in a box 6 wide (6 - 2 * 3
                        // = 0), the shrunk ellipse is empty and every pixel of the outer one
                        // belongs to the pen.
                        const bool inner = inset == 0 || InEllipse(box, inset, x, y);
                        char& pixel = expected[static_cast<size_t>(y)][static_cast<size_t>(x)];
                        // With a clear brush an inner pixel matches neither condition and stays
                        // '.'.
                        if (inner && style.Brush == TBrushStyle::bsSolid) pixel = 'B';
                        if (!inner && stroke) pixel = 'P';
                    }
                // ASSERT stops at the first wrong size; one mistake in the rule could otherwise
                // print hundreds of pictures.
                ASSERT_EQ(drawn, expected) << style.Name << ", " << width << " x " << height;
            }
        }
    }
}
