/*
 * Converts between a font's written pixel height and its point size, and keeps the height last set
 * on a control so that rounding does not change it when it is written again.
 */
#include "Ui/forms/PublishedFont.h"

#include "Ui/forms/KeptValues.h"

namespace {

constexpr int64_t PixelsPerInch = 96;
constexpr int64_t PointsPerInch = 72;
constexpr const char* WrittenHeight = "Font.Height";

int64_t RoundedQuotient(int64_t aNumerator, int64_t aDenominator) { return (aNumerator + aDenominator / 2) / aDenominator; }

}  // namespace

namespace FontHeights {

int SizeFromHeight(int64_t aHeight) {
    return static_cast<int>(RoundedQuotient(std::llabs(aHeight) * PointsPerInch, PixelsPerInch));
}

int HeightFromSize(int aSize) {
    return static_cast<int>(-RoundedQuotient(std::llabs(int64_t{aSize}) * PixelsPerInch, PointsPerInch));
}

int Height(const TControl& aControl) {
    const int size = aControl.Font().Size;
    const auto written = KeptValues::Number(aControl, WrittenHeight);
    // Height -10 gives size 8, but size 8 gives back -11, so the kept number wins until the font's
    // size changes.
    if (written && SizeFromHeight(*written) == size) return static_cast<int>(*written);
    return HeightFromSize(size);
}

void SetHeight(TControl& aControl, int64_t aHeight) {
    TFont font = aControl.Font();
    font.Size = SizeFromHeight(aHeight);
    aControl.SetFont(font);
    KeptValues::SetNumber(aControl, WrittenHeight, aHeight);
}

}  // namespace FontHeights
