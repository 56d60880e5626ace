#include "Ui/SunkenField.h"

#include "Ui/Colors.h"
#include "Ui/WinControl.h"

namespace {

// The border and the face over the whole control; the canvas, for the state to save next.
TCanvas& PaintBorderAndFace(const TWinControl& aControl) {
    TCanvas& canvas = aControl.Canvas();
    TRect frame{0, 0, aControl.Width(), aControl.Height()};
    canvas.Frame3D(frame, clBtnShadow, clBtnHighlight, 1);
    canvas.Frame3D(frame, cl3DDkShadow, cl3DLight, 1);
    canvas.Brush().Color = aControl.Color();
    canvas.FillRect(frame);
    return canvas;
}

}  // namespace

TSunkenField::TSunkenField(const TWinControl& aControl)
    : FSaved(PaintBorderAndFace(aControl)), FClient(aControl.ClientRect()) {
    TCanvas& canvas = aControl.Canvas();
    canvas.MoveOrigin(aControl.BorderSize(), aControl.BorderSize());
    canvas.IntersectClipRect(FClient);
}
