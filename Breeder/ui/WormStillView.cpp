#include "Breeder/ui/WormStillView.h"

#include <algorithm>
#include <cmath>

#include "Breeder/ui/LookPainting.h"
#include "Worms/core/Gene.h"

namespace {

// Around the worm: a dark field, so that the worm's own background stands out as in the grid.
constexpr TColor FieldColor = 0x303030;
constexpr TColor TextColor = 0xE0E0E0;
// Room kept free around the worm.
constexpr int Margin = 16;

}  // namespace

TWormStillView::TWormStillView(TComponent* anOwner, const TGene& aGene, const TWormLook& aLook, int aCell,
                               const std::string& aTitle)
    : TForm(anOwner), FLook(aLook), FCell(std::max(aCell, 1)) {
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetWindowState(TWindowState::wsMaximized);
    SetCaption(aTitle);
    SetColor(FieldColor);
    SetKeyPreview(true);

    TitleLabel = Create<TLabel>(this);
    TitleLabel->SetParent(this);
    TitleLabel->SetAlign(TAlign::alBottom);
    TitleLabel->SetAlignment(TAlignment::taCenter);
    TFont font = TitleLabel->Font();
    font.Color = TextColor;
    font.Size = 11;
    TitleLabel->SetFont(font);
    TitleLabel->SetCaption(aTitle + "   -   any key or a click goes back to the breeder");

    Worm = Create<TWorm>(this);
    Worm->SetParent(this);
    // The copy is only looked at: the mouse goes to the form, so that no mark is set on it and a
    // click anywhere goes back.
    Worm->SetEnabled(false);
    Worm->CopyFrom(&aGene);

    OnKeyDown = [this](TObject*, uint16_t&, TShiftState) { Close(); };
    OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { FPressed = true; };
    // The release closes, and only after a press here: the release of the click that opened the
    // view does not close it again.
    OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) {
        if (!FPressed) return;
        FPressed = false;
        Close();
    };
    OnResize = [this](TObject*) { Arrange(); };
    Arrange();
}

void TWormStillView::SetColouring(TWormColouring aColouring) {
    FColouring = aColouring;
    PaintWormsInLook(*this, aColouring);
}

void TWormStillView::Arrange() {
    if (Worm == nullptr || TitleLabel == nullptr) return;
    const int height = ClientHeight() - TitleLabel->Height();
    const int side = std::max(std::min(ClientWidth(), height) - 2 * Margin, 1);
    Worm->SetBounds((ClientWidth() - side) / 2, (height - side) / 2, side, side);
    FScale = std::max(static_cast<double>(side) / FCell, 1.0);
    TWormLook look = FLook;
    look.Clearance = static_cast<uint8_t>(std::clamp(std::round(FLook.Clearance * FScale), 0.0, 255.0));
    Worm->SetLook(look);
    // Lines grow with the square root of the size, so that a large worm keeps fine lines.
    SetCanvasOptions(TCanvasOptions{true, std::sqrt(FScale)});
}
