/*
 * Plays the part of a screen for the UI in simulated time, with answers taken from queues instead
 * of from a user. Timers and frames share one clock, FNow: AdvanceTime and RunLoop both go through
 * FireNext, which moves the clock to the next event and then serves a frame or wakes a timer.
 * Dialogs end a mouse press under way, record what they were asked and, where they need an answer,
 * take the front of their queue, so answers must be queued beforehand in the order of the
 * questions. Timers hold a reference to the host, which must outlive them.
 */
#include "Ui/Control.h"
#include "Ui/HeadlessHost.h"

#include "Ui/Form.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "Rtl/Exceptions.h"
#include "Rtl/Utf8Path.h"
#include "Ui/Application.h"
#include "Ui/DragManager.h"
#include "Ui/HeadlessWindow.h"
#include "Ui/Hint.h"
#include "Ui/Menu.h"
#include "Ui/TickCatchUp.h"
#include "Ui/Timer.h"
#include "Ui/TimerHandle.h"
#include "Ui/UiErrors.h"

// A timer of the headless host: it wakes up at a simulated time (and is woken the host's
// latency later), fires its tick, or with CatchUp every tick due by then, and sets its next
// wakeup; a timer paced to frames wakes every TTickCatchUp::PacedStep of the simulated
// screen's refresh and catches up.
class THeadlessTimer : public TTimerHandle {
public:
    using TTime = TPaintPacer::TTime;

    // The first wakeup is one interval from now: made at 250 with an interval of 100, the timer is
    // due at 350. FInterval must stay declared before FWake, whose initializer reads it.
    THeadlessTimer(THeadlessHost& aHost, TTimer& aTimer)
        : FHost(aHost), FTimer(aTimer), FInterval(std::chrono::milliseconds(aTimer.Interval())),
          FWake(aHost.FNow + FInterval), FSequence(aHost.FNextSequence++) {
        if (aTimer.CatchUp() || aTimer.PacedToFrames()) FCatchUp.emplace(FInterval, aHost.FNow);
        if (aTimer.PacedToFrames()) {
            FStep = TTickCatchUp::PacedStep(FInterval, aHost.FPacer.Refresh());
            FWake = aHost.FNow + *FStep;
        }
        // The host keeps a plain pointer and does not own the timer; the destructor takes it out
        // again.
        FHost.FTimers.push_back(this);
    }
    THeadlessTimer(const THeadlessTimer&) = delete;
    THeadlessTimer& operator=(const THeadlessTimer&) = delete;
    // Clearing the flag stops a Wake still running its ticks further up the stack, and leaving
    // FTimers keeps FireNext from reaching a dead timer.
    ~THeadlessTimer() override {
        *FAlive = false;
        std::erase(FHost.FTimers, this);
    }

    // The wakeup at aNow.
    void Wake(TTime aNow) {
        // Without catching up, a wakeup is one tick, however late it comes.
        int64_t ticks = 1;
        // For a paced timer the later time wins: with FWake 100 and FStep 20, a next tick due at
        // 110 gives 120, while one due at 150 gives 150. Without FStep the zero leaves NextDue as
        // it is.
        if (FCatchUp) {
            ticks = FCatchUp->TakeDue(aNow);
            // A paced timer keeps its steps, unless a late wakeup took it past the next one.
            FWake = std::max(FCatchUp->NextDue(), FStep ? FWake + *FStep : TTime(0));
        } else {
            // Counted from the actual wakeup, so lateness adds up: with interval 100 and latency
            // 30, the wakeup due at 100 comes at 130 and the next is due at 230.
            FWake = aNow + FInterval;
        }
        // A tick may stop or destroy this timer; then nothing of it is touched again.
        TTimer& owner = FTimer;
        // A copy of the pointer, because the flag has to outlive the timer for the loop to read it
        // after a tick destroyed FAlive.
        const std::shared_ptr<bool> alive = FAlive;
        // FWake is already set for the next time here, so a tick that itself runs the clock does
        // not meet this same wakeup again.
        for (int64_t i = 0; i < ticks && *alive; ++i) CallGuarded([&owner] { owner.Tick(); });
    }

