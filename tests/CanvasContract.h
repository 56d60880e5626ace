#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Ui/Canvas.h"

// One suite of pictures for every canvas that follows the toolkit's pixel rules
// (Ui/PixelRules.h): each canvas's test instantiates CanvasContract with a TCanvasUnderTest.
//
// A picture is the surface as rows of characters: '.' the paper, 'P' the pen's colour, 'B' the
// brush's, '?' anything else.
using TPicture = std::vector<std::string>;

// The colours of the pictures: the untouched surface, the pen and the brush.
constexpr TColor PaperColour = 0x332211;
constexpr TColor PenColour = clRed;
constexpr TColor BrushColour = clLime;

struct TCanvasUnderTest {
    const char* Name = nullptr;
    // Draws aDrawing on a fresh aWidth x aHeight surface of PaperColour, through a canvas whose
    // pen is PenColour and brush BrushColour, and returns the picture.
    std::function<TPicture(int aWidth, int aHeight, const std::function<void(TCanvas&)>& aDrawing)> Draw;

    friend std::ostream& operator<<(std::ostream& aStream, const TCanvasUnderTest& aCanvas) { return aStream << aCanvas.Name; }
};

class CanvasContract : public ::testing::TestWithParam<TCanvasUnderTest> {};

// The ellipse rule pixel by pixel: whether pixel (x, y) lies in the ellipse inscribed in aBox,
// shrunk by anInset on every side (its centre inside or on the edge, in doubled coordinates).
// Boxes up to a few thousand pixels across.
inline bool InEllipse(const TRect& aBox, int anInset, int x, int y) {
    const int64_t a = int64_t{aBox.Width()} - 2 * int64_t{anInset};
    const int64_t b = int64_t{aBox.Height()} - 2 * int64_t{anInset};
    if (a <= 0 || b <= 0) return false;
    const int64_t dx = 2 * int64_t{x} + 1 - (int64_t{aBox.Left} + aBox.Right);
    const int64_t dy = 2 * int64_t{y} + 1 - (int64_t{aBox.Top} + aBox.Bottom);
    return dx * dx * b * b + dy * dy * a * a <= a * a * b * b;
}
