#include "Ui/qt/QtHost.h"

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QInputDialog>
#include <QMessageBox>
#include <QPixmap>
#include <cstdio>

#include "Rtl/Exceptions.h"
#include "Ui/Application.h"
#include "Ui/CustomListBox.h"
#include "Ui/UiErrors.h"
#include "Ui/qt/QtControlWidget.h"
#include "Ui/qt/QtConversions.h"
#include "Ui/qt/QtInputRouter.h"
#include "Ui/qt/QtListBoxWindow.h"
#include "Ui/qt/QtPictureFile.h"
#include "Ui/qt/QtTimer.h"
#include "Ui/qt/QtWindow.h"

namespace {

// Counts a call in progress for the lifetime of the guard.
class TDepthGuard {
public:
    explicit TDepthGuard(int& aDepth) : FDepth(aDepth) { ++FDepth; }
    TDepthGuard(const TDepthGuard&) = delete;
    TDepthGuard& operator=(const TDepthGuard&) = delete;
    ~TDepthGuard() { --FDepth; }

private:
    int& FDepth;
};

}  // namespace

TQtHost::TQtHost() : FContext(std::make_unique<QObject>()) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        throw EInvalidOperation("The Qt host needs a QApplication");
    // The toolkit ends the loop (closing the main form), not the last window.
    FQuitOnLastWindowClosed = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    FInput = std::make_unique<TQtInputRouter>(*this);
}

TQtHost::~TQtHost() {
    FInput.reset();
    QGuiApplication::setQuitOnLastWindowClosed(FQuitOnLastWindowClosed);
}

std::unique_ptr<TWindowHandle> TQtHost::CreateWindowHandle(TWinControl& aControl) {
    QWidget* parent = aControl.Parent() != nullptr ? WidgetOf(*aControl.Parent()) : nullptr;
    if (auto* listBox = dynamic_cast<TCustomListBox*>(&aControl))
        return std::make_unique<TQtListBoxWindow>(*this, *listBox, parent);
    return std::make_unique<TQtWindow>(*this, aControl, std::make_unique<TQtControlWidget>(*this, parent));
}

std::unique_ptr<TTimerHandle> TQtHost::CreateTimer(TTimer& aTimer) { return std::make_unique<TQtTimer>(*this, aTimer); }

void TQtHost::RunLoop() {
    if (FQuitEarly) {
        FQuitEarly = false;
        return;
    }
    const TDepthGuard looping(FLoopDepth);
    QApplication::exec();
}

void TQtHost::QuitLoop() {
    if (FLoopDepth > 0)
        // exit, unlike quit, asks no window whether it may close.
        QCoreApplication::exit(0);
    else
        FQuitEarly = true;
}

void TQtHost::ShowMessage(const std::string& aTitle, const std::string& aText) {
    Show({QMessageBox::Critical, aTitle, aText});
}

void TQtHost::ShowInformation(const std::string& aTitle, const std::string& aText) {
    Show({QMessageBox::Information, aTitle, aText});
}

void TQtHost::Show(const TWaitingMessage& aMessage) {
    if (FMessageHook) {
        FMessageHook(aMessage.Title, aMessage.Text);
        return;
    }
    if (FShowingMessages > 0) {
        if (FWaitingMessages.empty() || FWaitingMessages.back() != aMessage) FWaitingMessages.push_back(aMessage);
        return;
    }
    const TDepthGuard showing(FShowingMessages);
    ShowMessageBox(aMessage);
    while (!FWaitingMessages.empty()) {
        const TWaitingMessage next = FWaitingMessages.front();
        FWaitingMessages.pop_front();
        ShowMessageBox(next);
    }
}

void TQtHost::ShowMessageBox(const TWaitingMessage& aMessage) {
    QMessageBox box(aMessage.Icon, ToQString(aMessage.Title), ToQString(aMessage.Text), QMessageBox::Ok,
                    QApplication::activeWindow());
    RunModal(box);
}

int TQtHost::RunModal(QDialog& aDialog) {
    FInput->FreeForModal();
    return aDialog.exec();
}

bool TQtHost::InputQuery(const std::string& aCaption, const std::string& aPrompt, std::string& aValue) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(ToQString(aCaption));
    dialog.setLabelText(ToQString(aPrompt));
    dialog.setTextValue(ToQString(aValue));
    if (RunModal(dialog) != QDialog::Accepted) return false;
    aValue = dialog.textValue().toStdString();
    return true;
}

bool TQtHost::Confirm(const std::string& aCaption, const std::string& aText) {
    QMessageBox box(QMessageBox::Question, ToQString(aCaption), ToQString(aText), QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return RunModal(box) == QMessageBox::Yes;
}

void TQtHost::SavePicture(const std::string& aPath, TSize aSize, const std::function<void(TCanvas&)>& aPaint) {
    WritePicturePng(aPath, aSize, aPaint);
}

TSize TQtHost::TextExtent(const TFont& aFont, const std::string& aText) {
    const QFontMetrics metrics(ToQFont(aFont));
    return {metrics.horizontalAdvance(ToQString(aText)), metrics.height()};
}

void TQtHost::SetWindowIcon(const std::string& anImageData) {
    QPixmap pixmap;
    if (!pixmap.loadFromData(reinterpret_cast<const uchar*>(anImageData.data()), static_cast<uint>(anImageData.size())))
        throw Exception("The window icon is not an image that can be read");
    QApplication::setWindowIcon(QIcon(pixmap));
}

TDragManager& TQtHost::DragManager() const { return FInput->DragManager(); }

QWidget* TQtHost::WidgetOf(const TWinControl& aControl) {
    const auto* window = dynamic_cast<const TQtWindow*>(aControl.Handle());
    return window != nullptr ? window->Widget() : nullptr;
}

TQtWindow* TQtHost::WindowOf(const QWidget* aWidget) const {
    const auto it = FWindows.find(aWidget);
    return it != FWindows.end() ? it->second : nullptr;
}

void TQtHost::Register(const QWidget* aWidget, TQtWindow& aWindow) { FWindows[aWidget] = &aWindow; }

void TQtHost::Unregister(const QWidget* aWidget) { FWindows.erase(aWidget); }

void TQtHost::Guarded(const std::function<void()>& aCall) {
    const TDepthGuard calling(FCallDepth);
    try {
        CallGuarded(aCall);
    } catch (const std::exception& e) {
        // No application object to hand it to, or its handling failed.
        Report(e.what());
    } catch (...) {
        Report("Unknown exception");
    }
}

void TQtHost::GuardedPaint(const std::function<void()>& aCall) {
    const TDepthGuard calling(FCallDepth);
    try {
        aCall();
    } catch (...) {
        if (FPaintFailureWaiting) return;
        FPaintFailureWaiting = true;
        QMetaObject::invokeMethod(
            FContext.get(),
            [this, failure = std::current_exception()] {
                Guarded([&failure] { std::rethrow_exception(failure); });
                FPaintFailureWaiting = false;
            },
            Qt::QueuedConnection);
    }
}

void TQtHost::Report(const std::string& aText) {
    try {
        ShowMessage("Error", aText);
    } catch (...) {
        // The last resort: the message must not be lost, nor cross the event loop.
        std::fprintf(stderr, "Error: %s\n", aText.c_str());
    }
}
