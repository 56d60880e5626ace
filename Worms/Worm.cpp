#include "Worms/Worm.h"

#include <algorithm>

#include "Ui/WinControl.h"
#include "Worms/GeneBox.h"
#include "Worms/core/WormGeometry.h"
#include "Worms/WormPanel.h"
#include "Worms/core/WormPointList.h"

namespace {

// Stores aValue in aField and requests a repaint, unless nothing changes.
template <class V>
void SetAndRepaint(TWorm& aWorm, V& aField, const V& aValue) {
    if (aField == aValue) return;
    aField = aValue;
    aWorm.Invalidate();
}

// ---- Worm panel: the breeding that a worm dropped on a worm of a panel starts.
// Runs Mate on the worm panel that is aTarget's parent; does nothing under any other parent.
void MateParentPanel(TWorm& aTarget) {
    if (auto* panel = dynamic_cast<TWormPanel*>(aTarget.Parent())) panel->Mate();
}

// ---- Gene box: the source of a gene dragged out of a gene list box.
bool IsGeneBox(TObject* aSource) { return dynamic_cast<const TGeneBox*>(aSource) != nullptr; }
// The gene the gene box aSource drags (nullptr when none); called only when IsGeneBox(aSource).
const TGene* DraggedGene(TObject* aSource) {
    const auto* box = dynamic_cast<const TGeneBox*>(aSource);
    return box != nullptr ? box->DraggedGene() : nullptr;
}

}  // namespace

// The look and the breeding parameters start at their defaults (TWormLook, TBreedingParams).
TWorm::TWorm(TComponent* anOwner) : TGraphicControl(anOwner), FGene(std::make_unique<TGene>()) {
    SetSize(DefaultSize);
    SetWidth(DefaultWidth);
    SetHeight(DefaultHeight);
    OnDragDrop = [this](TObject* Sender, TObject* Source, int X, int Y) { WormDragDrop(Sender, Source, X, Y); };
    OnDragOver = [this](TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept) {
        WormDragOver(Sender, Source, X, Y, State, Accept);
    };
    OnEndDrag = [this](TObject* Sender, TObject* Target, int X, int Y) { WormEndDrag(Sender, Target, X, Y); };
    OnMouseDown = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
        WormMouseDown(Sender, Button, Shift, X, Y);
    };
    SetDragMode(TDragMode::dmManual);
    FillRandom();
}

TWorm::~TWorm() {
    // csDestroying first, so that the size change below does not refill or notify.
    Destroying();
    SetSize(0);
    FGene.reset();
}

std::unique_ptr<TGene> CopyOfGene(const TWorm* aWorm) {
    return std::make_unique<TGene>(aWorm != nullptr ? aWorm->Gene() : nullptr);
}

void TWorm::SetSize(int32_t aValue) {
    FGene->SetSize(aValue);
    if (!ComponentState().Contains(TComponentStateFlag::csDestroying)) FillRandom();
}

void TWorm::SetAudible(bool aValue) {
    if (aValue == FAudible) return;
    if (aValue) ClearSiblingsAudible();
    FAudible = aValue;
    if (FAudible) FireEvent(OnAudible, this);
    Invalidate();
}

void TWorm::SetFrozen(bool aValue) {
    if (aValue == FFrozen) return;
    if (aValue) ClearSiblingsFrozen();
    FFrozen = aValue;
    if (FFrozen) FireEvent(OnFrozen, this);
    Invalidate();
}

// The parent's child list is read afresh at every step, so that nothing is read past its end.
void TWorm::ClearSiblingsAudible() {
    const TWinControl* parent = Parent();
    if (parent == nullptr) return;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        if (auto* sibling = dynamic_cast<TWorm*>(parent->Controls(i))) sibling->SetAudible(false);
    }
}

void TWorm::ClearSiblingsFrozen() {
    const TWinControl* parent = Parent();
    if (parent == nullptr) return;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        if (auto* sibling = dynamic_cast<TWorm*>(parent->Controls(i))) sibling->SetFrozen(false);
    }
}

void TWorm::SetClearance(uint8_t aValue) { SetAndRepaint(*this, FLook.Clearance, aValue); }
void TWorm::SetBackColor(TColor aValue) { SetAndRepaint(*this, FLook.BackColor, aValue); }
void TWorm::SetBorderColorNormal(TColor aValue) { SetAndRepaint(*this, FLook.BorderColorNormal, aValue); }
void TWorm::SetBorderColorAudible(TColor aValue) { SetAndRepaint(*this, FLook.BorderColorAudible, aValue); }
void TWorm::SetBorderColorFrozen(TColor aValue) { SetAndRepaint(*this, FLook.BorderColorFrozen, aValue); }
void TWorm::SetBorderColorBoth(TColor aValue) { SetAndRepaint(*this, FLook.BorderColorBoth, aValue); }
void TWorm::SetPenColor(TColor aValue) { SetAndRepaint(*this, FLook.PenColor, aValue); }
void TWorm::SetTransparent(bool aValue) { SetAndRepaint(*this, FLook.Transparent, aValue); }
void TWorm::SetDrawLines(bool aValue) { SetAndRepaint(*this, FLook.DrawLines, aValue); }

