/*
 * Connects the toolkit to Qt: makes the Qt window behind a control, runs and ends the event loop,
 * and serves dialogs, menus, clipboard, drags and screen measures. One event gate and one input
 * router, made with the host, are shared by the windows it creates, so the host has to outlive
 * them. Whatever starts a modal loop first has the router let go through FreeForModal; the dialogs
 * do so in RunModal, while the popup menu, the drag and the progress window call it themselves.
 * Questions to the user change the caller's values only when they are accepted.
 */
#include "Ui/qt/QtHost.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>

#include "Rtl/Exceptions.h"
#include "Ui/CheckBox.h"
#include "Ui/CustomListBox.h"
#include "Ui/Edit.h"
#include "Ui/Form.h"
#include "Ui/Menu.h"
#include "Ui/ScrollBar.h"
#include "Ui/SpinEdit.h"
#include "Ui/TrackBar.h"
#include "Ui/UiErrors.h"
#include "Ui/qt/QtCheckBoxWindow.h"
#include "Ui/qt/QtCountGuard.h"
#include "Ui/qt/QtConversions.h"
#include "Ui/qt/QtEditWindow.h"
#include "Ui/qt/QtEventGate.h"
#include "Ui/qt/QtInputRouter.h"
#include "Ui/qt/QtListBoxWindow.h"
#include "Ui/qt/QtMenus.h"
#include "Ui/qt/QtPictureFile.h"
#include "Ui/qt/QtValuesDialog.h"
#include "Ui/qt/QtProgressWindow.h"
#include "Ui/qt/QtScrollBarWindow.h"
#include "Ui/qt/QtSpinEditWindow.h"
#include "Ui/qt/QtTimer.h"
#include "Ui/qt/QtTrackBarWindow.h"
#include "Ui/qt/QtTransfer.h"
#include "Ui/qt/QtWindow.h"
#include "Ui/qt/QtWindowWidget.h"

TQtHost::TQtHost() {
    // The cast also yields null when no application object exists, so a missing one and a plain
    // QCoreApplication both end here, before anything is made or changed.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        throw EInvalidOperation("The Qt host needs a QApplication");
    FGate = std::make_unique<TQtEventGate>([this](const std::string& aText) { ShowMessage("Error", aText); });
    // The toolkit ends the loop (closing the main form), not the last window.
    FQuitOnLastWindowClosed = QGuiApplication::quitOnLastWindowClosed();
    // The previous setting was read just before, so that the destructor can put it back.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    FInput = std::make_unique<TQtInputRouter>(*FGate);
}

TQtHost::~TQtHost() {
    // The reverse of the order of construction: the router was given a reference to the gate, so
    // it goes first.
    FInput.reset();
    FGate.reset();
    QGuiApplication::setQuitOnLastWindowClosed(FQuitOnLastWindowClosed);
}

std::unique_ptr<TWindowHandle> TQtHost::CreateWindowHandle(TWinControl& aControl) {
    // The parent's window must exist by now: without a handle WidgetOf gives nullptr, and the
    // child's widget would be made without a parent, as a window of its own.
    QWidget* parent = aControl.Parent() != nullptr ? WidgetOf(*aControl.Parent()) : nullptr;
    // The first cast that fits decides the window. A class derived from another one tested here
    // must therefore come before its base, or it would get the base's window.
    if (auto* listBox = dynamic_cast<TCustomListBox*>(&aControl))
        return std::make_unique<TQtListBoxWindow>(*FGate, *FInput, *listBox, parent);
    if (auto* trackBar = dynamic_cast<TTrackBar*>(&aControl))
        return std::make_unique<TQtTrackBarWindow>(*FGate, *FInput, *trackBar, parent);
    if (auto* scrollBar = dynamic_cast<TScrollBar*>(&aControl))
        return std::make_unique<TQtScrollBarWindow>(*FGate, *FInput, *scrollBar, parent);
    if (auto* spinEdit = dynamic_cast<TSpinEdit*>(&aControl))
        return std::make_unique<TQtSpinEditWindow>(*FGate, *FInput, *spinEdit, parent);
    if (auto* checkBox = dynamic_cast<TCheckBox*>(&aControl))
        return std::make_unique<TQtCheckBoxWindow>(*FGate, *FInput, *checkBox, parent);
    if (auto* edit = dynamic_cast<TEdit*>(&aControl)) return std::make_unique<TQtEditWindow>(*FGate, *FInput, *edit, parent);
    if (auto* form = dynamic_cast<TForm*>(&aControl)) return std::make_unique<TQtFormWindow>(*FGate, *FInput, *form, parent);
    return std::make_unique<TQtWindow>(*FGate, aControl,
                                       std::make_unique<TQtWindowWidget<QWidget>>(*FGate, *FInput, parent));
}

std::unique_ptr<TTimerHandle> TQtHost::CreateTimer(TTimer& aTimer) { return std::make_unique<TQtTimer>(*FGate, aTimer); }

