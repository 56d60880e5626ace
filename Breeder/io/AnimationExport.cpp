/*
 * Asks how an animation should look and where it goes, makes the genes of its frames and hands a
 * painter to the writer set by the program. The morph and the wriggle differ in their caption,
 * their fifth question and the callback that makes the genes; the rest runs through Export. Export
 * asks first, then remembers the answers, then makes the genes, and paints a frame when the writer
 * calls for it. A cancel and a failure both give nullopt, but only a failure shows a message.
 */
#include "Breeder/io/AnimationExport.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <memory>
#include <vector>

#include "Breeder/ui/BreederText.h"
#include "Breeder/io/GeneAnimation.h"
#include "Breeder/io/WormPicture.h"
#include "Rtl/Exceptions.h"
#include "Rtl/Utf8Path.h"
#include "Ui/Dialogs.h"
#include "Ui/FileQuestion.h"
#include "Ui/ProgressHandle.h"
#include "Ui/ValuesQuestion.h"
#include "Worms/Worm.h"
#include "Worms/core/Gene.h"

namespace {

// A static inside the function is made at the first call, so a caller does not depend on the order
// in which globals are set up. It holds an empty function until SetAnimationWriter is called,
// which Export tests for.
TAnimationWriter& Writer() {
    static TAnimationWriter writer;
    return writer;
}

// In the order of TBackgroundChoice: the index of the answer is remembered and switched on in
// Export.
const std::vector<std::string> BackgroundItems{"White", "Black", "Transparent"};
// In the order of TWormColouring.
const std::vector<std::string> LookItems{"Line", "Colour along the walk", "Colour of the gene"};
const std::vector<std::string> BackItems{"No", "Yes"};
// The order matters: the index chosen here is remembered as Filter, and WebpFor takes 1 for WebP.
const std::vector<TFileFilter> AnimationFilters{{"GIF animations", {"*.gif"}}, {"WebP animations", {"*.webp"}}};

}  // namespace

void SetAnimationWriter(TAnimationWriter aWriter) { Writer() = std::move(aWriter); }

