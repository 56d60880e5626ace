// The breeding program's looks on the screen: the worms' figures in the line, a colour along the
// walk or a colour of the gene, in the grid, the album, the preview, the generations' strip and
// the lineage's tree.
#include <string>

#include "Breeder/ui/FormBreeder.h"
#include "Breeder/ui/LineageTreeWindow.h"
#include "Breeder/ui/LookPainting.h"

void TFormBreeder::ShowLook() {
    const TWormColouring look = FSettings.Look;
    PaintWormsInLook(*WormPanel, look);
    if (GenePreview != nullptr) GenePreview->SetColouring(look);
    if (FTree != nullptr) FTree->View->SetColouring(look);
    if (look == FShownLook) return;
    FShownLook = look;
    // The lists keep the pictures they painted until told.
    GeneBox->ItemPicturesChanged();
    if (LineageBox != nullptr) LineageBox->ItemPicturesChanged();
}

void TFormBreeder::NextLook() {
    TBreederSettings next = FSettings;
    next.Look = NextColouring(next.Look);
    ChangeSettings(next);
}
