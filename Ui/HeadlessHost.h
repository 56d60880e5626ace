#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "Ui/Host.h"
#include "Ui/PaintPacer.h"
#include "Ui/Rect.h"
#include "Ui/RecordingCanvas.h"

class TControl;
class TForm;
enum class TWindowState;
class THeadlessTimer;
class THeadlessWindow;

// The host without a display. Windows record what they were told (THeadlessWindow::Events);
// a maximized top-level form takes the size of the simulated screen. Time stands still until
// AdvanceTime moves it; RunLoop moves it from event to event until QuitLoop, or returns when
// no timer runs and no paint waits. Invalidated windows paint onto a recording canvas at the
// simulated screen's refresh, as TPaintPacer spaces the frames. Message boxes are recorded.
// Questions are answered from queues a test fills (with nothing queued an input query and a
// file question are cancelled, a progress window runs to its end, a confirmation is answered No
// and a question whether to save Cancel: the answers that change nothing; a file question
// answered with an existing file to save to asks for a confirmation to replace it, and on No
// takes the next answer), and pictures are painted onto a recording canvas and kept instead of
// being written. Text is measured as TRecordingCanvas measures it. Each message, question and
// progress window ends the mouse press under way, as a modal window does on a screen.
class THeadlessHost : public THost {
public:
    // A picture SavePicture was asked to write: the calls aPaint made on the recording canvas
    // (the white background is not among them).
    struct TSavedPicture {
        std::string Path;
        TSize Size;
        TPictureOptions Options;
        std::vector<TCanvasCall> Calls;
    };

    explicit THeadlessHost(TSize aScreenSize = {1024, 768});
    THeadlessHost(const THeadlessHost&) = delete;
    THeadlessHost& operator=(const THeadlessHost&) = delete;
    ~THeadlessHost() override;

    std::unique_ptr<TWindowHandle> CreateWindowHandle(TWinControl& aControl) override;
    std::unique_ptr<TTimerHandle> CreateTimer(TTimer& aTimer) override;
    void RunLoop() override;
    void QuitLoop() override;
    void ShowMessage(const std::string& aTitle, const std::string& aText) override;
    void ShowInformation(const std::string& aTitle, const std::string& aText) override;
    bool InputQuery(const std::string& aCaption, const std::string& aPrompt, std::string& aValue) override;
    bool Confirm(const std::string& aCaption, const std::string& aText, TDefaultAnswer aDefault) override;
    TSaveChoice AskSaveChanges(const std::string& aCaption, const std::string& aText) override;
    std::unique_ptr<TProgressHandle> BeginProgress(const std::string& aCaption, const std::string& aText) override;
    std::optional<TFileChoice> AskFileToOpen(const TFileQuestion& aQuestion) override;
    std::optional<TFileChoice> AskFileToSave(const TFileQuestion& aQuestion) override;
    bool AskValues(const std::string& aCaption, std::vector<TValueField>& aFields) override;
    void SavePicture(const std::string& aPath, TSize aSize, const TPictureOptions& anOptions,
                     const std::function<void(TCanvas&)>& aPaint) override;
    // The clipboard is kept in memory: a copy replaces Clipboard(), its picture painted at once.
    void CopyToClipboard(const TTransfer& aTransfer) override;
    TOfferedText ClipboardText(size_t aLimit) override;
    // What the clipboard holds: a text, and a picture (the calls its paint made; Size empty for
    // none), as a copy or SetClipboardText put it there.
    struct TClipboard {
        std::string Text;
        bool HasText = false;
        TSize PictureSize;
        std::vector<TCanvasCall> Picture;
    };
    const TClipboard& Clipboard() const { return FClipboard; }
    // Another program puts aText on the clipboard (no picture).
    void SetClipboardText(std::string aText) { FClipboard = {std::move(aText), true, {}, {}}; }
    // Another program takes the clipboard, leaving no text on it.
    void ClearClipboard() { FClipboard = {}; }
    // Records what was dragged out (DraggedOut), its picture painted at once, as on the clipboard.
    void DragOut(const TTransfer& aTransfer) override;
    const std::vector<TClipboard>& DraggedOut() const { return FDraggedOut; }
    // Another program drops aText on aHit, as a screen delivers it: TextDropTarget(aHit)'s
    // OnTextDrop hears it (TooLong over its TextDropLimit). False when no control takes it.
    bool DropText(TControl* aHit, const std::string& aText);
    // The user maximizes, minimizes or restores aForm's window through the window manager: the
    // form hears the state (TForm::WindowStateChanged) and, maximized, takes the screen's size,
    // restored, its bounds from before.
    void ChangeWindowState(TForm& aForm, TWindowState aState);
    // Records the menu (Menus) and answers with the item QueueMenuPick named, or nullptr.
    TMenuItem* PopupMenu(TMenuItem& aMenu, TPoint aScreenPoint) override;
    int MenuBarHeight() override { return HeadlessMenuBarHeight; }
    static constexpr int HeadlessMenuBarHeight = 20;
    TSize TextExtent(const TFont& aFont, const std::string& aText) override;
    // The whole simulated screen.
    TRect WorkArea() override { return {0, 0, FScreenSize.Width, FScreenSize.Height}; }

