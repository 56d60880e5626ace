#pragma once

#include <QElapsedTimer>
#include <QProgressDialog>
#include <functional>
#include <string>

#include "Ui/ProgressHandle.h"

// A long operation's progress on the screen: a QProgressDialog, modal to the application, shown
// once the operation has run for ShowAfterMs. Each step lets Qt handle waiting events (at most
// every PumpEveryMs), so the windows keep painting; until the dialog shows, input waits, so that
// nothing the user does reaches the program in the middle of the operation. Escape, the Cancel
// button and closing the dialog cancel.
class TQtProgressWindow final : public TProgressHandle {
public:
    static constexpr int ShowAfterMs = 400;
    static constexpr int PumpEveryMs = 30;

    // aBeforeShow runs just before the dialog first shows (to let go of the mouse).
    TQtProgressWindow(const std::string& aCaption, const std::string& aText, std::function<void()> aBeforeShow);

    bool Step(uint64_t aDone, uint64_t aTotal) override;
    void SetText(const std::string& aLine) override;

private:
    QProgressDialog FDialog;
    QElapsedTimer FSince;
    qint64 FLastPump = 0;
    // Cancel, Escape or closing the dialog.
    bool FCancelled = false;
    std::function<void()> FBeforeShow;
};
