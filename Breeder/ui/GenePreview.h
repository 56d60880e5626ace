#pragma once

#include <cstdint>
#include <memory>

#include "Breeder/model/WormLooks.h"
#include "Ui/WinControl.h"
#include "Worms/WormLook.h"

class TGene;

// A larger picture of one gene's worm (the gene picked in the album): the largest square that
// fits, centred, drawn smooth by PaintGeneFigure in the look it is given, its figure coloured as
// the colouring it is given says (LookPainting.h); empty without a gene.
// It keeps a copy of the gene, so that it never reads a gene that its list has let go, and paints
// only when shown and changed. A gene too long for worms (LongGenes.h) is neither copied nor
// drawn: its picture is crossed out.
class TGenePreview : public TWinControl {
public:
    explicit TGenePreview(TComponent* anOwner);

    // Shows aGene (a copy of it), or nothing for nullptr. False, and no repaint, when that is
    // what it shows already.
    bool ShowGene(const TGene* aGene);
    // The gene shown; nullptr when none, or when it is too long for worms.
    const TGene* Gene() const { return FGene.get(); }
    // The size of the gene too long for worms that is shown crossed out; 0 when none is.
    int32_t TooLongGeneSize() const { return FTooLongSize; }

    const TWormLook& Look() const { return FLook; }
    void SetLook(const TWormLook& aLook);
    TWormColouring Colouring() const { return FColouring; }
    void SetColouring(TWormColouring aColouring);

    // Where the picture lies, in client coordinates.
    TRect PictureRect() const;

protected:
    void Paint() override;

private:
    std::unique_ptr<TGene> FGene;
    int32_t FTooLongSize = 0;
    TWormLook FLook;
    TWormColouring FColouring = TWormColouring::Line;
};
