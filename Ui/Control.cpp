/*
 * Holds the state that visible elements share and turns changes into repaints, realignments and
 * events. Most setters return early on an equal value, store the new one, then call a virtual hook
 * whose base version invalidates. Repaint requests go to the parent as rectangles in its client
 * area, and sizes pass through UpdateBounds, which applies the constraints. Input hooks fire the
 * matching event, while text drops and wheel turns climb the parent chain until a control takes
 * them.
 */
#include "Ui/Control.h"

#include "Ui/DragManager.h"
#include "Ui/ResetOnExit.h"
#include "Ui/WinControl.h"

TControl::TControl(TComponent* anOwner) : TComponent(anOwner) {}

TControl::~TControl() {
    // Sets csDestroying before the parent is told to remove the control, so code reached from
    // RemoveControl can see that it is going away.
    Destroying();
    if (FParent != nullptr) FParent->RemoveControl(this);
}

void TControl::SetParent(TWinControl* aParent) {
    if (aParent == FParent) return;
    // Walks up from the new parent before anything is changed, so a refused move leaves the
    // control where it was. If B lies in A, A.SetParent(B) meets A on the second step and throws.
    for (const TControl* p = aParent; p != nullptr; p = p->FParent)
        if (p == this) throw EInvalidOperation("A control cannot be its own parent or lie inside itself");
    if (FParent != nullptr) FParent->RemoveControl(this);
    if (aParent != nullptr) aParent->InsertControl(this);
}

void TControl::SetBounds(int aLeft, int aTop, int aWidth, int aHeight) {
    // Compares the requested size, not the constrained one. With MaxWidth 100, asking for 150 at
    // width 100 passes this test, and UpdateBounds then finds nothing to change.
    if (aLeft == FLeft && aTop == FTop && aWidth == FWidth && aHeight == FHeight) return;
    UpdateBounds(aLeft, aTop, aWidth, aHeight);
    // An aligned control goes back where its alignment puts it.
    if (FParent != nullptr && FAlign != TAlign::alNone) FParent->RequestAlign();
}

namespace {

// A limit of 0 or less is ignored. The minimum is applied last and wins a conflict: 50 with
// minimum 80 and maximum 60 gives 80.
int Constrained(int aValue, int aMin, int aMax) {
    if (aMax > 0 && aValue > aMax) aValue = aMax;
    return aMin > 0 && aValue < aMin ? aMin : aValue;
}

}  // namespace

void TControl::SetConstraints(const TSizeConstraints& aValue) {
    if (aValue == FConstraints) return;
    FConstraints = aValue;
    // Sends the present bounds through the new limits; BoundsChanged runs only if the size really
    // changes.
    UpdateBounds(FLeft, FTop, FWidth, FHeight);
    ConstraintsChanged();
    // An aligned control may take more or less of its parent now.
    if (FParent != nullptr && FAlign != TAlign::alNone) FParent->RequestAlign();
}

void TControl::UpdateBounds(int aLeft, int aTop, int aWidth, int aHeight) {
    aWidth = Constrained(aWidth, FConstraints.MinWidth, FConstraints.MaxWidth);
    aHeight = Constrained(aHeight, FConstraints.MinHeight, FConstraints.MaxHeight);
    if (aLeft == FLeft && aTop == FTop && aWidth == FWidth && aHeight == FHeight) return;
    // Taken before the fields are overwritten, because BoundsChanged needs the area the control
    // leaves.
    const TRect old = BoundsRect();
    FLeft = aLeft;
    FTop = aTop;
    FWidth = aWidth;
    FHeight = aHeight;
    BoundsChanged(old);
}

void TControl::BoundsChanged(const TRect& anOldBounds) {
    if (FParent != nullptr && FVisible) FParent->InvalidateRect(anOldBounds);
    Invalidate();
}

TRect TControl::ClientRect() const { return {0, 0, FWidth, FHeight}; }

// Adds up positions through the parents: at (10, 5) in a parent whose client origin is (100, 50),
// the result is (110, 55).
TPoint TControl::ClientOrigin() const {
    const TPoint position{FLeft, FTop};
    return FParent != nullptr ? FParent->ClientOrigin() + position : position;
}

void TControl::SetAlign(TAlign aValue) {
    if (aValue == FAlign) return;
    const TAlign old = FAlign;
    FAlign = aValue;
    if (FParent != nullptr && (old != TAlign::alNone || aValue != TAlign::alNone)) FParent->RequestAlign();
}

void TControl::SetVisible(bool aValue) {
    if (aValue == FVisible) return;
    FVisible = aValue;
    if (FParent != nullptr) {
        // Goes to the parent directly, since Invalidate skips a control that has just been hidden
        // and its old area would stay on screen.
        FParent->InvalidateRect(BoundsRect());
        if (FAlign != TAlign::alNone) FParent->RequestAlign();
    }
    VisibleChanged();
}

