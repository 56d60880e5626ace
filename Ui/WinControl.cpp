/*
 * Keeps a control's list of children and ties it to a window of the host: it creates and destroys
 * the windows, lays out aligned children, finds the control under a point and paints. Children
 * that are TWinControls get windows of their own, while the others are painted on this control's
 * canvas. Windows are made parent first and dropped children first. State can change without a
 * window, as notices go to FHandle only while it exists. Changes of size, children or alignment
 * lead to Realign, which holds back nested and disabled rounds.
 */
#include "Ui/WinControl.h"

#include <algorithm>

#include "Rtl/Exceptions.h"
#include "Ui/Host.h"
#include "Ui/ResetOnExit.h"

TWinControl::TWinControl(TComponent* anOwner) : TControl(anOwner) {}

TWinControl::~TWinControl() {
    Destroying();
    // Each child leaves the list in its own destructor.
    while (!FControls.empty()) delete FControls.back();
    // The list is empty by now, so this drops only the control's own window. It does nothing when
    // a derived destructor has already called DestroyHandle.
    DestroyHandle();
}

TControl* TWinControl::Controls(int anIndex) const {
    if (anIndex < 0 || anIndex >= ControlCount()) throw EListError::IndexOutOfBounds(anIndex);
    return FControls[static_cast<size_t>(anIndex)];
}

// Gives -1 for null and for a control that is not a direct child.
int TWinControl::IndexOfControl(const TControl* aControl) const {
    const auto it = std::find(FControls.begin(), FControls.end(), aControl);
    return it == FControls.end() ? -1 : static_cast<int>(it - FControls.begin());
}

void TWinControl::InsertControl(TControl* aControl) {
    if (aControl == nullptr || aControl->FParent == this) return;
    // Leaving the old parent first keeps a control in one list at a time; it also drops the
    // control's old window, which lived in that parent's.
    if (aControl->FParent != nullptr) aControl->FParent->RemoveControl(aControl);
    FControls.push_back(aControl);
    aControl->FParent = this;
    // FParent is set by now, so the child can take color and font from its new parent before its
    // window is made.
    aControl->ParentColorChanged();
    aControl->ParentFontChanged();
    // Without a window here the child waits: CreateHandle makes the children's windows along with
    // this one.
    if (auto* windowed = dynamic_cast<TWinControl*>(aControl); windowed != nullptr && HandleAllocated())
        windowed->HandleNeeded();
    if (aControl->Visible()) InvalidateRect(aControl->BoundsRect());
    if (aControl->Align() != TAlign::alNone) RequestAlign();
}

void TWinControl::RemoveControl(TControl* aControl) {
    const auto it = std::find(FControls.begin(), FControls.end(), aControl);
    if (it == FControls.end()) return;
    // While this control is being destroyed, repainting its area or aligning the remaining
    // children would be wasted work.
    const bool destroying = ComponentState().Contains(TComponentStateFlag::csDestroying);
    if (!destroying && aControl->Visible()) InvalidateRect(aControl->BoundsRect());
    FControls.erase(it);
    aControl->FParent = nullptr;
    // NOTE: a control removed from its destructor is no longer a TWinControl here; its window
    // is gone already.
    if (auto* windowed = dynamic_cast<TWinControl*>(aControl)) windowed->DestroyHandle();
    // Comes after the erase, so the remaining children share out the space the control held.
    if (!destroying && aControl->Align() != TAlign::alNone) RequestAlign();
}

TControl* TWinControl::ControlAtPos(TPoint aPoint, bool AllowDisabled, bool AllowWinControls) const {
    const auto hits = [&](const TControl* aControl) {
        return aControl->Visible() && (AllowDisabled || aControl->Enabled()) && aControl->BoundsRect().Contains(aPoint);
    };
    // Windowed children are tried first because their windows lie above what this control paints.
    // Each pass runs backwards, as later children are painted over earlier ones.
    if (AllowWinControls) {
        for (auto it = FControls.rbegin(); it != FControls.rend(); ++it)
            if (dynamic_cast<const TWinControl*>(*it) != nullptr && hits(*it)) return *it;
    }
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it)
        if (dynamic_cast<const TWinControl*>(*it) == nullptr && hits(*it)) return *it;
    return nullptr;
}

