#pragma once

#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "Breeder/io/WormPicture.h"
#include "Ui/PictureOptions.h"

class TCanvas;
class TWorm;
class TWormPanel;

// The breeding program's picture exports: which pictures (the parent's, the grid's or both),
// then for each one question for the picture's size, background, line colour and frames and the
// file to write (a PNG or an SVG picture, by the name's suffix or else the kind chosen in the
// file dialog). What was chosen is offered again at the next export of the same kind, also after
// a restart (Choices and SetChoices, kept with the session).
class TPictureExport {
public:
    // The choices of the question, as indices into its lists.
    enum TBackgroundChoice { AsOnScreenBackground, WhiteBackground, BlackBackground, TransparentBackground };
    enum TFrameChoice { AsOnScreenFrames, NoFrames };
    // The last two are animations of the parent (TAnimationExport).
    enum TWhich { ParentPicture, GridPicture, BothPictures, MorphAnimation, WriggleAnimation };
    // The line colours offered after "As on screen".
    static constexpr TColor LineColours[] = {clBlack, clWhite, clNavy, clMaroon, clGreen};
    static constexpr int LineChoices = 1 + static_cast<int>(std::size(LineColours));

    // What one kind of picture was last asked with.
    struct TChoices {
        int Size = 0;
        int Background = AsOnScreenBackground;
        int Lines = 0;     // 0: as on screen, else LineColours[Lines - 1]
        int Frames = AsOnScreenFrames;
        std::string File;
        // The file dialog's filter chosen last (0 PNG, 1 SVG, -1 all files).
        int Filter = 0;
        // The figures' colours: a TWormColouring (the line, along the walk, the gene's).
        int Look = 0;

        bool operator==(const TChoices&) const = default;
    };
    // Everything an export offers again.
    struct TRemembered {
        TChoices Worm{TWormPicture::DefaultWormSide, AsOnScreenBackground, 0, AsOnScreenFrames, "worm.png", 0};
        TChoices Grid{TWormPicture::DefaultGridCell, AsOnScreenBackground, 0, AsOnScreenFrames, "grid.png", 0};
        int Which = BothPictures;

        bool operator==(const TRemembered&) const = default;
    };

    // Which pictures to write: asked (the last answer offered) when aParentThere, else the grid
    // alone without a question; nullopt when the question was cancelled.
    std::optional<TWhich> AskWhich(bool aParentThere);
    // Asks and writes; the absolute path written, or nullopt when a question was cancelled or the
    // file could not be written (which was shown).
    std::optional<std::string> ExportWorm(const TWorm& aWorm);
    std::optional<std::string> ExportGrid(const TWormPanel& aPanel);

    const TRemembered& Choices() const { return FChoices; }
    void SetChoices(const TRemembered& aChoices) { FChoices = aChoices; }
    // The next export of each kind offers aLook (the screen's, once the user chose it there).
    void OfferLook(TWormColouring aLook) { FChoices.Worm.Look = FChoices.Grid.Look = static_cast<int>(aLook); }

    // What a file named aPath, chosen under the dialog's filter aFilter (0 PNG, 1 SVG, -1 all
    // files), is written as.
    static TPictureFormat FormatFor(const std::string& aPath, int aFilter);

private:

    // Asks for the values of aChoices (the size up to aMaxSize) and then the file; false when
    // cancelled. aChoices keep what was chosen.
    static bool Ask(const std::string& aCaption, const std::string& aSizeLabel, int aMaxSize, TChoices& aChoices);
    static TWormPictureStyle StyleOf(const TChoices& aChoices);
    // Writes the picture of aSize that aPaint paints to the file of aChoices, titled aTitle and
    // the program's name; the absolute path, or nullopt after showing why not.
    static std::optional<std::string> Write(const TChoices& aChoices, TSize aSize, const std::string& aTitle,
                                            const std::function<void(TCanvas&, const TWormPictureStyle&)>& aPaint);

    TRemembered FChoices;
};
