#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Breeder/model/BreederSettings.h"
#include "Rtl/Progress.h"
#include "Ui/Colors.h"
#include "Ui/Rect.h"

class TCanvas;
class TGene;
class TWorm;

// The animation file the breeding program asks for: where, GIF or WebP, the frames' size and
// rate, and what lies under them (none: transparent).
struct TAnimationTarget {
    std::string Path;
    bool Webp = false;
    TSize Size;
    int32_t FramesPerSecond = 10;
    std::optional<TColor> Background;
};
// Paints frame aFrame (from 0) of an animation onto aCanvas.
using TFramePainter = std::function<void(int64_t aFrame, TCanvas& aCanvas)>;
// Writes an animation of aFrames frames painted by aPaint to aTarget, telling aProgress after
// each frame (ECancelled when it cancels); a failure or a cancel leaves the file as it was.
using TAnimationWriter =
    std::function<void(const TAnimationTarget& aTarget, int64_t aFrames, const TFramePainter& aPaint, const TProgress& aProgress)>;

// The writer animations are exported with, set by the program once (its pictures are the
// host's); without one an export says that this build writes no animations.
void SetAnimationWriter(TAnimationWriter aWriter);

// The breeding program's animation exports: the parent morphing into the partner, or the parent
// wriggling as the viewer's worm does. One question (size, frames per second, the ticks of a
// wriggle, background, look, and for a morph whether it comes back), then the file (GIF or
// WebP by its suffix or the kind chosen), then progress that can be cancelled (no file is
// left). What was chosen is offered again at the next export of the same kind, also after a
// restart (Choices and SetChoices, kept with the session).
class TAnimationExport {
public:
    enum TBackgroundChoice { WhiteBackground, BlackBackground, TransparentBackground };
    // The most frames an export makes.
    static constexpr int32_t MaxFrames = 2000;

    struct TChoices {
        int Size = 600;
        int FramesPerSecond = 10;
        int Ticks = 100;
        int Background = WhiteBackground;
        int Look = 0;  // TWormColouring
        bool Back = false;
        std::string File;
        int Filter = 0;  // 0 GIF, 1 WebP

        bool operator==(const TChoices&) const = default;
    };
    // What both kinds of animation were last asked with, kept with the session.
    struct TRemembered {
        TChoices Morph{600, 10, 100, WhiteBackground, 0, false, "morph.gif", 0};
        TChoices Wriggle{600, 10, 100, WhiteBackground, 0, false, "wriggle.gif", 0};

        bool operator==(const TRemembered&) const = default;
    };
    // The most frames a second an animation is offered with.
    static constexpr int MaxFramesPerSecond = 100;

    // The morph from aParent's gene to aPartner's as aSettings morph; the path written, or nullopt
    // when cancelled or not written (which was shown).
    std::optional<std::string> ExportMorph(const TWorm& aParent, const TWorm& aPartner, const TBreederSettings& aSettings);
    std::optional<std::string> ExportWriggle(const TWorm& aParent);

    // What the next export of each kind offers (the last answers), also after a restart.
    const TRemembered& Choices() const { return FChoices; }
    void SetChoices(const TRemembered& aChoices) { FChoices = aChoices; }
    // The next export of each kind offers aLook (the screen's, once the user chose it there).
    void OfferLook(TWormColouring aLook) { FChoices.Morph.Look = FChoices.Wriggle.Look = static_cast<int>(aLook); }

    // Whether a file named aPath, chosen under filter aFilter, is written as WebP.
    static bool WebpFor(const std::string& aPath, int aFilter);

private:
    std::optional<std::string> Export(const std::string& aCaption, const TWorm& aParent, bool aMorph, TChoices& aChoices,
                                      const std::function<void(std::vector<std::unique_ptr<TGene>>&)>& aGenes);

    TRemembered FChoices;
};
