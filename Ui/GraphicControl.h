#pragma once

#include "Ui/Control.h"

// A control without a window of its own: its parent paints it (in child order) and hit-tests
// it.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* anOwner);

    // Paints the control on aCanvas, whose origin lies at the control's top-left corner: sets
    // the canvas, calls Paint and clears the canvas again on every path. Used by the parent's
    // window, the host and tests.
    void PaintTo(TCanvas& aCanvas) { PaintWithCanvas(aCanvas); }
};
