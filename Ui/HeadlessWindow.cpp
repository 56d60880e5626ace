/*
 * Stands in for a screen window by writing each notice from its control into a list of events.
 * Most notices end there; an invalidation also asks the host's pacer for a frame, which comes back
 * through PaintPending, and a change of visibility or style may size a maximized form. The host
 * and the control are held by reference and must outlive the window.
 */
#include "Ui/HeadlessWindow.h"

#include "Ui/Application.h"
#include "Ui/Form.h"
#include "Ui/HeadlessHost.h"
#include "Ui/SpinEdit.h"

THeadlessWindow::THeadlessWindow(THeadlessHost& aHost, TWinControl& aControl) : FHost(aHost), FControl(aControl) {}

// The pacer may still hold a request for this window, and serving it later would call a destroyed
// object.
THeadlessWindow::~THeadlessWindow() { FHost.FPacer.Forget(*this); }

void THeadlessWindow::ApplyWindowState() {
    const auto* form = dynamic_cast<const TForm*>(&FControl);
    // Skips hidden forms and forms inside a parent. A form maximized while hidden gets its size
    // once VisibleChanged comes.
    if (form == nullptr || form->Parent() != nullptr || !form->Visible()) return;
    if (form->WindowState() == TWindowState::wsMaximized)
        FControl.WindowBoundsChanged({0, 0, FHost.ScreenSize().Width, FHost.ScreenSize().Height});
}

// The rectangle is only recorded; the frame it leads to paints through PaintWindow without being
// told an area.
void THeadlessWindow::Invalidate(const TRect& aRect) {
    FEvents.push_back("Invalidate " + std::to_string(aRect.Left) + ' ' + std::to_string(aRect.Top) + ' ' +
                      std::to_string(aRect.Right) + ' ' + std::to_string(aRect.Bottom));
    FHost.FPacer.Request(*this, FHost.FNow);
}

void THeadlessWindow::PaintPending() {
    // A control hidden since the request leaves no paint time, and LastPaint keeps the calls from
    // before.
    if (!FControl.Showing()) return;
    TRecordingCanvas canvas;
    TWinControl& control = FControl;
    CallGuarded([&control, &canvas] { control.PaintWindow(canvas); });
    FPaintTimes.push_back(FHost.Now());
    FLastPaint = canvas.Calls();
}

void THeadlessWindow::BoundsChanged() { FEvents.emplace_back("Bounds"); }

void THeadlessWindow::VisibleChanged() {
    FEvents.emplace_back("Visible");
    ApplyWindowState();
}

void THeadlessWindow::TextChanged() { FEvents.emplace_back("Text"); }

void THeadlessWindow::StyleChanged() {
    FEvents.emplace_back("Style");
    ApplyWindowState();
}

void THeadlessWindow::FocusRequested() { FEvents.emplace_back("Focus"); }

void THeadlessWindow::ActivateRequested() { FEvents.emplace_back("Activate"); }

void THeadlessWindow::ValueChanged() { FEvents.emplace_back("ValueChanged"); }

void THeadlessWindow::RangeChanged() { FEvents.emplace_back("RangeChanged"); }

void THeadlessWindow::SettleTyping() {
    if (!FTyped) return;
    const int32_t typed = *FTyped;
    // Emptied before SetValue, so a SettleTyping called from within that change finds nothing and
    // the number is given once.
    FTyped.reset();
    // For a control that is not a spin edit the typed number is dropped.
    if (auto* number = dynamic_cast<TSpinEdit*>(&FControl)) number->SetValue(typed);
}

void THeadlessWindow::RowInserted(int aRow) { FEvents.push_back("RowInserted " + std::to_string(aRow)); }

void THeadlessWindow::RowDeleted(int aRow) { FEvents.push_back("RowDeleted " + std::to_string(aRow)); }

void THeadlessWindow::RowChanged(int aRow) { FEvents.push_back("RowChanged " + std::to_string(aRow)); }

// The old row comes first: a move from 3 to 0 reads "RowMoved 3 0".
void THeadlessWindow::RowMoved(int aFrom, int aTo) {
    FEvents.push_back("RowMoved " + std::to_string(aFrom) + ' ' + std::to_string(aTo));
}

void THeadlessWindow::RowsReset() { FEvents.emplace_back("RowsReset"); }

void THeadlessWindow::PictureChanged(int aRow) { FEvents.push_back("PictureChanged " + std::to_string(aRow)); }

void THeadlessWindow::SelectionChanged() { FEvents.emplace_back("SelectionChanged"); }

void THeadlessWindow::TopIndexChanged() { FEvents.emplace_back("TopIndexChanged"); }

void THeadlessWindow::DropGapChanged() { FEvents.emplace_back("DropGapChanged"); }
