#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Ui/Control.h"
#include "Ui/WindowHandle.h"

// Paints the graphic child aChild on aCanvas (its origin at the child's top-left corner, clipped
// to it) in place of the child's own paint, or returns false to leave the child to paint itself.
using TPaintChildEvent = std::function<bool(TCanvas& aCanvas, TControl& aChild)>;

// A control that can have a window of its own and child controls. Child controls are kept in
// insertion order; windowed children lie above graphic ones. The control destroys its child
// controls, the last first, in its destructor.
//
// The window (Handle) is made through the host when the control is shown (or by
// HandleNeeded); OnResize fires after a size change only while the window exists.
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* anOwner);
    TWinControl(const TWinControl&) = delete;
    TWinControl& operator=(const TWinControl&) = delete;
    ~TWinControl() override;

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    // Throws EListError for an index outside 0..ControlCount() - 1.
    TControl* Controls(int anIndex) const;
    // Index of aControl among the child controls, -1 when it is not one.
    int IndexOfControl(const TControl* aControl) const;

    // The child control at aPoint (client coordinates), the topmost first: windowed children
    // (when allowed), then graphic ones, each from the last to the first. Invisible children,
    // and disabled ones unless allowed, are passed over. nullptr when none.
    TControl* ControlAtPos(TPoint aPoint, bool AllowDisabled = false, bool AllowWinControls = false) const;
    // The deepest visible, enabled control at aScreenPoint within this control (the control
    // itself when no child lies there); nullptr when the point lies outside it.
    TControl* ControlAtScreenPos(TPoint aScreenPoint);

    TRect ClientRect() const override;
    TPoint ClientOrigin() const override;
    void SetClientWidth(int aValue);
    void SetClientHeight(int aValue);
    // Width of the frame around the client area on each side (0 without a frame).
    virtual int BorderSize() const { return 0; }

    bool HandleAllocated() const { return FHandle != nullptr; }
    TWindowHandle* Handle() const { return FHandle.get(); }
    // Makes the window (and the parent's first, and every windowed child's) when missing.
    void HandleNeeded();
    // Destroys the window and the windows of the windowed children.
    void DestroyHandle();

    bool DoubleBuffered() const { return FDoubleBuffered; }
    void SetDoubleBuffered(bool aValue);

    // Alignment of the child controls. DisableAlign / EnableAlign nest; a realign asked for in
    // between runs once at the last EnableAlign.
    void DisableAlign() { ++FAlignDisabled; }
    void EnableAlign();
    void Realign();
    void Loaded() override;

    // The host reports that the window was moved or resized (by the user or the window
    // manager): the bounds follow without being sent back to the window.
    void WindowBoundsChanged(const TRect& aBounds);

    // Repaint of a part of the window, in client coordinates.
    void InvalidateRect(const TRect& aRect);
    void Invalidate() override;

    // The options of the canvas that the control's window paints on (antialiasing, pen scale):
    // its own when set, else its parent's; none anywhere leaves the canvas's own.
    std::optional<TCanvasOptions> CanvasOptions() const;
    // nullopt: the parent's again. Repaints the control and its windowed children. Throws
    // ERangeError for options that are not Valid.
    void SetCanvasOptions(const std::optional<TCanvasOptions>& aValue);

    // What the control's own window shows: Paint, then its visible graphic children in order,
    // each with the canvas origin at its top-left corner and clipped to it. The canvas origin
    // is at the window's top-left corner. The canvas has the control's CanvasOptions while it
    // paints.
    void PaintWindow(TCanvas& aCanvas);
    // PaintWindow, then the visible windowed children likewise: the whole subtree on one canvas.
    void PaintTo(TCanvas& aCanvas);
    // Asked for each visible graphic child as the window paints it; none: every child paints
    // itself. Setting or clearing it asks for no repaint.
    TPaintChildEvent OnPaintChild;

    TNotifyEvent OnResize;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    // Whether the control acts on aKey itself while it has the focus (an edit's typing, a
    // slider's arrows), so that the form's shortcuts leave the key to it. None by default.
    virtual bool KeepsKey(uint16_t aKey, TShiftState aShift) const;

    // Key hooks; each fires its event.
    virtual void KeyDown(uint16_t& Key, TShiftState Shift);
    virtual void KeyUp(uint16_t& Key, TShiftState Shift);
    virtual void KeyPress(char& Key);

    // Adds and removes child controls; SetParent uses them.
    void InsertControl(TControl* aControl);
    void RemoveControl(TControl* aControl);

protected:
    // Paints the window's own content on Canvas(), the origin at the window's top-left corner.
    // The default fills the window with Color.
    void Paint() override;
    // Narrows the rectangle that aligned children share (a panel's bevels, for instance).
    virtual void AdjustClientRect(TRect& aRect) const;
    // Fires OnResize.
    virtual void Resize();
    // Runs the alignment of the children now.
    virtual void AlignControls();
    // The host's window for this control was just made.
    virtual void HandleCreated() {}

    void BoundsChanged(const TRect& anOldBounds) override;
    void VisibleChanged() override;
    void ConstraintsChanged() override;
    void ColorChanged() override;
    void FontChanged() override;
    void CaptionChanged() override;
    // Tells the window (when there is one) that its look changed.
    void NotifyStyleChanged();

private:
    friend class TControl;

    void CreateHandle();
    void RequestAlign();
    void PaintChild(TCanvas& aCanvas, TControl& aChild, bool aWindowed);
    void PaintWindowContent(TCanvas& aCanvas);
    // Repaints this control and its windowed children, as a change of inherited options needs.
    void InvalidateTree();

    std::vector<TControl*> FControls;
    std::unique_ptr<TWindowHandle> FHandle;
    std::optional<TCanvasOptions> FCanvasOptions;
    bool FDoubleBuffered = false;
    int FAlignDisabled = 0;
    bool FAlignPending = false;
    bool FAligning = false;
    bool FBoundsFromWindow = false;
};
