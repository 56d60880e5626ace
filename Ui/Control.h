#pragma once

#include <optional>
#include <string>

#include "Ui/Canvas.h"
#include "Ui/Component.h"
#include "Ui/ControlTypes.h"
#include "Ui/Rect.h"
#include "Ui/Transfer.h"

class TWinControl;

// The smallest and largest size a control may take; 0 leaves that side free.
struct TSizeConstraints {
    int MinWidth = 0;
    int MinHeight = 0;
    int MaxWidth = 0;
    int MaxHeight = 0;
    friend bool operator==(const TSizeConstraints&, const TSizeConstraints&) = default;
};

// A visible element: a position and size in its parent's client area, alignment, visibility,
// colour, font, mouse and drag events. Left and Top are relative to the parent's client area;
// a control without a parent has them in screen coordinates.
class TControl : public TComponent {
public:
    explicit TControl(TComponent* anOwner);
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    // Moves the control into aParent's list of child controls (at the end). Throws
    // EInvalidOperation when aParent is the control itself or lies inside it.
    virtual void SetParent(TWinControl* aParent);

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int aValue) { SetBounds(aValue, FTop, FWidth, FHeight); }
    void SetTop(int aValue) { SetBounds(FLeft, aValue, FWidth, FHeight); }
    void SetWidth(int aValue) { SetBounds(FLeft, FTop, aValue, FHeight); }
    void SetHeight(int aValue) { SetBounds(FLeft, FTop, FWidth, aValue); }
    virtual void SetBounds(int aLeft, int aTop, int aWidth, int aHeight);
    TRect BoundsRect() const { return TRect::FromBounds(FLeft, FTop, FWidth, FHeight); }

    // Every size the control takes, by code, alignment or the window, is kept within these;
    // setting them brings the present size within them at once. A top-level window lets the
    // user resize it only within them.
    const TSizeConstraints& Constraints() const { return FConstraints; }
    void SetConstraints(const TSizeConstraints& aValue);

    // The client area in the control's own coordinates: (0, 0) to the client size.
    virtual TRect ClientRect() const;
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    // Screen position of the client area's top-left corner.
    virtual TPoint ClientOrigin() const;
    TPoint ClientToScreen(TPoint aPoint) const { return aPoint + ClientOrigin(); }
    TPoint ScreenToClient(TPoint aPoint) const { return aPoint - ClientOrigin(); }

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign aValue);

    bool Visible() const { return FVisible; }
    void SetVisible(bool aValue);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible, and every parent up to a top-level control visible as well.
    bool Showing() const;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool aValue);

    TColor Color() const { return FColor; }
    // Also ends ParentColor.
    void SetColor(TColor aValue);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool aValue);

    const TFont& Font() const { return FFont; }
    // Also ends ParentFont.
    void SetFont(const TFont& aFont);
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool aValue);

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& aValue);

    // What the control does, shown as a tooltip when the mouse rests on it (HintAt); empty:
    // the parent's hint.
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& aValue) { FHint = aValue; }

    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor aValue) { FCursor = aValue; }
    // The cursor shown while this control is dragged over a target that accepts it.
    TCursor DragCursor() const { return FDragCursor; }
    void SetDragCursor(TCursor aValue) { FDragCursor = aValue; }

    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode aValue) { FDragMode = aValue; }
    // Starts a drag of this control through the active drag manager: at once (Immediate), or
    // once the mouse has moved Threshold pixels in either axis with the button held (-1: the
    // default threshold). Without an active drag manager there is no pointer to follow and
    // nothing happens.
    void BeginDrag(bool Immediate, int Threshold = -1);
    // Whether this control is being dragged (past the threshold).
    bool Dragging() const;

    // Asks the host to repaint the control. Every request is counted (RepaintRequests), also
    // while there is no window to repaint.
    virtual void Invalidate();
    int RepaintRequests() const { return FRepaintRequests; }

    // Mouse and drag events, called only when assigned. Coordinates are client coordinates of
    // the control the event is fired on.
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TEndDragEvent OnEndDrag;
    TMouseWheelEvent OnMouseWheel;
    // Text dropped on the control from another program, within TextDropLimit() bytes (TOfferedText);
    // Sender is the control under the drop: this one or one of its children. Unassigned: the
    // control takes no text drops, and its parent is asked (TextDropTarget).
    std::function<void(TObject* Sender, const TOfferedText& aText)> OnTextDrop;
    // The control is dragged out of the program's windows: what other programs get of it (a
    // text and a picture), or nullopt to keep the drag inside. Unassigned: it stays inside.
    std::function<std::optional<TTransfer>(TObject* Sender)> OnDragOut;
    size_t TextDropLimit() const { return FTextDropLimit; }
    void SetTextDropLimit(size_t aValue) { FTextDropLimit = aValue; }

    // The hooks through which the drag manager (or a test) delivers input; each fires its event.
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void Click();
    virtual void DblClick();
    // The mouse wheel turned over the control by aDelta, in eighths of a degree (120 a notch):
    // Y the wheel, positive turned away from the user (towards the top); X a sideways wheel or
    // tilt, positive towards the left. aMousePos in client coordinates. Whether the control used
    // it (OnMouseWheel's answer; false without a handler): unused, its parent is asked
    // (MouseWheelAt).
    virtual bool MouseWheel(TShiftState Shift, TPoint aDelta, TPoint aMousePos);
    // A control without an OnDragOver handler refuses every source; a handler starts with
    // Accept True and may refuse.
    virtual void DoDragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept);
    virtual void DoDragDrop(TObject* Source, int X, int Y);
    virtual void DoEndDrag(TObject* Target, int X, int Y);
    // Whether a left press and release inside the control makes a Click.
    bool ClicksOnMouseUp() const { return FClicksOnMouseUp; }

    // The canvas while the control paints. Throws EInvalidOperation outside a paint.
    TCanvas& Canvas() const;
    bool Painting() const { return FCanvas != nullptr; }

    // Called by the parent when its colour or font changes, for ParentColor / ParentFont.
    void ParentColorChanged();
    void ParentFontChanged();

