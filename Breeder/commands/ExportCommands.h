#pragma once

#include "Breeder/io/AnimationExport.h"
#include "Breeder/io/PictureExport.h"

class TBreederContext;
class TCommandHandlers;
class TWorm;

// The export (Ctrl+E): pictures of the parent and of the grid, each asked for in turn, or an
// animation of the parent (morphing into the partner, or wriggling). The choices made are kept
// for the next export (and with the session).
class TExportCommands {
public:
    explicit TExportCommands(TBreederContext& aForm) : F(aForm) {}

    void Bind(TCommandHandlers& aHandlers);
    TPictureExport& Pictures() { return FPictures; }
    const TPictureExport& Pictures() const { return FPictures; }
    TAnimationExport& Animations() { return FAnimation; }
    const TAnimationExport& Animations() const { return FAnimation; }
    // The next exports of every kind, pictures and animations, offer aLook.
    void OfferLook(TWormColouring aLook) {
        FPictures.OfferLook(aLook);
        FAnimation.OfferLook(aLook);
    }

private:
    void ExportPictures();
    // The parent morphing into the partner (aMorph; none without a partner) or wriggling.
    void ExportAnimation(const TWorm& aParent, bool aMorph);

    TBreederContext& F;
    TPictureExport FPictures;
    TAnimationExport FAnimation;
};