    THeadlessHost& FHost;
    TTimer& FTimer;
    TTime FInterval;
    TTime FWake;
    // Breaks ties in FireNext: of two timers due at the same time, the one made first wakes first.
    uint64_t FSequence;
    std::optional<TTickCatchUp> FCatchUp;
    // The time between wakeups of a timer paced to frames.
    std::optional<TTime> FStep;
    // Shared with a running Wake; false once the timer is destroyed.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

THeadlessHost::THeadlessHost(TSize aScreenSize) : FScreenSize(aScreenSize) {}

THeadlessHost::~THeadlessHost() = default;

// Does nothing when no drag manager is active.
void THeadlessHost::ModalStarts() {
    if (TDragManager* mouse = TDragManager::Active()) mouse->ModalStarted();
}

std::unique_ptr<TWindowHandle> THeadlessHost::CreateWindowHandle(TWinControl& aControl) {
    return std::make_unique<THeadlessWindow>(*this, aControl);
}

std::unique_ptr<TTimerHandle> THeadlessHost::CreateTimer(TTimer& aTimer) {
    if (!FTimersAvailable) throw EOutOfResources("Not enough timers available");
    return std::make_unique<THeadlessTimer>(*this, aTimer);
}

// Cuts off the fraction: a frame at 16.67 ms reads as 16.
uint64_t THeadlessHost::Now() const {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(FNow).count());
}

// Handles at most one event per call. The clock moves before the event runs, so ticks and paints
// see their own time.
bool THeadlessHost::FireNext(TTime aLimit) {
    // Latency is the same for all timers, so comparing the bare FWake gives the right order.
    const auto earliest = std::min_element(FTimers.begin(), FTimers.end(), [](const THeadlessTimer* a, const THeadlessTimer* b) {
        return a->FWake != b->FWake ? a->FWake < b->FWake : a->FSequence < b->FSequence;
    });
    // With a frame and a wakeup both at 100, the strict comparison lets the tick go first; with a
    // latency of 5 the wakeup counts as 105 and the frame goes first.
    const std::optional<TTime> frame = FPacer.FrameDue();
    // A frame and a wakeup at the same time: the tick first, so that the frame shows it.
    if (frame && (earliest == FTimers.end() || *frame < (*earliest)->FWake + FTimerLatency)) {
        // The frame is the earlier of the two here, so if it lies past the limit, the wakeup does
        // too.
        if (*frame > aLimit) return false;
        FNow = std::max(FNow, *frame);
        FPacer.ServeFrame(FNow);
        return true;
    }
    if (earliest == FTimers.end() || (*earliest)->FWake + FTimerLatency > aLimit) return false;
    // The max keeps time from running backwards when the event is overdue: if the latency drops
    // from 50 to 0 at time 140, a wakeup due at 100 fires at 140.
    FNow = std::max(FNow, (*earliest)->FWake + FTimerLatency);
    (*earliest)->Wake(FNow);
    // Wake may have added or removed timers, so the iterator must not be used from here on.
    return true;
}

void THeadlessHost::AdvanceTime(uint64_t aMilliseconds) {
    // The target is fixed before anything fires and is included: an advance by 0 still serves what
    // is due now. Timers set during the loop take part if they fall due by then.
    const TTime target = FNow + std::chrono::milliseconds(aMilliseconds);
    while (FireNext(target)) {
    }
    FNow = target;
}

void THeadlessHost::RunLoop() {
    // Cleared on entry, so a QuitLoop called before the loop starts has no effect on it.
    FQuit = false;
    while (!FQuit && (!FTimers.empty() || FPacer.FrameDue())) FireNext(TTime::max());
    FQuit = false;
}

// Only sets the flag: the event under way finishes, with all the ticks its wakeup still owes,
// before RunLoop looks at it.
void THeadlessHost::QuitLoop() { FQuit = true; }

