#pragma once

// A host window of a control that holds one value (a track bar's position, a spin edit's
// number, a check box's state, an edit's text and selection) shows it: the control tells it
// every change. A host's window handle for such a control implements this beside TWindowHandle.
class TValueControlView {
public:
    TValueControlView() = default;
    TValueControlView(const TValueControlView&) = delete;
    TValueControlView& operator=(const TValueControlView&) = delete;
    virtual ~TValueControlView() = default;

    // The value changed.
    virtual void ValueChanged() = 0;
    // The range or the steps (an edit's MaxLength) changed (the value may have moved with them;
    // ValueChanged follows).
    virtual void RangeChanged() = 0;
    // Input typed into the view and not reported yet (a number being typed) is reported now, as
    // Enter there would; a view that reports everything at once has nothing to do.
    virtual void SettleTyping() {}
};