bool TControl::Showing() const { return FVisible && (FParent == nullptr || FParent->Showing()); }

void TControl::SetEnabled(bool aValue) {
    if (aValue == FEnabled) return;
    FEnabled = aValue;
    Invalidate();
}

void TControl::SetColor(TColor aValue) {
    // Cleared before the equality test, so setting the colour the control already has still
    // detaches it from its parent's.
    FParentColor = false;
    if (aValue == FColor) return;
    FColor = aValue;
    ColorChanged();
}

void TControl::SetParentColor(bool aValue) {
    if (aValue == FParentColor) return;
    FParentColor = aValue;
    if (FParentColor) ParentColorChanged();
}

void TControl::ParentColorChanged() {
    if (!FParentColor || FParent == nullptr || FParent->Color() == FColor) return;
    // Written directly, because SetColor would end ParentColor and later parent changes would no
    // longer arrive.
    FColor = FParent->Color();
    ColorChanged();
}

void TControl::SetFont(const TFont& aFont) {
    // As with the colour, even an equal font ends the inheritance.
    FParentFont = false;
    if (aFont == FFont) return;
    FFont = aFont;
    FontChanged();
}

void TControl::SetParentFont(bool aValue) {
    if (aValue == FParentFont) return;
    FParentFont = aValue;
    if (FParentFont) ParentFontChanged();
}

void TControl::ParentFontChanged() {
    if (!FParentFont || FParent == nullptr || FParent->Font() == FFont) return;
    FFont = FParent->Font();
    FontChanged();
}

void TControl::SetCaption(const std::string& aValue) {
    if (aValue == FCaption) return;
    FCaption = aValue;
    CaptionChanged();
}

void TControl::ColorChanged() { Invalidate(); }

void TControl::FontChanged() { Invalidate(); }

void TControl::CaptionChanged() { Invalidate(); }

void TControl::BeginDrag(bool Immediate, int Threshold) {
    if (TDragManager* manager = TDragManager::Active()) manager->BeginDrag(*this, Immediate, Threshold);
}

bool TControl::Dragging() const {
    const TDragManager* manager = TDragManager::Active();
    return manager != nullptr && manager->Dragging() && manager->DragSource() == this;
}

void TControl::Invalidate() {
    // Counted first, so requests from hidden or parentless controls are included.
    ++FRepaintRequests;
    if (FParent != nullptr && FVisible) FParent->InvalidateRect(BoundsRect());
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    FireEvent(OnMouseDown, this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
    FireEvent(OnMouseMove, this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    FireEvent(OnMouseUp, this, Button, Shift, X, Y);
}

void TControl::Click() {
    FireEvent(OnClick, this);
}

void TControl::DblClick() {
    FireEvent(OnDblClick, this);
}

void TControl::DoDragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
    // The handler gets Accept by reference, so it starts True, and whatever the handler leaves
    // there is the caller's answer. Without a handler it stays False.
    Accept = static_cast<bool>(OnDragOver);
    FireEvent(OnDragOver, this, Source, X, Y, State, Accept);
}

void TControl::DoDragDrop(TObject* Source, int X, int Y) {
    FireEvent(OnDragDrop, this, Source, X, Y);
}

void TControl::DoEndDrag(TObject* Target, int X, int Y) {
    FireEvent(OnEndDrag, this, Target, X, Y);
}

TCanvas& TControl::Canvas() const {
    if (FCanvas == nullptr) throw EInvalidOperation("Canvas does not allow drawing outside a paint");
    return *FCanvas;
}

void TControl::PaintWithCanvas(TCanvas& aCanvas) {
    // Refuses a nested paint before the canvas is touched, so the paint in progress keeps its
    // state.
    if (FCanvas != nullptr) throw EInvalidOperation(ClassName() + " is already painting");
    const TCanvasState saved(aCanvas);
    aCanvas.Pen() = TPen{};
    aCanvas.Brush() = TBrush{};
    aCanvas.Font() = FFont;
    // Declared after the saved state and so destroyed before it: FCanvas is cleared first, then
    // the canvas gets its old settings back, even when Paint throws.
    const TResetOnExit<TCanvas*> painting(FCanvas, &aCanvas, nullptr);
    Paint();
}

TControl* TextDropTarget(TControl* aHit) {
    for (TControl* control = aHit; control != nullptr; control = control->Parent())
        if (control->OnTextDrop) return control;
    return nullptr;
}

bool TControl::MouseWheel(TShiftState Shift, TPoint aDelta, TPoint aMousePos) {
    bool handled = false;
    FireEvent(OnMouseWheel, this, Shift, aDelta, aMousePos, handled);
    return handled;
}

bool MouseWheelAt(TControl* aHit, TShiftState aShift, TPoint aDelta, TPoint aScreenPoint) {
    for (TControl* control = aHit; control != nullptr; control = control->Parent())
        if (control->MouseWheel(aShift, aDelta, control->ScreenToClient(aScreenPoint))) return true;
    return false;
}