void THeadlessHost::ShowMessage(const std::string&, const std::string& aText) {
    ModalStarts();
    FMessages.push_back(aText);
}

void THeadlessHost::ShowInformation(const std::string&, const std::string& aText) {
    ModalStarts();
    FMessages.push_back(aText);
}

// aValue changes only on an accepted answer. An empty queue and a queued nullopt both cancel, but
// only the second uses up an entry.
bool THeadlessHost::InputQuery(const std::string& aCaption, const std::string& aPrompt, std::string& aValue) {
    ModalStarts();
    FQuestions.push_back(aCaption + ": " + aPrompt);
    if (FInputAnswers.empty()) return false;
    std::optional<std::string> answer = std::move(FInputAnswers.front());
    FInputAnswers.pop_front();
    if (!answer) return false;
    aValue = std::move(*answer);
    return true;
}

bool THeadlessHost::Confirm(const std::string& aCaption, const std::string& aText, TDefaultAnswer) {
    ModalStarts();
    FQuestions.push_back(aCaption + ": " + aText);
    if (FConfirmAnswers.empty()) return false;
    const bool answer = FConfirmAnswers.front();
    FConfirmAnswers.pop_front();
    return answer;
}

TSaveChoice THeadlessHost::AskSaveChanges(const std::string& aCaption, const std::string& aText) {
    ModalStarts();
    FQuestions.push_back(aCaption + ": " + aText);
    if (FSaveAnswers.empty()) return TSaveChoice::Cancel;
    const TSaveChoice answer = FSaveAnswers.front();
    FSaveAnswers.pop_front();
    return answer;
}

namespace {

// A progress window without a screen: counts its steps into the host's record and answers
// Cancel from the step the test chose on.
class THeadlessProgress final : public TProgressHandle {
public:
    // Refers to its record by index because later progress windows may move the vector's elements.
    // The record must already be the last one when this runs, or the index is wrong.
    THeadlessProgress(std::vector<THeadlessHost::TProgressRecord>& aRecords, std::optional<int> aCancelAt)
        : FRecords(aRecords), FIndex(aRecords.size() - 1), FCancelAt(aCancelAt) {}

    bool Step(uint64_t, uint64_t) override {
        // Numbers steps from 0 and counts the refused one too: with a cancel at 2, the first two
        // calls return true, the third returns false, and Steps is then 3.
        const int step = FRecords[FIndex].Steps++;
        return !FCancelAt || step < *FCancelAt;
    }
    void SetText(const std::string& aLine) override { FRecords[FIndex].Line = aLine; }

private:
    std::vector<THeadlessHost::TProgressRecord>& FRecords;
    size_t FIndex;
    std::optional<int> FCancelAt;
};

}  // namespace

std::unique_ptr<TProgressHandle> THeadlessHost::BeginProgress(const std::string& aCaption, const std::string& aText) {
    ModalStarts();
    // Goes in before the handle is made, which takes the last record as its own.
    FProgresses.push_back({aCaption + ": " + aText, 0, {}});
    std::optional<int> cancelAt;
    if (!FProgressCancels.empty()) {
        cancelAt = FProgressCancels.front();
        FProgressCancels.pop_front();
    }
    return std::make_unique<THeadlessProgress>(FProgresses, cancelAt);
}

std::optional<TFileChoice> THeadlessHost::AskFileToOpen(const TFileQuestion& aQuestion) { return AskFile(aQuestion, false); }

std::optional<TFileChoice> THeadlessHost::AskFileToSave(const TFileQuestion& aQuestion) { return AskFile(aQuestion, true); }

