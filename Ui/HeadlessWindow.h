#pragma once

#include <string>
#include <vector>

#include "Ui/ListBoxView.h"
#include "Ui/Rect.h"
#include "Ui/WindowHandle.h"

class TWinControl;

// A window of the headless host: records every notice as a line ("Invalidate 0 0 10 10",
// "Bounds", "Visible", "Text", "Style", "RowInserted 2", ...). A maximized top-level form is
// given the screen's size.
class THeadlessWindow : public TWindowHandle, public TListBoxView {
public:
    THeadlessWindow(TWinControl& aControl, TSize aScreenSize);

    const std::vector<std::string>& Events() const { return FEvents; }
    void ClearEvents() { FEvents.clear(); }

    void Invalidate(const TRect& aRect) override;
    void BoundsChanged() override;
    void VisibleChanged() override;
    void TextChanged() override;
    void StyleChanged() override;

    void RowInserted(int aRow) override;
    void RowDeleted(int aRow) override;
    void RowChanged(int aRow) override;
    void RowMoved(int aFrom, int aTo) override;
    void RowsReset() override;
    void PictureChanged(int aRow) override;
    void SelectionChanged() override;
    void TopIndexChanged() override;

private:
    void ApplyWindowState();

    TWinControl& FControl;
    TSize FScreenSize;
    std::vector<std::string> FEvents;
};