    TSize ScreenSize() const { return FScreenSize; }
    // The simulated screen's refresh rate (60 Hz unless set; zero or less: 60 Hz).
    void SetRefreshRate(double aHertz) { FPacer.SetRefresh(TPaintPacer::RefreshOf(aHertz)); }
    // Milliseconds since the host was made (whole ones: frames may fall between them).
    uint64_t Now() const;
    // Moves time on by aMilliseconds, firing every timer wakeup and every frame that falls
    // due, in time order.
    void AdvanceTime(uint64_t aMilliseconds);
    int RunningTimers() const { return static_cast<int>(FTimers.size()); }
    // Refuse new timers from now on (as a platform out of timers does).
    void SetTimersAvailable(bool aValue) { FTimersAvailable = aValue; }
    // Every timer wakeup comes aMilliseconds after it falls due, as on a busy machine.
    void SetTimerLatency(uint64_t aMilliseconds) { FTimerLatency = std::chrono::milliseconds(aMilliseconds); }

    // The text of every message, errors and information alike, in order.
    const std::vector<std::string>& Messages() const { return FMessages; }

    // The answer to the next input query: the accepted text, or nullopt for Cancel.
    void QueueInputAnswer(std::optional<std::string> anAnswer) { FInputAnswers.push_back(std::move(anAnswer)); }
    // The answer to the next confirmation: true for Yes.
    void QueueConfirmAnswer(bool anAnswer) { FConfirmAnswers.push_back(anAnswer); }
    // The answer to the next question whether to save changes.
    void QueueSaveAnswer(TSaveChoice anAnswer) { FSaveAnswers.push_back(anAnswer); }
    // The next progress window is cancelled at its step number aStep (counted from 0), as if
    // the user pressed Cancel then; without one queued, no progress window is cancelled.
    void QueueProgressCancel(int aStep) { FProgressCancels.push_back(aStep); }
    // Every progress window begun, as "caption: text", with the steps it was told and the last
    // line it was given (SetText; empty when none).
    struct TProgressRecord {
        std::string Text;
        int Steps = 0;
        std::string Line;
    };
    const std::vector<TProgressRecord>& Progresses() const { return FProgresses; }
    // The answer to the next file question: the path as typed (a name without a suffix gets
    // the filter's, and a relative one is taken in the folder the question starts in, as file
    // dialogs do) and the filter chosen, or nullopt for Cancel.
    void QueueFileAnswer(std::optional<std::string> aPath, int aFilter = 0) {
        FFileAnswers.push_back(aPath ? std::optional<TFileChoice>(TFileChoice{std::move(*aPath), aFilter}) : std::nullopt);
    }
    // The answer to the next question for values: OK with the values given, one per field in
    // order (those left out or beyond the fields' ranges are kept as shown or clamped, as the
    // dialog would), or nullopt for Cancel.
    void QueueValuesAnswer(std::optional<std::vector<int>> anAnswer = std::vector<int>{}) {
        FValuesAnswers.push_back(std::move(anAnswer));
    }
    // Every question asked, in order: "caption: prompt" for an input query, "caption: text"
    // for a confirmation or a question whether to save, "caption: open <start path>" or
    // "caption: save <start path>" for a file question, "caption: Label=value, ..." with the
    // values shown for a question for values.
    const std::vector<std::string>& Questions() const { return FQuestions; }

    // A menu that was shown: where, and its items as the user saw them, each its caption
    // without accelerators, a tab and its shortcut's text when it has one, then " [checked]",
    // " [disabled]" or " >" (a submenu) where they apply; a separator is "-". Invisible items
    // are left out.
    struct TShownMenu {
        TPoint At;
        std::vector<std::string> Items;
    };
    const std::vector<TShownMenu>& Menus() const { return FMenus; }
    // The pick in the next menu shown: an item's caption without accelerators, a path through
    // submenus as "Export>Pictures", or nullopt to close the menu without a pick (as with
    // nothing queued). A disabled item or a submenu picks nothing, as on the screen; a caption
    // that the menu does not show throws EInvalidOperation.
    void QueueMenuPick(std::optional<std::string> aCaption) { FMenuPicks.push_back(std::move(aCaption)); }
    // The mouse rests at aClientPoint of aWindow: the tooltip shown (HintAt), also kept in
    // Hints(); empty when none is shown.
    std::string HoverAt(const TWinControl& aWindow, TPoint aClientPoint);
    const std::vector<std::string>& Hints() const { return FHints; }
    const std::vector<TSavedPicture>& SavedPictures() const { return FSavedPictures; }

private:
    friend class THeadlessTimer;
    friend class THeadlessWindow;
    using TTime = TPaintPacer::TTime;

    TClipboard FClipboard;
    std::vector<TClipboard> FDraggedOut;
    std::optional<TFileChoice> AskFile(const TFileQuestion& aQuestion, bool aSaving);
    // A message, question or progress window opens: as a modal window on a screen takes the
    // mouse, the active drag manager's press under way ends (TDragManager::ModalStarted).
    void ModalStarts();
    // Fires the earliest timer wakeup or frame due at or before aLimit; false when none is due.
    bool FireNext(TTime aLimit);

    TSize FScreenSize;
    TTime FNow{0};
    uint64_t FNextSequence = 0;
    std::vector<THeadlessTimer*> FTimers;
    bool FTimersAvailable = true;
    TTime FTimerLatency{0};
    TPaintPacer FPacer;
    bool FQuit = false;
    std::vector<std::string> FMessages;
    std::deque<std::optional<std::string>> FInputAnswers;
    std::deque<bool> FConfirmAnswers;
    std::deque<TSaveChoice> FSaveAnswers;
    std::deque<int> FProgressCancels;
    std::vector<TProgressRecord> FProgresses;
    std::deque<std::optional<TFileChoice>> FFileAnswers;
    std::deque<std::optional<std::vector<int>>> FValuesAnswers;
    std::vector<std::string> FQuestions;
    std::vector<TSavedPicture> FSavedPictures;
    std::vector<TShownMenu> FMenus;
    std::deque<std::optional<std::string>> FMenuPicks;
    std::vector<std::string> FHints;
};