void TWorm::SetLook(const TWormLook& aLook) {
    SetClearance(aLook.Clearance);
    SetBackColor(aLook.BackColor);
    SetBorderColorNormal(aLook.BorderColorNormal);
    SetBorderColorAudible(aLook.BorderColorAudible);
    SetBorderColorFrozen(aLook.BorderColorFrozen);
    SetBorderColorBoth(aLook.BorderColorBoth);
    SetPenColor(aLook.PenColor);
    SetTransparent(aLook.Transparent);
    SetDrawLines(aLook.DrawLines);
}

void TWorm::FillRandom() {
    ::FillRandom(*FGene);
    DoWormChanged();
}

void TWorm::Mutate() {
    ::Mutate(*FGene, FBreeding);
    DoWormChanged();
}

void TWorm::MateWith(const TWorm* aWorm) {
    if (aWorm == nullptr) return;
    Crossover(*FGene, aWorm->Gene(), FBreeding);
    Mutate();
}

void TWorm::MorphTo(const TWorm* aWorm) {
    if (aWorm == nullptr) return;
    ::MorphTo(*FGene, aWorm->Gene(), FBreeding);
    DoWormChanged();
}

void TWorm::MorphShortWayTo(const TWorm* aWorm) {
    if (aWorm == nullptr) return;
    MorphShortWay(*FGene, aWorm->Gene(), FBreeding);
    DoWormChanged();
}

void TWorm::CopyFrom(const TGene* aGene) {
    if (aGene != nullptr) {
        SetSize(aGene->Size());
        // aGene is read only now, after the refill: the worm's own gene copies onto itself
        // and keeps the refill. The notification above may have resized aGene (a handler is
        // free to), so only the bytes that both genes still hold are copied.
        const int32_t count = std::min(FGene->Size(), aGene->Size());
        if (aGene != FGene.get() && count > 0) std::copy_n(aGene->Bytes(), count, FGene->Bytes());
    }
    DoWormChanged();
}

void TWorm::CopyFrom(const TWorm* aWorm) {
    if (aWorm == nullptr) return;
    CopyFrom(aWorm->Gene());
}

void TWorm::TriggerChange() { DoWormChanged(); }

void TWorm::DoWormChanged() {
    if (FAudible && OnWormChanged) {
        const std::unique_ptr<TGene> copy = CopyOfGene(this);
        FireEvent(OnWormChanged, this, copy.get());
    }
    Invalidate();
}

TColor TWorm::BorderColor() const {
    if (FAudible) return FFrozen ? FLook.BorderColorBoth : FLook.BorderColorAudible;
    return FFrozen ? FLook.BorderColorFrozen : FLook.BorderColorNormal;
}

// A size of 0 or below walks no step: the figure is the origin alone, and only the background
// and the border show.
void TWorm::Paint() {
    const TColor border = BorderColor();
    const int32_t size = std::max(Size(), 0);
    TWormPointList points(size);
    const TWormBounds bounds = BuildPoints(FGene->Bytes(), size, points.Data());
    ScalePoints(points.Data(), points.Count(), bounds, Width(), Height(), FLook.Clearance);

    TCanvas& canvas = Canvas();
    canvas.Brush().Color = FLook.BackColor;
    canvas.Pen().Color = border;
    canvas.Pen().Width = 4;
    canvas.Rectangle(1, 1, Width(), Height());
    canvas.Pen().Color = FLook.PenColor;
    canvas.Pen().Width = 1;
    if (FLook.DrawLines) {
        canvas.MoveTo(RoundPixel(points[0].X), RoundPixel(points[0].Y));
        for (int32_t i = 1; i <= size; ++i) canvas.LineTo(RoundPixel(points[i].X), RoundPixel(points[i].Y));
    } else {
        for (int32_t i = 1; i < size; ++i) {
            const int x = RoundPixel(points[i].X);
            const int y = RoundPixel(points[i].Y);
            canvas.Ellipse(x - 2, y - 2, x + 2, y + 2);
        }
    }
}

void TWorm::WormMouseDown(TObject*, TMouseButton Button, TShiftState, int, int) {
    switch (Button) {
        case TMouseButton::mbLeft:
            SetAudible(true);
            BeginDrag(false, -1);
            break;
        case TMouseButton::mbRight:
            SetFrozen(true);
            break;
        default:
            break;
    }
}

void TWorm::WormDragOver(TObject*, TObject* Source, int, int, TDragState, bool& Accept) {
    const auto* worm = dynamic_cast<const TWorm*>(Source);
    Accept = (worm != nullptr && worm != this) || IsGeneBox(Source);
}

void TWorm::WormDragDrop(TObject*, TObject* Source, int, int) {
    SetAudible(true);
    const auto* worm = dynamic_cast<const TWorm*>(Source);
    if (worm != nullptr && worm != this) {
        MateParentPanel(*this);
    } else if (IsGeneBox(Source)) {
        CopyFrom(DraggedGene(Source));
    }
}

void TWorm::WormEndDrag(TObject*, TObject*, int, int) {}