protected:
    // Draws the control on Canvas(), whose origin lies at the control's top-left corner.
    virtual void Paint() {}
    // Sets aCanvas as the control's canvas, resets its pen, brush and font (the font to the
    // control's), calls Paint, and clears the canvas again on every path.
    void PaintWithCanvas(TCanvas& aCanvas);

    // Stores new bounds without asking the parent to realign (used by the alignment itself).
    void UpdateBounds(int aLeft, int aTop, int aWidth, int aHeight);
    // The bounds changed: the old and the new rectangle need repainting.
    virtual void BoundsChanged(const TRect& anOldBounds);
    virtual void VisibleChanged() {}
    virtual void ConstraintsChanged() {}
    virtual void ColorChanged();
    virtual void FontChanged();
    virtual void CaptionChanged();

    bool FClicksOnMouseUp = true;

private:
    size_t FTextDropLimit = size_t{1} << 20;
    friend class TWinControl;

    TWinControl* FParent = nullptr;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    TAlign FAlign = TAlign::alNone;
    TSizeConstraints FConstraints;
    bool FVisible = true;
    bool FEnabled = true;
    TColor FColor = clWindow;
    bool FParentColor = false;
    TFont FFont;
    bool FParentFont = true;
    std::string FCaption;
    std::string FHint;
    TCursor FCursor = crDefault;
    TCursor FDragCursor = crDrag;
    TDragMode FDragMode = TDragMode::dmManual;
    int FRepaintRequests = 0;
    TCanvas* FCanvas = nullptr;
};

// The control that takes text dropped on aHit: aHit or the nearest of its parents with an
// OnTextDrop handler; nullptr when none has one.
TControl* TextDropTarget(TControl* aHit);

// The mouse wheel turned at aScreenPoint over aHit: aHit hears it (MouseWheel), then each of its
// parents in turn until one uses it. Whether one did.
bool MouseWheelAt(TControl* aHit, TShiftState aShift, TPoint aDelta, TPoint aScreenPoint);