TControl* TWinControl::ControlAtScreenPos(TPoint aScreenPoint) {
    if (!Visible() || !Enabled()) return nullptr;
    const TPoint point = ScreenToClient(aScreenPoint);
    const int border = BorderSize();
    // The point is relative to the client area, so the border has negative coordinates: 100 wide
    // with a border of 2 covers -2..98. A hit on the border, or on a disabled child, gives this
    // control.
    if (!TRect{-border, -border, Width() - border, Height() - border}.Contains(point)) return nullptr;
    TControl* child = ControlAtPos(point, false, true);
    if (child == nullptr) return this;
    if (auto* windowed = dynamic_cast<TWinControl*>(child)) {
        TControl* deeper = windowed->ControlAtScreenPos(aScreenPoint);
        return deeper != nullptr ? deeper : windowed;
    }
    return child;
}

TRect TWinControl::ClientRect() const {
    const int border = BorderSize();
    // A control narrower than its two borders gets an empty client area, not a negative one: width
    // 3 with border 2 gives 0.
    return {0, 0, std::max(0, Width() - 2 * border), std::max(0, Height() - 2 * border)};
}

TPoint TWinControl::ClientOrigin() const {
    const int border = BorderSize();
    return TControl::ClientOrigin() + TPoint{border, border};
}

// The reverse of ClientRect: a client width of 100 with a border of 2 asks for a width of 104.
void TWinControl::SetClientWidth(int aValue) { SetWidth(aValue + 2 * BorderSize()); }

void TWinControl::SetClientHeight(int aValue) { SetHeight(aValue + 2 * BorderSize()); }

void TWinControl::HandleNeeded() {
    if (HandleAllocated()) return;
    // A child's window lives in its parent's, which makes the windows of its children.
    if (Parent() != nullptr && !Parent()->HandleAllocated()) Parent()->HandleNeeded();
    // Tested again because the parent's CreateHandle, just run, normally makes this window in its
    // own loop; a second CreateHandle would replace it.
    if (!HandleAllocated()) CreateHandle();
}

void TWinControl::CreateHandle() {
    // FHandle must be set before the loop below: a child's HandleNeeded looks at its parent's
    // handle and would otherwise call back into this control.
    FHandle = Host().CreateWindowHandle(*this);
    HandleCreated();
    for (size_t i = 0; i < FControls.size(); ++i)
        if (auto* windowed = dynamic_cast<TWinControl*>(FControls[i])) windowed->HandleNeeded();
}

void TWinControl::DestroyHandle() {
    if (!HandleAllocated()) return;
    // The children's windows live inside this one, so they go before it.
    for (TControl* child : FControls)
        if (auto* windowed = dynamic_cast<TWinControl*>(child)) windowed->DestroyHandle();
    FHandle.reset();
}

void TWinControl::SetDoubleBuffered(bool aValue) {
    if (aValue == FDoubleBuffered) return;
    FDoubleBuffered = aValue;
    NotifyStyleChanged();
}

void TWinControl::EnableAlign() {
    // Disabling nests: after two disables the first call leaves the count at 1 and aligns nothing.
    // The second reaches 0 and runs the one round that was held back, if any was asked for. An
    // extra call does not take the count below 0.
    if (FAlignDisabled > 0) --FAlignDisabled;
    if (FAlignDisabled == 0 && FAlignPending) Realign();
}

void TWinControl::Realign() {
    if (ComponentState().Contains(TComponentStateFlag::csDestroying)) return;
    if (FAlignDisabled > 0) {
        FAlignPending = true;
        return;
    }
    // A child that changes its own size while being aligned does not start another round.
    if (FAligning) return;
    // Cleared before the round, so that a request held back during it stays pending.
    FAlignPending = false;
    // The flag falls back to false even when a resize handler throws; otherwise no later round
    // would run.
    const TResetOnExit<bool> aligning(FAligning, true, false);
    AlignControls();
}

void TWinControl::RequestAlign() { Realign(); }

void TWinControl::Loaded() {
    TControl::Loaded();
    Realign();
}

void TWinControl::AdjustClientRect(TRect&) const {}

