#pragma once

#include <memory>

#include "Ui/WinControl.h"
#include "Worms/WormLook.h"

class TGene;

// A larger picture of one gene's worm (the gene picked in the album): the largest square that
// fits, centred, drawn smooth by PaintGeneFigure in the look it is given; empty without a gene.
// It keeps a copy of the gene, so that it never reads a gene that its list has let go, and paints
// only when shown and changed.
class TGenePreview : public TWinControl {
public:
    explicit TGenePreview(TComponent* anOwner);

    // Shows aGene (a copy of it), or nothing for nullptr. False, and no repaint, when that is
    // what it shows already.
    bool ShowGene(const TGene* aGene);
    // The gene shown; nullptr when none.
    const TGene* Gene() const { return FGene.get(); }

    const TWormLook& Look() const { return FLook; }
    void SetLook(const TWormLook& aLook);

    // Where the picture lies, in client coordinates.
    TRect PictureRect() const;

protected:
    void Paint() override;

private:
    std::unique_ptr<TGene> FGene;
    TWormLook FLook;
};
