/*
 * Keeps the drawing state that every canvas shares and passes the drawing itself to virtual hooks.
 * Options, origin and clip are compared before they are stored, so a hook runs only for a real
 * change. TCanvasState copies the whole state when made and puts it back through the same paths
 * when destroyed.
 */
#include "Ui/Canvas.h"

#include "Rtl/Exceptions.h"

void TCanvas::MoveTo(int X, int Y) {
    FPenPos = {X, Y};
    DoMoveTo(FPenPos);
}

void TCanvas::LineTo(int X, int Y) {
    const TPoint from = FPenPos;
    FPenPos = {X, Y};
    DoLineTo(from, FPenPos);
}

void TCanvas::Frame3D(TRect& aRect, TColor aTopLeft, TColor aBottomRight, int aWidth) {
    if (aWidth <= 0) return;
    // The hook gets the outer rectangle; the caller's rectangle shrinks afterwards.
    DoFrame3D(aRect, aTopLeft, aBottomRight, aWidth);
    aRect = aRect.Inflate(-aWidth, -aWidth);
}

void TCanvas::SetOptions(const TCanvasOptions& aValue) {
    if (!aValue.Valid()) throw ERangeError();
    ApplyOptions(aValue);
}

void TCanvas::ApplyOptions(const TCanvasOptions& aValue) {
    if (aValue == FOptions) return;
    // Must run before the assignment, while Options() still returns the old values.
    OptionsChanging();
    FOptions = aValue;
}

void TCanvas::SetOrigin(TPoint anOrigin) {
    if (anOrigin == FOrigin) return;
    FOrigin = anOrigin;
    StateChanged();
}

void TCanvas::SetDeviceClip(const std::optional<TRect>& aClip) {
    if (aClip == FDeviceClip) return;
    FDeviceClip = aClip;
    StateChanged();
}

void TCanvas::IntersectClipRect(const TRect& aRect) {
    // With origin (10, 20), a logical rectangle from (0, 0) to (5, 5) becomes (10, 20) to (15,
    // 25).
    const TRect device = aRect.Offset(FOrigin.X, FOrigin.Y);
    SetDeviceClip(FDeviceClip ? FDeviceClip->Intersect(device) : device);
}

TCanvasState::TCanvasState(TCanvas& aCanvas)
    : FCanvas(aCanvas),
      FPen(aCanvas.Pen()),
      FBrush(aCanvas.Brush()),
      FFont(aCanvas.Font()),
      FOptions(aCanvas.Options()),
      FPenPos(aCanvas.PenPos()),
      FOrigin(aCanvas.Origin()),
      FDeviceClip(aCanvas.DeviceClip()) {}

TCanvasState::~TCanvasState() {
    FCanvas.Pen() = FPen;
    FCanvas.Brush() = FBrush;
    FCanvas.Font() = FFont;
    // Valid, as the canvas had them.
    FCanvas.ApplyOptions(FOptions);
    // Set directly, so no DoMoveTo goes out.
    FCanvas.FPenPos = FPenPos;
    FCanvas.SetOrigin(FOrigin);
    FCanvas.SetDeviceClip(FDeviceClip);
}