void TWinControl::AlignControls() {
    // rest is the space still free, and each aligned child cuts its strip off it. In a 200 by 100
    // client area an alTop child 20 high leaves 200 by 80, an alLeft child 50 wide then gets
    // height 80, and alClient gets 150 by 80 at (50, 20). The order of kinds makes top and bottom
    // span the full width and alClient take what is left.
    TRect rest = ClientRect();
    AdjustClientRect(rest);
    const auto width = [&] { return std::max(0, rest.Width()); };
    const auto height = [&] { return std::max(0, rest.Height()); };
    for (const TAlign kind : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) {
        // By index: an aligned child's resize handler may add or remove controls.
        for (size_t i = 0; i < FControls.size(); ++i) {
            TControl* child = FControls[i];
            if (!child->Visible() || child->Align() != kind) continue;
            switch (kind) {
                case TAlign::alTop:
                    child->UpdateBounds(rest.Left, rest.Top, width(), child->Height());
                    // Reads the height again after UpdateBounds, so the next child starts where
                    // this one really ends even if its size came out different.
                    rest.Top += child->Height();
                    break;
                case TAlign::alBottom:
                    child->UpdateBounds(rest.Left, rest.Bottom - child->Height(), width(), child->Height());
                    rest.Bottom -= child->Height();
                    break;
                case TAlign::alLeft:
                    child->UpdateBounds(rest.Left, rest.Top, child->Width(), height());
                    rest.Left += child->Width();
                    break;
                case TAlign::alRight:
                    child->UpdateBounds(rest.Right - child->Width(), rest.Top, child->Width(), height());
                    rest.Right -= child->Width();
                    break;
                case TAlign::alClient:
                    child->UpdateBounds(rest.Left, rest.Top, width(), height());
                    // Nothing is cut off rest, so several alClient children get the same
                    // rectangle.
                    break;
                case TAlign::alNone:
                    break;
            }
        }
    }
}

void TWinControl::WindowBoundsChanged(const TRect& aBounds) {
    // Marks the change as coming from the window, so that BoundsChanged does not send it back
    // there. The former value is restored, which keeps nested calls right.
    const TResetOnExit<bool> fromWindow(FBoundsFromWindow, true, FBoundsFromWindow);
    SetBounds(aBounds.Left, aBounds.Top, aBounds.Width(), aBounds.Height());
}

void TWinControl::BoundsChanged(const TRect& anOldBounds) {
    const bool resized = anOldBounds.Width() != Width() || anOldBounds.Height() != Height();
    if (HandleAllocated() && !FBoundsFromWindow) FHandle->BoundsChanged();
    TControl::BoundsChanged(anOldBounds);
    if (resized) {
        // A mere move skips this, as children are placed relative to the client area. Aligning
        // comes before Resize, so OnResize finds the children in their new places.
        Realign();
        if (HandleAllocated()) Resize();
    }
}

void TWinControl::Resize() {
    FireEvent(OnResize, this);
}

void TWinControl::VisibleChanged() {
    // Only a control without a parent makes its window on being shown; a child gets one through
    // its parent.
    if (Visible() && Parent() == nullptr) HandleNeeded();
    if (HandleAllocated()) FHandle->VisibleChanged();
}

void TWinControl::ConstraintsChanged() { NotifyStyleChanged(); }

void TWinControl::ColorChanged() {
    TControl::ColorChanged();
    NotifyStyleChanged();
    // By index, since a child's reaction may change the list.
    for (size_t i = 0; i < FControls.size(); ++i) FControls[i]->ParentColorChanged();
}

void TWinControl::FontChanged() {
    TControl::FontChanged();
    NotifyStyleChanged();
    for (size_t i = 0; i < FControls.size(); ++i) FControls[i]->ParentFontChanged();
}

void TWinControl::CaptionChanged() {
    TControl::CaptionChanged();
    if (HandleAllocated()) FHandle->TextChanged();
}

void TWinControl::NotifyStyleChanged() {
    if (HandleAllocated()) FHandle->StyleChanged();
}

void TWinControl::InvalidateRect(const TRect& aRect) {
    if (!HandleAllocated() || aRect.IsEmpty()) return;
    const int border = BorderSize();
    // aRect is in client coordinates and the window counts from its outer corner: with a border of
    // 2, (0, 0, 10, 10) becomes (2, 2, 12, 12).
    FHandle->Invalidate(aRect.Offset(border, border));
}

