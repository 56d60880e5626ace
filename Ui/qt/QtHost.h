#pragma once

#include <QMessageBox>
#include <QWidget>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Ui/Host.h"

class TDragManager;
class TMenuItem;
class TQtEventGate;
class TQtInputRouter;

// The host on the screen, through Qt Widgets: a windowed control's window is a QWidget (a
// list box's a QListView, a track bar's a QSlider, a spin edit's a QSpinBox, a check box's a
// QCheckBox), a timer a precise QTimer, the loop QApplication's, a message, a Yes/No question or
// the question whether to save a QMessageBox, an input query a QInputDialog, a file question a
// QFileDialog (the platform's own where it has one), a picture a QImage painted with the
// screen's canvas. A QApplication must exist for the host's whole life, and every control that
// has a window must be destroyed before the host.
//
// Exceptions never cross Qt's event loop: each call from Qt into the toolkit runs through the
// host's event gate (TQtEventGate), which hands what escapes to the application object's
// exception handling (or, with no application object, shows it here as an error message) and
// returns.
class TQtHost : public THost {
public:
    using TMessageHook = std::function<void(const std::string& aTitle, const std::string& aText)>;

    // Throws EInvalidOperation when there is no QApplication.
    TQtHost();
    TQtHost(const TQtHost&) = delete;
    TQtHost& operator=(const TQtHost&) = delete;
    ~TQtHost() override;

    std::unique_ptr<TWindowHandle> CreateWindowHandle(TWinControl& aControl) override;
    std::unique_ptr<TTimerHandle> CreateTimer(TTimer& aTimer) override;
    // Runs QApplication's loop until QuitLoop; returns at once when QuitLoop came first.
    void RunLoop() override;
    void QuitLoop() override;
    // A modal message box. A message that arrives while one is open waits for it to close
    // (the same text twice in a row is shown once).
    void ShowMessage(const std::string& aTitle, const std::string& aText) override;
    // The same, with the information icon instead of the error icon.
    void ShowInformation(const std::string& aTitle, const std::string& aText) override;
    // Dialogs modal over the active window. They may be opened from any handler, a drop or a
    // key included: the mouse grab and the drag cursor are let go first, so that the dialog
    // takes the mouse.
    bool InputQuery(const std::string& aCaption, const std::string& aPrompt, std::string& aValue) override;
    bool Confirm(const std::string& aCaption, const std::string& aText, TDefaultAnswer aDefault) override;
    // Save, Discard and Cancel: Return saves; Escape and closing the box cancel.
    TSaveChoice AskSaveChanges(const std::string& aCaption, const std::string& aText) override;
    // A TQtProgressWindow: shown after a moment, modal, the mouse grab let go first.
    std::unique_ptr<TProgressHandle> BeginProgress(const std::string& aCaption, const std::string& aText) override;
    std::optional<TFileChoice> AskFileToOpen(const TFileQuestion& aQuestion) override;
    std::optional<TFileChoice> AskFileToSave(const TFileQuestion& aQuestion) override;
    // A TQtValuesDialog.
    bool AskValues(const std::string& aCaption, std::vector<TValueField>& aFields) override;
    // WritePicture (QtPictureFile.h).
    void CopyToClipboard(const TTransfer& aTransfer) override;
    TOfferedText ClipboardText(size_t aLimit) override;
    void DragOut(const TTransfer& aTransfer) override;
    void SavePicture(const std::string& aPath, TSize aSize, const TPictureOptions& anOptions,
                     const std::function<void(TCanvas&)>& aPaint) override;
    // A QMenu run modally at the point (the mouse grab let go first).
    TMenuItem* PopupMenu(TMenuItem& aMenu, TPoint aScreenPoint) override;
    // A QMenuBar's height in the application's style.
    int MenuBarHeight() override;
    // Measured with the font's metrics on the screen.
    TSize TextExtent(const TFont& aFont, const std::string& aText) override;
    // The available geometry of the primary screen (empty without a screen).
    TRect WorkArea() override;

    // Messages go to aHook instead of a message box; an empty hook restores the box.
    void SetMessageHook(TMessageHook aHook) { FMessageHook = std::move(aHook); }
    // The icon of every window, from image data in any format Qt reads (PNG, ICO, ...). Throws
    // Exception when the data is no image.
    static void SetWindowIcon(const std::string& anImageData);

    TQtEventGate& Gate() const { return *FGate; }
    TQtInputRouter& Input() const { return *FInput; }
    // The repaints' pace: nullopt (the default) the screens' refresh; zero: every
    // invalidation goes to Qt at once (a window may then paint for each); otherwise frames
    // anInterval apart.
    void SetFrameInterval(std::optional<std::chrono::nanoseconds> anInterval);
    TDragManager& DragManager() const;

    // The widget of a windowed control's window; nullptr while it has none.
    static QWidget* WidgetOf(const TWinControl& aControl);

private:
    struct TWaitingMessage {
        QMessageBox::Icon Icon;
        std::string Title;
        std::string Text;
        friend bool operator==(const TWaitingMessage&, const TWaitingMessage&) = default;
    };

    void Show(const TWaitingMessage& aMessage);
    void ShowMessageBox(const TWaitingMessage& aMessage);
    // Runs aDialog modally, with the mouse and the cursor free for it.
    int RunModal(QDialog& aDialog);
    std::optional<TFileChoice> AskFile(const TFileQuestion& aQuestion, bool aSaving);

    std::unique_ptr<TQtEventGate> FGate;
    std::unique_ptr<TQtInputRouter> FInput;
    TMessageHook FMessageHook;
    std::deque<TWaitingMessage> FWaitingMessages;
    int FShowingMessages = 0;
    int FLoopDepth = 0;
    bool FQuitEarly = false;
    bool FQuitOnLastWindowClosed = true;
    int FMenuBarHeight = 0;
};
