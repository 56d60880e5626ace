#pragma once

#include <cstdint>
#include <cstdlib>

#include "Ui/Control.h"
#include "Ui/forms/Published.h"
#include "Ui/forms/ToolkitIdents.h"

// Font.Height is written as the font's pixel height at 96 pixels per inch, negative for the
// character height, as descriptions carry it; the toolkit's font keeps a point size.
namespace FontHeights {
int SizeFromHeight(int64_t aHeight);
int HeightFromSize(int aSize);
// The written height: the one last read when it still gives the font's size, else the size's.
int Height(const TControl& aControl);
void SetHeight(TControl& aControl, int64_t aHeight);
}  // namespace FontHeights

// The Font.* sub-properties of a control that publishes its font: Charset (kept, without
// effect), Color, Height, Name and Style. Stored while the control has a font of its own
// (ParentFont False); writing any of Color, Height, Name or Style ends ParentFont.
template <class T>
void PublishFont(TPublished<T>& aPublished) {
    const auto ownFont = [](const T& aControl) { return !aControl.ParentFont(); };
    const TFont initial;
    aPublished.KeptInteger("Font.Charset", 1)
        .StoredWhen(ownFont)
        .Colour(
            "Font.Color", [](const T& aControl) { return aControl.Font().Color; },
            [](T& aControl, TColor aValue) {
                TFont font = aControl.Font();
                font.Color = aValue;
                aControl.SetFont(font);
            },
            initial.Color)
        .StoredWhen(ownFont)
        .Integer(
            "Font.Height", [](const T& aControl) { return FontHeights::Height(aControl); },
            [](T& aControl, int aValue) { FontHeights::SetHeight(aControl, aValue); }, FontHeights::HeightFromSize(initial.Size))
        .StoredWhen(ownFont)
        .String(
            "Font.Name", [](const T& aControl) { return aControl.Font().Name; },
            [](T& aControl, const std::string& aValue) {
                TFont font = aControl.Font();
                font.Name = aValue;
                aControl.SetFont(font);
            },
            initial.Name)
        .StoredWhen(ownFont)
        .Set(
            "Font.Style", [](const T& aControl) { return uint64_t{aControl.Font().Style.Bits()}; },
            [](T& aControl, uint64_t aValue) {
                TFont font = aControl.Font();
                font.Style = TFontStyles::FromBits(static_cast<uint32_t>(aValue));
                aControl.SetFont(font);
            },
            FontStyleIdents(), uint64_t{initial.Style.Bits()})
        .StoredWhen(ownFont);
}