void TQtHost::RunLoop() {
    // A quit asked for before the loop began is used up here: this run returns at once, and a
    // later RunLoop runs normally.
    if (FQuitEarly) {
        FQuitEarly = false;
        return;
    }
    const TQtCountGuard looping(FLoopDepth);
    QApplication::exec();
}

void TQtHost::QuitLoop() {
    // FLoopDepth counts RunLoop alone, not the loops of modal dialogs. A quit from a dialog shown
    // before RunLoop is thus remembered in FQuitEarly instead of ending that dialog.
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
    // An open box runs an event loop, so handlers can raise further messages meanwhile. They wait
    // their turn instead of stacking up, and one equal to the last waiting message is dropped: if
    // B, B, C, B arrive while A is shown, then B, C, B follow.
    if (FShowingMessages > 0) {
        if (FWaitingMessages.empty() || FWaitingMessages.back() != aMessage) FWaitingMessages.push_back(aMessage);
        return;
    }
    // The count stays up during the follow-up boxes too, so a message raised by one of them joins
    // the queue and this same loop shows it.
    const TQtCountGuard showing(FShowingMessages);
    ShowMessageBox(aMessage);
    while (!FWaitingMessages.empty()) {
        // A copy, as the element is gone after pop_front while the box still needs its texts.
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
    // Must come before exec, which does not return until the dialog is closed; events for the rest
    // of the program are handled inside it.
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

bool TQtHost::Confirm(const std::string& aCaption, const std::string& aText, TDefaultAnswer aDefault) {
    QMessageBox box(QMessageBox::Question, ToQString(aCaption), ToQString(aText), QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(aDefault == TDefaultAnswer::Yes ? QMessageBox::Yes : QMessageBox::No);
    // Escape and closing the box mean No even when Yes is the default button.
    box.setEscapeButton(QMessageBox::No);
    return RunModal(box) == QMessageBox::Yes;
}

TSaveChoice TQtHost::AskSaveChanges(const std::string& aCaption, const std::string& aText) {
    QMessageBox box(QMessageBox::Warning, ToQString(aCaption), ToQString(aText),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Save);
    // Escape and the window's close button answer with the escape button.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (RunModal(box)) {
        case QMessageBox::Save: return TSaveChoice::Save;
        case QMessageBox::Discard: return TSaveChoice::Discard;
        // Takes in every result other than the two buttons above, so an unclear end of the box
        // never counts as leave to discard.
        default: return TSaveChoice::Cancel;
    }
}

std::unique_ptr<TProgressHandle> TQtHost::BeginProgress(const std::string& aCaption, const std::string& aText) {
    TQtInputRouter& input = *FInput;
    // The callback refers to the router itself, so it must not be called after the host is gone.
    return std::make_unique<TQtProgressWindow>(aCaption, aText, [&input] { input.FreeForModal(); });
}

std::optional<TFileChoice> TQtHost::AskFileToOpen(const TFileQuestion& aQuestion) { return AskFile(aQuestion, false); }

std::optional<TFileChoice> TQtHost::AskFileToSave(const TFileQuestion& aQuestion) { return AskFile(aQuestion, true); }

std::optional<TFileChoice> TQtHost::AskFile(const TFileQuestion& aQuestion, bool aSaving) {
    QFileDialog dialog(QApplication::activeWindow(), ToQString(aQuestion.Caption));
    dialog.setAcceptMode(aSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(aSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QStringList filters;
    for (const TFileFilter& filter : aQuestion.Filters) {
        QStringList patterns;
        for (const std::string& pattern : filter.Patterns) patterns << ToQString(pattern);
        // Qt's filter syntax: the name Pictures with the patterns *.png and *.jpg becomes
        // "Pictures (*.png *.jpg)".
        filters << ToQString(filter.Name) + " (" + patterns.join(' ') + ")";
    }
    // Positions in filters match those in aQuestion.Filters, with this entry one past the end. It
    // also keeps the list from being empty, so filters[0] exists for a question without filters.
    filters << QStringLiteral("All files (*)");
    dialog.setNameFilters(filters);
    // A name typed without a suffix gets the suffix of the filter chosen.
    const auto useFilter = [&dialog, &filters, &aQuestion](const QString& aFilter) {
        // For the "All files" entry the index passed equals the number of the question's filters,
        // which SuffixOfFilter has to accept.
        dialog.setDefaultSuffix(ToQString(SuffixOfFilter(aQuestion, static_cast<int>(filters.indexOf(aFilter)))));
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, useFilter);
    // An index out of range falls back to the first entry: with two filters, -1 or 2 gives 0.
    const int first = aQuestion.Filter >= 0 && aQuestion.Filter < static_cast<int>(aQuestion.Filters.size()) ? aQuestion.Filter : 0;
    dialog.selectNameFilter(filters[first]);
    // The signal tells of the user's choices; the suffix for the filter set at the start is put in
    // place here.
    useFilter(filters[first]);
    // Only the directory part is used unless the question names a file: /docs/plan.txt opens /docs
    // and selects plan.txt.
    const QFileInfo start(ToQString(FileQuestions().StartPath(aQuestion)));
    dialog.setDirectory(start.absolutePath());
    if (!aQuestion.FileName.empty()) dialog.selectFile(start.fileName());
    if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const int filter = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    TFileChoice choice{dialog.selectedFiles().front().toStdString(),
                       filter >= 0 && filter < static_cast<int>(aQuestion.Filters.size()) ? filter : -1};
    FileQuestions().Remember(choice.Path);
    return choice;
}

bool TQtHost::AskValues(const std::string& aCaption, std::vector<TValueField>& aFields) {
    TQtValuesDialog dialog(QApplication::activeWindow(), aCaption, aFields);
    if (RunModal(dialog) != QDialog::Accepted) return false;
    aFields = dialog.Values();
    return true;
}

void TQtHost::SavePicture(const std::string& aPath, TSize aSize, const TPictureOptions& anOptions,
                          const std::function<void(TCanvas&)>& aPaint) {
    WritePicture(aPath, aSize, anOptions, aPaint);
}

void TQtHost::CopyToClipboard(const TTransfer& aTransfer) {
    // The clipboard takes ownership of the data, hence the release.
    QGuiApplication::clipboard()->setMimeData(MimeDataOf(aTransfer).release());
}

TOfferedText TQtHost::ClipboardText(size_t aLimit) {
    return OfferedTextOf(QGuiApplication::clipboard()->mimeData(), aLimit);
}

void TQtHost::DragOut(const TTransfer& aTransfer) {
    std::unique_ptr<QMimeData> data = MimeDataOf(aTransfer);
    FInput->FreeForModal();
    // Qt's drag needs a widget of ours as its source: the active window, else any shown one.
    QWidget* source = QApplication::activeWindow();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (source == nullptr && widget->isVisible()) source = widget;
    // With no visible window there is no drag, and the data is freed with its unique_ptr.
    if (source == nullptr) return;
    auto* drag = new QDrag(source);  // Qt deletes the drag when it is over
    if (data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        // The preview fits a 96 by 96 square and keeps its proportions: 400 by 200 becomes 96 by
        // 48. Smaller images are enlarged.
        drag->setPixmap(QPixmap::fromImage(image.scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    drag->setMimeData(data.release());
    // Only copying is offered, so a drop target is never asked to move the data. The call returns
    // when the drag is over.
    drag->exec(Qt::CopyAction);
}

TMenuItem* TQtHost::PopupMenu(TMenuItem& aMenu, TPoint aScreenPoint) {
    QMenu menu(QApplication::activeWindow());
    TMenuItem* picked = nullptr;
    // The callback merely notes the item, so the caller acts on it after the menu has closed;
    // nullptr means nothing was picked.
    FillQtMenu(menu, aMenu, [&picked](TMenuItem& anItem) { picked = &anItem; });
    FInput->FreeForModal();
    menu.exec(QPoint(aScreenPoint.X, aScreenPoint.Y));
    return picked;
}

int TQtHost::MenuBarHeight() {
    // Zero stands for not yet measured. A throwaway bar is measured once, with one entry to give
    // it a text line, and non-native because a native bar may take no room in the window.
    if (FMenuBarHeight == 0) {
        QMenuBar bar;
        bar.setNativeMenuBar(false);
        bar.addMenu(QStringLiteral("&File"));
        FMenuBarHeight = bar.sizeHint().height();
    }
    return FMenuBarHeight;
}

TSize TQtHost::TextExtent(const TFont& aFont, const std::string& aText) {
    const QFontMetrics metrics(ToQFont(aFont));
    // The height is the font's, whatever the text: an empty string has width 0 and full height.
    return {metrics.horizontalAdvance(ToQString(aText)), metrics.height()};
}

TRect TQtHost::WorkArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? ToTRect(screen->availableGeometry()) : TRect{};
}

void TQtHost::SetWindowIcon(const std::string& anImageData) {
    QPixmap pixmap;
    // A failed load throws before the application's icon is touched, so the old one stays.
    if (!pixmap.loadFromData(reinterpret_cast<const uchar*>(anImageData.data()), static_cast<uint>(anImageData.size())))
        throw Exception("The window icon is not an image that can be read");
    QApplication::setWindowIcon(QIcon(pixmap));
}

void TQtHost::SetFrameInterval(std::optional<std::chrono::nanoseconds> anInterval) { FGate->SetFrameInterval(anInterval); }

TDragManager& TQtHost::DragManager() const { return FInput->DragManager(); }

QWidget* TQtHost::WidgetOf(const TWinControl& aControl) {
    // A control without a handle, or with one that is no TQtWindow, gives nullptr.
    const auto* window = dynamic_cast<const TQtWindow*>(aControl.Handle());
    return window != nullptr ? window->Widget() : nullptr;
}
