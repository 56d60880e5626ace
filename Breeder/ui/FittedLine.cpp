#include "Breeder/ui/FittedLine.h"

#include <string_view>

#include "Ui/Host.h"
#include "Ui/Label.h"

void FitLine(TLabel& aLabel, const std::string& aText) {
    static constexpr std::string_view Cut = " ...";
    const int width = aLabel.Width();
    const auto fits = [&](const std::string& aLine) { return Host().TextExtent(aLabel.Font(), aLine).Width <= width; };
    if (width <= 0 || fits(aText)) {
        aLabel.SetCaption(aText);
        aLabel.SetHint({});
        return;
    }
    // The longest beginning that fits with the mark of the cut; the whole line is the hint.
    size_t low = 0;
    size_t high = aText.size();
    while (low < high) {
        const size_t middle = (low + high + 1) / 2;
        if (fits(aText.substr(0, middle) + std::string(Cut)))
            low = middle;
        else
            high = middle - 1;
    }
    // Not within a character of several bytes.
    while (low > 0 && low < aText.size() && (static_cast<unsigned char>(aText[low]) & 0xC0) == 0x80) --low;
    aLabel.SetCaption(aText.substr(0, low) + std::string(Cut));
    aLabel.SetHint(aText);
}
