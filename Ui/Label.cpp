/*
 * Sizes and paints a one-line caption. Changes of caption, font or auto-size lead to AdjustSize,
 * which measures the text through the host and sets the bounds. Changes of alignment or
 * transparency only repaint, and Paint measures the text again through the canvas to place it.
 */
#include "Ui/Label.h"

#include "Ui/Host.h"

TLabel::TLabel(TComponent* anOwner) : TGraphicControl(anOwner) {
    SetColor(clBtnFace);
    SetParentColor(true);
    SetBounds(0, 0, 65, 17);
    AdjustSize();
}

void TLabel::SetAlignment(TAlignment aValue) {
    if (aValue == FAlignment) return;
    FAlignment = aValue;
    Invalidate();
}

void TLabel::SetTransparent(bool aValue) {
    if (aValue == FTransparent) return;
    FTransparent = aValue;
    Invalidate();
}

void TLabel::SetAutoSize(bool aValue) {
    if (aValue == FAutoSize) return;
    FAutoSize = aValue;
    AdjustSize();
}

void TLabel::CaptionChanged() {
    AdjustSize();
    TGraphicControl::CaptionChanged();
}

void TLabel::FontChanged() {
    AdjustSize();
    TGraphicControl::FontChanged();
}

void TLabel::Loaded() {
    TGraphicControl::Loaded();
    // The inherited Loaded goes first, since AdjustSize does nothing while csLoading is set.
    AdjustSize();
}

void TLabel::AdjustSize() {
    if (!FAutoSize || ComponentState().Contains(TComponentStateFlag::csLoading)) return;
    const TSize extent = Host().TextExtent(Font(), Caption());
    const bool widthFixed = Align() == TAlign::alTop || Align() == TAlign::alBottom || Align() == TAlign::alClient;
    const bool heightFixed = Align() == TAlign::alLeft || Align() == TAlign::alRight || Align() == TAlign::alClient;
    // Aligned alTop at 200 wide, a 40 x 13 text gives 200 x 13.
    SetBounds(Left(), Top(), widthFixed ? Width() : extent.Width, heightFixed ? Height() : extent.Height);
}

void TLabel::Paint() {
    TCanvas& canvas = Canvas();
    const TRect box = ClientRect();
    if (!FTransparent) {
        canvas.Brush().Color = Color();
        canvas.FillRect(box);
    }
    if (Caption().empty()) return;
    // With a clear brush TextOut leaves the box behind the glyphs unfilled, so a transparent label
    // shows what lies beneath.
    canvas.Brush().Style = TBrushStyle::bsClear;
    const TSize extent = canvas.TextExtent(Caption());
    int x = box.Left;
    if (FAlignment == TAlignment::taRightJustify)
        x = box.Right - extent.Width;
    else if (FAlignment == TAlignment::taCenter)
        x = box.Left + (box.Width() - extent.Width) / 2;
    // Text larger than the box gives a negative offset and sticks out evenly on both sides.
    canvas.TextOut(x, box.Top + (box.Height() - extent.Height) / 2, Caption());
}
