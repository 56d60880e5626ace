#include "Ui/HeadlessWindow.h"

#include "Ui/Form.h"

THeadlessWindow::THeadlessWindow(TWinControl& aControl, TSize aScreenSize) : FControl(aControl), FScreenSize(aScreenSize) {}

void THeadlessWindow::ApplyWindowState() {
    const auto* form = dynamic_cast<const TForm*>(&FControl);
    if (form == nullptr || form->Parent() != nullptr || !form->Visible()) return;
    if (form->WindowState() == TWindowState::wsMaximized)
        FControl.WindowBoundsChanged({0, 0, FScreenSize.Width, FScreenSize.Height});
}

void THeadlessWindow::Invalidate(const TRect& aRect) {
    FEvents.push_back("Invalidate " + std::to_string(aRect.Left) + ' ' + std::to_string(aRect.Top) + ' ' +
                      std::to_string(aRect.Right) + ' ' + std::to_string(aRect.Bottom));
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

void THeadlessWindow::ItemInserted(int anIndex) { FEvents.push_back("ItemInserted " + std::to_string(anIndex)); }

void THeadlessWindow::ItemDeleted(int anIndex) { FEvents.push_back("ItemDeleted " + std::to_string(anIndex)); }

void THeadlessWindow::ItemChanged(int anIndex) { FEvents.push_back("ItemChanged " + std::to_string(anIndex)); }

void THeadlessWindow::ItemsReset() { FEvents.emplace_back("ItemsReset"); }

void THeadlessWindow::SelectionChanged() { FEvents.emplace_back("SelectionChanged"); }

void THeadlessWindow::TopIndexChanged() { FEvents.emplace_back("TopIndexChanged"); }
