#pragma once

#include <string>
#include <vector>

#include "Ui/ListBoxView.h"
#include "Ui/Rect.h"
#include "Ui/WindowHandle.h"

class TWinControl;

// A window of the headless host: records every notice as a line ("Invalidate 0 0 10 10",
// "Bounds", "Visible", "Text", "Style", "ItemInserted 2", ...). A maximized top-level form is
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

    void ItemInserted(int anIndex) override;
    void ItemDeleted(int anIndex) override;
    void ItemChanged(int anIndex) override;
    void ItemsReset() override;
    void SelectionChanged() override;
    void TopIndexChanged() override;

private:
    void ApplyWindowState();

    TWinControl& FControl;
    TSize FScreenSize;
    std::vector<std::string> FEvents;
};