void TWinControl::Invalidate() {
    // Counts requests even when there is no window to repaint.
    ++FRepaintRequests;
    if (HandleAllocated()) FHandle->Invalidate({0, 0, Width(), Height()});
}

void TWinControl::Paint() {
    Canvas().Brush().Color = Color();
    Canvas().FillRect({0, 0, Width(), Height()});
}

void TWinControl::PaintChild(TCanvas& aCanvas, TControl& aChild, bool aWindowed) {
    const TCanvasState saved(aCanvas);
    const int border = BorderSize();
    // A child's position is relative to the client area, so the border is added. The origin moves
    // first because the clip is given in the child's coordinates; saved undoes both at the end.
    aCanvas.MoveOrigin(border + aChild.Left(), border + aChild.Top());
    aCanvas.IntersectClipRect({0, 0, aChild.Width(), aChild.Height()});
    if (aWindowed)
        static_cast<TWinControl&>(aChild).PaintTo(aCanvas);
    else if (!OnPaintChild || !OnPaintChild(aCanvas, aChild))
        aChild.PaintWithCanvas(aCanvas);
}

std::optional<TCanvasOptions> TWinControl::CanvasOptions() const {
    // The nearest control with options of its own wins, starting with this one; nullopt means none
    // up to the top has any.
    for (const TWinControl* control = this; control != nullptr; control = control->Parent())
        if (control->FCanvasOptions) return control->FCanvasOptions;
    return std::nullopt;
}

void TWinControl::SetCanvasOptions(const std::optional<TCanvasOptions>& aValue) {
    if (aValue && !aValue->Valid()) throw ERangeError();
    if (aValue == FCanvasOptions) return;
    FCanvasOptions = aValue;
    // Windowed descendants may inherit these options and paint in their own windows, so repainting
    // this window alone would leave them as they were.
    InvalidateTree();
}

void TWinControl::InvalidateTree() {
    Invalidate();
    for (TControl* child : FControls)
        if (auto* windowed = dynamic_cast<TWinControl*>(child)) windowed->InvalidateTree();
}

void TWinControl::PaintWindow(TCanvas& aCanvas) {
    const std::optional<TCanvasOptions> options = CanvasOptions();
    if (!options) {
        PaintWindowContent(aCanvas);
        return;
    }
    const TCanvasState saved(aCanvas);
    aCanvas.SetOptions(*options);
    PaintWindowContent(aCanvas);
}

void TWinControl::PaintWindowContent(TCanvas& aCanvas) {
    // Runs before the clip is narrowed, as Paint also covers the border. The children after it are
    // kept inside the client area. Windowed ones are passed over here: they paint in their own
    // windows, or through PaintTo.
    PaintWithCanvas(aCanvas);
    const TCanvasState saved(aCanvas);
    const int border = BorderSize();
    aCanvas.IntersectClipRect(ClientRect().Offset(border, border));
    for (size_t i = 0; i < FControls.size(); ++i) {
        TControl* child = FControls[i];
        if (child->Visible() && dynamic_cast<TWinControl*>(child) == nullptr) PaintChild(aCanvas, *child, false);
    }
}

// Paints the control and everything in it on one canvas, without using the windows. Windowed
// children come after the content and so lie on top, in line with ControlAtPos; PaintChild calls
// back here for each, down the tree.
void TWinControl::PaintTo(TCanvas& aCanvas) {
    PaintWindow(aCanvas);
    const TCanvasState saved(aCanvas);
    const int border = BorderSize();
    aCanvas.IntersectClipRect(ClientRect().Offset(border, border));
    for (size_t i = 0; i < FControls.size(); ++i) {
        TControl* child = FControls[i];
        if (child->Visible() && dynamic_cast<TWinControl*>(child) != nullptr) PaintChild(aCanvas, *child, true);
    }
}

void TWinControl::KeyDown(uint16_t& Key, TShiftState Shift) {
    FireEvent(OnKeyDown, this, Key, Shift);
}

void TWinControl::KeyUp(uint16_t& Key, TShiftState Shift) {
    FireEvent(OnKeyUp, this, Key, Shift);
}

void TWinControl::KeyPress(char& Key) {
    FireEvent(OnKeyPress, this, Key);
}

// No key is kept by default; a control that needs some, as TTrackBar does, overrides this.
bool TWinControl::KeepsKey(uint16_t, TShiftState) const { return false; }
