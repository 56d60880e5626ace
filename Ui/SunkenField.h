#pragma once

#include "Ui/Canvas.h"
#include "Ui/Rect.h"

class TWinControl;

// The sunken field of a box that shows text (an edit, a spin edit): made, it paints a 3D
// border two pixels wide around the control's face, filled with the control's Color, on the
// control's canvas, then moves the canvas's origin to the client area's top-left corner and
// clips drawing to the client area, for what the control shows inside. When the field goes out
// of scope the canvas's pen, brush, font, origin and clip are as they were after the fill.
class TSunkenField {
public:
    explicit TSunkenField(const TWinControl& aControl);
    TSunkenField(const TSunkenField&) = delete;
    TSunkenField& operator=(const TSunkenField&) = delete;
    ~TSunkenField() = default;

    // The client area, in the moved coordinates.
    const TRect& Client() const { return FClient; }

private:
    TCanvasState FSaved;
    TRect FClient;
};