// Goes through the queued answers until one is accepted or cancelled. FQuestions gets the file
// question once, however many answers are tried.
std::optional<TFileChoice> THeadlessHost::AskFile(const TFileQuestion& aQuestion, bool aSaving) {
    ModalStarts();
    const std::string start = FileQuestions().StartPath(aQuestion);
    FQuestions.push_back(aQuestion.Caption + (aSaving ? ": save " : ": open ") + start);
    while (!FFileAnswers.empty()) {
        std::optional<TFileChoice> answer = std::move(FFileAnswers.front());
        FFileAnswers.pop_front();
        if (!answer) return std::nullopt;
        answer->Path = WithDefaultSuffix(answer->Path, SuffixOfFilter(aQuestion, answer->Filter));
        // A typed name is taken in the folder the dialog shows, as a file dialog takes it.
        if (!PathFromUtf8(answer->Path).is_absolute())
            answer->Path = Utf8FromPath((PathFromUtf8(start).parent_path() / PathFromUtf8(answer->Path)).lexically_normal());
        // Takes the place of an exception: if the check itself fails, exists returns false and the
        // file counts as new.
        std::error_code error;
        // The confirmation records its own question and takes from the confirm queue. With that
        // queue empty it answers No, so the next file answer is tried, and with none left the
        // question is cancelled.
        if (aSaving && std::filesystem::exists(PathFromUtf8(answer->Path), error) &&
            !Confirm(aQuestion.Caption, answer->Path + " already exists. Replace it?", TDefaultAnswer::No))
            continue;
        // Reached by accepted paths only; cancelled and refused ones are not remembered.
        FileQuestions().Remember(answer->Path);
        return answer;
    }
    return std::nullopt;
}

bool THeadlessHost::AskValues(const std::string& aCaption, std::vector<TValueField>& aFields) {
    ModalStarts();
    std::string shown;
    // Built before any answer is applied, so the record shows the values as offered, such as
    // "Width=10, Height=20".
    for (const TValueField& field : aFields) shown += (shown.empty() ? "" : ", ") + field.Label + "=" + field.Text();
    FQuestions.push_back(aCaption + ": " + shown);
    if (FValuesAnswers.empty()) return false;
    const std::optional<std::vector<int>> answer = std::move(FValuesAnswers.front());
    FValuesAnswers.pop_front();
    if (!answer) return false;
    for (size_t i = 0; i < aFields.size(); ++i) {
        TValueField& field = aFields[i];
        // Values are matched by position and surplus ones ignored. For three fields, an answer of
        // {5} sets the first and keeps the other two, and the kept values are clamped as well.
        field.Value = field.Clamped(i < answer->size() ? (*answer)[i] : field.Value);
    }
    return true;
}

void THeadlessHost::SavePicture(const std::string& aPath, TSize aSize, const TPictureOptions& anOptions,
                                const std::function<void(TCanvas&)>& aPaint) {
    // Both checks come before aPaint is called, so a refused picture is neither painted nor
    // recorded.
    if (aPath.empty()) throw EInOutError(ENOENT);
    if (aSize.Width <= 0 || aSize.Height <= 0) throw EInOutError(EINVAL);
    TRecordingCanvas canvas;
    if (aPaint) aPaint(canvas);
    FSavedPictures.push_back({aPath, aSize, anOptions, canvas.Calls()});
}

namespace {

// Paints at once and keeps only the calls, so nothing of aTransfer is needed later. HasText is set
// even for an empty text, which differs from a cleared clipboard.
THeadlessHost::TClipboard Recorded(const TTransfer& aTransfer) {
    THeadlessHost::TClipboard recorded{aTransfer.Text, true, {}, {}};
    if (aTransfer.HasPicture()) {
        TRecordingCanvas canvas;
        aTransfer.Paint(canvas);
        recorded.PictureSize = aTransfer.PictureSize;
        recorded.Picture = canvas.Calls();
    }
    return recorded;
}

}  // namespace

void THeadlessHost::CopyToClipboard(const TTransfer& aTransfer) { FClipboard = Recorded(aTransfer); }

void THeadlessHost::DragOut(const TTransfer& aTransfer) {
    ModalStarts();
    FDraggedOut.push_back(Recorded(aTransfer));
}

TOfferedText THeadlessHost::ClipboardText(size_t aLimit) {
    if (!FClipboard.HasText) return {};
    // The limit counts bytes and is inclusive: 10 bytes pass a limit of 10. A longer text is
    // reported by its size alone, never cut short.
    if (FClipboard.Text.size() > aLimit) return {TOfferedText::TKind::TooLong, {}, FClipboard.Text.size()};
    return {TOfferedText::TKind::Text, FClipboard.Text, FClipboard.Text.size()};
}

