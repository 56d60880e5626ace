#include "Ui/qt/QtProgressWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <limits>
#include <utility>

#include "Ui/qt/QtConversions.h"

namespace {

constexpr int kSteps = 1000;

}  // namespace

TQtProgressWindow::TQtProgressWindow(const std::string& aCaption, const std::string& aText, std::function<void()> aBeforeShow)
    : FDialog(ToQString(aText), QProgressDialog::tr("Cancel"), 0, kSteps, QApplication::activeWindow()),
      FBeforeShow(std::move(aBeforeShow)) {
    FDialog.setWindowTitle(ToQString(aCaption));
    FDialog.setWindowModality(Qt::ApplicationModal);
    FDialog.setAutoClose(false);
    FDialog.setAutoReset(false);
    // The dialog is shown by Step, not by its own timer: the timer could fire while input waits.
    FDialog.setMinimumDuration(std::numeric_limits<int>::max());
    // Escape rejects the dialog without its canceled signal; both mean cancel.
    QObject::connect(&FDialog, &QProgressDialog::canceled, &FDialog, [this] { FCancelled = true; });
    QObject::connect(&FDialog, &QDialog::rejected, &FDialog, [this] { FCancelled = true; });
    FSince.start();
}

bool TQtProgressWindow::Step(uint64_t aDone, uint64_t aTotal) {
    const qint64 now = FSince.elapsed();
    if (now - FLastPump < PumpEveryMs) return !FCancelled;
    FLastPump = now;
    if (!FDialog.isVisible() && !FCancelled && now >= ShowAfterMs) {
        if (FBeforeShow) FBeforeShow();
        FDialog.show();
    }
    if (FDialog.isVisible()) {
        FDialog.setMaximum(aTotal > 0 ? kSteps : 0);
        const auto value = aTotal > 0 ? static_cast<int>(static_cast<double>(std::min(aDone, aTotal)) / static_cast<double>(aTotal) * kSteps) : 0;
        FDialog.setValue(value);
        // Modal: input reaches the dialog only, so the user can cancel and nothing else.
        QCoreApplication::processEvents();
    } else {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return !FCancelled;
}

void TQtProgressWindow::SetText(const std::string& aLine) { FDialog.setLabelText(ToQString(aLine)); }
