#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Ui/ListBoxView.h"
#include "Ui/PaintPacer.h"
#include "Ui/ValueControlView.h"
#include "Ui/Rect.h"
#include "Ui/RecordingCanvas.h"
#include "Ui/WindowHandle.h"

class THeadlessHost;
class TWinControl;

// A window of the headless host: records every notice as a line ("Invalidate 0 0 10 10",
// "Bounds", "Visible", "Text", "Style", "Focus", "Activate", "RowInserted 2", "ValueChanged", ...). A
// maximized top-level form is given the screen's size. An invalidation asks the host for a
// frame; when it comes, a window whose control is showing paints it (PaintWindow) onto a
// recording canvas.
class THeadlessWindow : public TWindowHandle, public TListBoxView, public TValueControlView, private TPaintTarget {
public:
    THeadlessWindow(THeadlessHost& aHost, TWinControl& aControl);
    THeadlessWindow(const THeadlessWindow&) = delete;
    THeadlessWindow& operator=(const THeadlessWindow&) = delete;
    ~THeadlessWindow() override;

    const std::vector<std::string>& Events() const { return FEvents; }
    void ClearEvents() { FEvents.clear(); }
    // The host's time (Now) of every paint, in order.
    const std::vector<uint64_t>& PaintTimes() const { return FPaintTimes; }
    // The calls of the last paint.
    const std::vector<TCanvasCall>& LastPaint() const { return FLastPaint; }

    void Invalidate(const TRect& aRect) override;
    void BoundsChanged() override;
    void VisibleChanged() override;
    void TextChanged() override;
    void StyleChanged() override;
    void FocusRequested() override;
    void ActivateRequested() override;

    void RowInserted(int aRow) override;
    void RowDeleted(int aRow) override;
    void RowChanged(int aRow) override;
    void RowMoved(int aFrom, int aTo) override;
    void RowsReset() override;
    void PictureChanged(int aRow) override;
    void SelectionChanged() override;
    void TopIndexChanged() override;
    void DropGapChanged() override;

    void ValueChanged() override;
    void RangeChanged() override;
    // A number typed into a spin edit's box and not settled on yet (no Enter, the box not left);
    // SettleTyping gives it to the spin edit, as the screen's box does.
    void TypeUnsettled(int32_t aNumber) { FTyped = aNumber; }
    void SettleTyping() override;

private:
    void ApplyWindowState();
    void PaintPending() override;

    THeadlessHost& FHost;
    TWinControl& FControl;
    std::vector<std::string> FEvents;
    std::vector<uint64_t> FPaintTimes;
    std::vector<TCanvasCall> FLastPaint;
    std::optional<int32_t> FTyped;
};
