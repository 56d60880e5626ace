/*
 * Runs an export from question to file: the remembered choices of a worm or grid picture go by
 * reference through the value and file dialogs, then become a style and a format, and a callback
 * paints the picture while it is being saved. The choices hold plain list positions, so the item
 * lists, the enums and the line colours must keep the same order. An empty result stands for a
 * cancelled question as well as for a failed write, and only the latter shows a message.
 */
#include "Breeder/io/PictureExport.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <vector>

#include "Breeder/ui/BreederText.h"
#include "Rtl/Utf8Path.h"
#include "Ui/Dialogs.h"
#include "Ui/FileQuestion.h"
#include "Ui/ValuesQuestion.h"
#include "Worms/Worm.h"
#include "Worms/WormPanel.h"

namespace {

const std::vector<std::string> BackgroundItems{"As on screen", "White", "Black", "Transparent"};
// The entries after the first run parallel to LineColours: "Navy" is item 3 and LineColours[2], so
// a new colour has to go into both at the same place.
const std::vector<std::string> LineItems{"As on screen", "Black", "White", "Navy", "Maroon", "Green"};
const std::vector<std::string> FrameItems{"As on screen", "None"};
// In the order of TWormColouring.
const std::vector<std::string> LookItems{"Line", "Colour along the walk", "Colour of the gene"};
// In the order of TPictureExport::TWhich.
const std::vector<std::string> WhichItems{"The parent", "The grid", "Both", "Animation: the parent morphing into the partner",
                                          "Animation: the parent wriggling"};

// The order gives the filter numbers: FormatFor takes 1 as SVG.
const std::vector<TFileFilter> PictureFilters{{"PNG pictures", {"*.png"}}, {"SVG pictures", {"*.svg"}}};

std::string LowerSuffix(const std::string& aPath) {
    std::string suffix = Utf8FromPath(PathFromUtf8(aPath).extension());
    // The unsigned char parameter matters, because std::tolower is undefined for the negative
    // values that bytes of non-ASCII UTF-8 can have as plain char.
    std::transform(suffix.begin(), suffix.end(), suffix.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return suffix;
}

}  // namespace

// A known suffix wins over the filter: "a.PNG" is written as PNG even under the SVG filter, while
// "a" becomes SVG under filter 1 and PNG under 0 or -1.
TPictureFormat TPictureExport::FormatFor(const std::string& aPath, int aFilter) {
    const std::string suffix = LowerSuffix(aPath);
    if (suffix == ".svg") return TPictureFormat::Svg;
    if (suffix == ".png") return TPictureFormat::Png;
    return aFilter == 1 ? TPictureFormat::Svg : TPictureFormat::Png;
}

// aChoices is changed only after both dialogs were accepted, so cancelling the file dialog also
// drops the values just entered. The fields are read back by position, so their order must match
// the indices below.
bool TPictureExport::Ask(const std::string& aCaption, const std::string& aSizeLabel, int aMaxSize, TChoices& aChoices) {
    std::vector<TValueField> fields{
        {aSizeLabel, {}, TWormPicture::MinSide, aMaxSize, std::min(aChoices.Size, aMaxSize), "px"},
        {"Background", BackgroundItems, 0, 0, aChoices.Background, ""},
        {"Lines", LineItems, 0, 0, aChoices.Lines, ""},
        {"Frames", FrameItems, 0, 0, aChoices.Frames, ""},
        {"Look", LookItems, 0, 0, aChoices.Look, ""},
    };
    if (!AskValues(aCaption, fields)) return false;
    const auto file = AskFileToSave({aCaption, aChoices.File, PictureFilters, aChoices.Filter});
    if (!file) return false;
    aChoices.Size = fields[0].Clamped(fields[0].Value);
    aChoices.Background = fields[1].Clamped(fields[1].Value);
    aChoices.Lines = fields[2].Clamped(fields[2].Value);
    aChoices.Frames = fields[3].Clamped(fields[3].Value);
    aChoices.Look = fields[4].Clamped(fields[4].Value);
    aChoices.File = file->Path;
    aChoices.Filter = file->Filter;
    return true;
}

// A choice of "As on screen" sets nothing here and leaves the default of TWormPictureStyle in
// place.
TWormPictureStyle TPictureExport::StyleOf(const TChoices& aChoices) {
    TWormPictureStyle style;
    switch (aChoices.Background) {
        case WhiteBackground: style.Background = clWhite; break;
        case BlackBackground: style.Background = clBlack; break;
        case TransparentBackground: style.Transparent = true; break;
        default: break;
    }
    if (aChoices.Lines > 0) style.PenColor = LineColours[static_cast<size_t>(aChoices.Lines - 1)];
    style.Frames = aChoices.Frames != NoFrames;
    // The clamp keeps the cast within the enum: -1 becomes Line and 7 becomes Gene.
    style.Colouring = static_cast<TWormColouring>(std::clamp(aChoices.Look, 0, static_cast<int>(TWormColouring::Gene)));
    return style;
}

std::optional<std::string> TPictureExport::Write(const TChoices& aChoices, TSize aSize, const std::string& aTitle,
                                                 const std::function<void(TCanvas&, const TWormPictureStyle&)>& aPaint) {
    const TWormPictureStyle style = StyleOf(aChoices);
    TPictureOptions options;
    options.Title = aTitle + " - " + ProgramName;
    options.Format = FormatFor(aChoices.File, aChoices.Filter);
    // The picture's ground is painted by the worms' sheet; a transparent one is left unpainted.
    if (style.Transparent) options.Background = std::nullopt;
    // The painting callback is handed to SavePicture inside the try, so an exception from painting
    // ends in the same message and empty result as one from writing the file.
    try {
        SavePicture(aChoices.File, aSize, options, [&](TCanvas& aCanvas) { aPaint(aCanvas, style); });
    } catch (const std::exception& e) {
        ShowProgramError("The picture could not be written to " + aChoices.File + ":\n" + e.what());
        return std::nullopt;
    }
    return AbsolutePath(aChoices.File);
}

// Without a parent the remembered answer is left alone, so it is offered again once there is one.
// The cast back relies on WhichItems following the order of TWhich.
std::optional<TPictureExport::TWhich> TPictureExport::AskWhich(bool aParentThere) {
    if (!aParentThere) return GridPicture;
    std::vector<TValueField> fields{{"Pictures", WhichItems, 0, 0, FChoices.Which, ""}};
    if (!AskValues("Export pictures", fields)) return std::nullopt;
    FChoices.Which = fields[0].Clamped(fields[0].Value);
    return static_cast<TWhich>(FChoices.Which);
}

std::optional<std::string> TPictureExport::ExportWorm(const TWorm& aWorm) {
    // A reference into FChoices, so what Ask stores is offered next time even when the write then
    // fails.
    TChoices& choices = FChoices.Worm;
    if (!Ask("Picture of the parent", "Size", TWormPicture::MaxWormSide(), choices)) return std::nullopt;
    const int side = choices.Size;
    return Write(choices, {side, side}, "A worm", [&aWorm, side](TCanvas& aCanvas, const TWormPictureStyle& aStyle) {
        TWormPicture::PaintWorm(aCanvas, aWorm, side, aStyle);
    });
}

std::optional<std::string> TPictureExport::ExportGrid(const TWormPanel& aPanel) {
    TChoices& choices = FChoices.Grid;
    // The largest cell depends on this panel, so a size remembered from another grid may be too
    // big now; Ask lowers it to the limit before offering it.
    if (!Ask("Picture of the grid", "Cell size", TWormPicture::MaxGridCell(aPanel), choices)) return std::nullopt;
    const int cell = choices.Size;
    const std::string title =
        "A grid of " + std::to_string(aPanel.RowCount()) + " x " + std::to_string(aPanel.ColCount()) + " worms";
    // The same cell size goes into GridSize and PaintGrid, which keeps the picture's area and the
    // painted grid in step.
    return Write(choices, TWormPicture::GridSize(aPanel, cell), title, [&aPanel, cell](TCanvas& aCanvas, const TWormPictureStyle& aStyle) {
        TWormPicture::PaintGrid(aCanvas, aPanel, cell, aStyle);
    });
}
