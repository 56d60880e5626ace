#pragma once

#include "Ui/Rect.h"

// A windowed control's window in the host. The control creates it through the host when it
// needs one and destroys it with itself; the control tells it what changed, and the host
// reads the control's state from there.
class TWindowHandle {
public:
    TWindowHandle() = default;
    TWindowHandle(const TWindowHandle&) = delete;
    TWindowHandle& operator=(const TWindowHandle&) = delete;
    virtual ~TWindowHandle() = default;

    // Schedules a repaint of aRect, given in the control's window coordinates (its top-left
    // corner is (0, 0)).
    virtual void Invalidate(const TRect& aRect) = 0;
    // Left, Top, Width or Height changed.
    virtual void BoundsChanged() = 0;
    // Visible changed.
    virtual void VisibleChanged() = 0;
    // Caption changed.
    virtual void TextChanged() = 0;
    // A property of the window's look changed: colour, font, border, window state, double
    // buffering, size constraints.
    virtual void StyleChanged() = 0;
    // The control became its form's active control: the window takes the keyboard focus (at
    // once, or when its top-level window is next activated).
    virtual void FocusRequested() {}
    // The top-level window is asked to come to the front and become the active window, which
    // gets the keys (TForm::BringToFront).
    virtual void ActivateRequested() {}
};