// The suffix wins over the filter: "worm.GIF" under filter 1 is still a GIF, while "worm" or
// "worm.anim" under filter 1 is written as WebP.
bool TAnimationExport::WebpFor(const std::string& aPath, int aFilter) {
    std::string suffix = Utf8FromPath(PathFromUtf8(aPath).extension());
    // Taken as unsigned char because tolower is undefined for negative values, which the bytes of
    // a UTF-8 name can be where char is signed.
    std::transform(suffix.begin(), suffix.end(), suffix.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (suffix == ".webp") return true;
    if (suffix == ".gif") return false;
    return aFilter == 1;
}

std::optional<std::string> TAnimationExport::ExportMorph(const TWorm& aParent, const TWorm& aPartner,
                                                         const TBreederSettings& aSettings) {
    const TGene& to = *aPartner.Gene();
    return Export("Animation: the parent morphing into the partner", aParent, true, FChoices.Morph,
                  [&](std::vector<std::unique_ptr<TGene>>& aGenes) {
                      MorphFrames(*aParent.Gene(), to, aSettings.Breeding, aSettings.ShortWayMorph, MaxFrames,
                                  [&aGenes](const TGene& aGene) { aGenes.push_back(std::make_unique<TGene>(&aGene)); });
                  });
}

std::optional<std::string> TAnimationExport::ExportWriggle(const TWorm& aParent) {
    return Export("Animation: the parent wriggling", aParent, false, FChoices.Wriggle, [&](std::vector<std::unique_ptr<TGene>>& aGenes) {
        // FChoices.Wriggle is also what Export fills as aChoices, and it calls this after storing
        // the answers, so Ticks is the number just given.
        WriggleFrames(*aParent.Gene(), FChoices.Wriggle.Ticks, ViewerWriggle,
                      [&aGenes](const TGene& aGene) { aGenes.push_back(std::make_unique<TGene>(&aGene)); });
    });
}

std::optional<std::string> TAnimationExport::Export(const std::string& aCaption, const TWorm& aParent, bool aMorph,
                                                    TChoices& aChoices,
                                                    const std::function<void(std::vector<std::unique_ptr<TGene>>&)>& aGenes) {
    std::vector<TValueField> fields{
        {"Size", {}, TWormPicture::MinSide, TWormPicture::MaxWormSide(), aChoices.Size, "px"},
        {"Frames per second", {}, 1, MaxFramesPerSecond, aChoices.FramesPerSecond, ""},
        {"Background", BackgroundItems, 0, 0, aChoices.Background, ""},
        {"Look", LookItems, 0, 0, aChoices.Look, ""},
    };
    // The fifth field depends on the kind, and fields[4] is read back by the same test. A wriggle
    // of n ticks has n + 1 frames, so at most 1999 ticks keep it within 2000 frames.
    if (aMorph)
        fields.push_back({"And back again", BackItems, 0, 0, aChoices.Back ? 1 : 0, ""});
    else
        fields.push_back({"Ticks", {}, 1, MaxFrames - 1, aChoices.Ticks, ""});
    // Nothing is remembered until both questions are answered: a cancel at either leaves aChoices
    // as it was.
    if (!AskValues(aCaption, fields)) return std::nullopt;
    const auto file = AskFileToSave({aCaption, aChoices.File, AnimationFilters, aChoices.Filter});
    if (!file) return std::nullopt;
    // The indexes follow the order in which the fields were listed above; a new field has to be
    // added in both places.
    aChoices.Size = fields[0].Clamped(fields[0].Value);
    aChoices.FramesPerSecond = fields[1].Clamped(fields[1].Value);
    aChoices.Background = fields[2].Clamped(fields[2].Value);
    aChoices.Look = fields[3].Clamped(fields[3].Value);
    if (aMorph)
        aChoices.Back = fields[4].Clamped(fields[4].Value) == 1;
    else
        aChoices.Ticks = fields[4].Clamped(fields[4].Value);
    aChoices.File = file->Path;
    aChoices.Filter = file->Filter;

    if (!Writer()) {
        ShowProgramError("This build of the program writes no animations.");
        return std::nullopt;
    }
    std::vector<std::unique_ptr<TGene>> genes;
    aGenes(genes);
    // Back again: the frames in reverse after the last, neither end twice.
    const auto forth = static_cast<int64_t>(genes.size());
    // Five genes make 2 * 5 - 2 = 8 frames: 0 1 2 3 4 3 2 1. With two genes or fewer there is
    // nothing between the ends to go back through.
    const int64_t frames = aChoices.Back && aMorph && forth > 2 ? 2 * forth - 2 : forth;

    TWormPictureStyle style;
    style.Frames = false;
    style.Colouring = static_cast<TWormColouring>(aChoices.Look);
    TAnimationTarget target{aChoices.File, WebpFor(aChoices.File, aChoices.Filter), {aChoices.Size, aChoices.Size},
                            aChoices.FramesPerSecond, clWhite};
    switch (aChoices.Background) {
        case BlackBackground:
            style.Background = clBlack;
            target.Background = clBlack;
            // The parent's look on a black ground: a dark line would not show.
            if (style.Colouring == TWormColouring::Line) style.PenColor = clWhite;
            break;
        case TransparentBackground:
            style.Transparent = true;
            target.Background = std::nullopt;
            break;
        default: style.Background = clWhite; break;
    }
    // The worm painted: the parent's look and size, each frame's gene.
    auto worm = CreateUnowned<TWorm>();
    worm->SetBounds(0, 0, aParent.Width(), aParent.Height());
    worm->SetLook(aParent.Look());
    const int side = aChoices.Size;
    const TFramePainter paint = [&](int64_t aFrame, TCanvas& aCanvas) {
        // On the way back the index counts down: with five genes frame 5 shows gene 8 - 5 = 3, and
        // frame 7 shows gene 1.
        const int64_t index = aFrame < forth ? aFrame : 2 * forth - 2 - aFrame;
        // One worm serves for all frames and takes on the frame's gene before it is painted, so
        // frames may be asked for in any order. The painter refers to locals of Export and must
        // not be called after it returns.
        worm->CopyFrom(genes[static_cast<size_t>(index)].get());
        TWormPicture::PaintWorm(aCanvas, *worm, side, style);
    };
    const std::unique_ptr<TProgressHandle> progress =
        BeginProgress(ProgramName, "Writing " + std::to_string(frames) + " frames to " + aChoices.File);
    try {
        Writer()(target, frames, paint, [&progress](uint64_t aDone, uint64_t aTotal) { return progress->Step(aDone, aTotal); });
    } catch (const ECancelled&) {
        return std::nullopt;
    } catch (const std::exception& e) {
        ShowProgramError("The animation could not be written to " + aChoices.File + ":\n" + e.what());
        return std::nullopt;
    }
    return AbsolutePath(aChoices.File);
}
