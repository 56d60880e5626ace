#include "Ui/Canvas.h"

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
    DoFrame3D(aRect, aTopLeft, aBottomRight, aWidth);
    aRect = aRect.Inflate(-aWidth, -aWidth);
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
    const TRect device = aRect.Offset(FOrigin.X, FOrigin.Y);
    SetDeviceClip(FDeviceClip ? FDeviceClip->Intersect(device) : device);
}

TCanvasState::TCanvasState(TCanvas& aCanvas)
    : FCanvas(aCanvas),
      FPen(aCanvas.Pen()),
      FBrush(aCanvas.Brush()),
      FFont(aCanvas.Font()),
      FPenPos(aCanvas.PenPos()),
      FOrigin(aCanvas.Origin()),
      FDeviceClip(aCanvas.DeviceClip()) {}

TCanvasState::~TCanvasState() {
    FCanvas.Pen() = FPen;
    FCanvas.Brush() = FBrush;
    FCanvas.Font() = FFont;
    FCanvas.FPenPos = FPenPos;
    FCanvas.SetOrigin(FOrigin);
    FCanvas.SetDeviceClip(FDeviceClip);
}