// The target may be another control than aHit; its own limit applies, and it is told which control
// was hit.
bool THeadlessHost::DropText(TControl* aHit, const std::string& aText) {
    TControl* target = TextDropTarget(aHit);
    if (target == nullptr) return false;
    const TOfferedText text = aText.size() > target->TextDropLimit()
                                  ? TOfferedText{TOfferedText::TKind::TooLong, {}, aText.size()}
                                  : TOfferedText{TOfferedText::TKind::Text, aText, aText.size()};
    target->OnTextDrop(aHit, text);
    return true;
}

namespace {

std::string ShownItem(const TMenuItem& anItem) {
    if (anItem.IsLine()) return "-";
    std::string text = StripAccelerator(anItem.Caption());
    if (const std::string keys = ShortCutToText(anItem.ShortCut()); !keys.empty()) text += "\t" + keys;
    if (anItem.Checked()) text += " [checked]";
    if (!anItem.Enabled()) text += " [disabled]";
    if (anItem.Count() > 0) text += " >";
    return text;
}

}  // namespace

// Records the menu before looking for a pick, so one closed without a choice is kept as well. The
// chosen item is only returned; nothing is clicked here.
TMenuItem* THeadlessHost::PopupMenu(TMenuItem& aMenu, TPoint aScreenPoint) {
    TShownMenu shown{aScreenPoint, {}};
    // Lists the top level only; items of submenus are not recorded.
    for (int i = 0; i < aMenu.Count(); ++i)
        if (aMenu.Items(i)->Visible()) shown.Items.push_back(ShownItem(*aMenu.Items(i)));
    FMenus.push_back(std::move(shown));
    if (FMenuPicks.empty()) return nullptr;
    const std::optional<std::string> pick = std::move(FMenuPicks.front());
    FMenuPicks.pop_front();
    if (!pick) return nullptr;
    TMenuItem* item = &aMenu;
    size_t start = 0;
    // Goes down one caption per round: "Export>Pictures" looks up "Export" in the menu, moves
    // start to 7, then looks up "Pictures" in that item and stops.
    while (true) {
        const size_t end = pick->find('>', start);
        const std::string caption = pick->substr(start, end == std::string::npos ? std::string::npos : end - start);
        TMenuItem* found = item->Find(caption);
        if (found == nullptr || !found->Visible())
            throw EInvalidOperation("The menu shows no item '" + caption + "' (picking '" + *pick + "')");
        item = found;
        if (end == std::string::npos) break;
        // A disabled submenu cannot open, so the rest of the path is not looked up and a wrong
        // caption in it does not throw.
        if (!item->Enabled()) return nullptr;
        start = end + 1;
    }
    if (!item->Enabled() || item->Count() > 0) return nullptr;
    return item;
}

std::string THeadlessHost::HoverAt(const TWinControl& aWindow, TPoint aClientPoint) {
    std::string hint = HintAt(aWindow, aClientPoint);
    if (!hint.empty()) FHints.push_back(hint);
    return hint;
}

TSize THeadlessHost::TextExtent(const TFont& aFont, const std::string& aText) {
    TRecordingCanvas canvas;
    canvas.Font() = aFont;
    return canvas.TextExtent(aText);
}

void THeadlessHost::ChangeWindowState(TForm& aForm, TWindowState aState) {
    // Read before the form hears of the new state, because the bounds to return to are needed
    // after that call.
    const TRect normal = aForm.RestoredBounds();
    aForm.WindowStateChanged(aState, normal);
    // Minimizing falls through both branches and leaves the bounds alone.
    if (aState == TWindowState::wsMaximized)
        aForm.WindowBoundsChanged({0, 0, FScreenSize.Width, FScreenSize.Height});
    else if (aState == TWindowState::wsNormal)
        aForm.WindowBoundsChanged(normal);
}
