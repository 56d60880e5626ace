#include "Ui/HeadlessHost.h"

#include <algorithm>
#include <cerrno>

#include "Rtl/Exceptions.h"
#include "Ui/Application.h"
#include "Ui/HeadlessWindow.h"
#include "Ui/Timer.h"
#include "Ui/TimerHandle.h"

// A timer of the headless host: due at a simulated time, then every Interval after.
class THeadlessTimer : public TTimerHandle {
public:
    THeadlessTimer(THeadlessHost& aHost, TTimer& aTimer)
        : FHost(aHost), FTimer(aTimer), FInterval(aTimer.Interval()), FDue(aHost.FNow + FInterval),
          FSequence(aHost.FNextSequence++) {
        FHost.FTimers.push_back(this);
    }
    THeadlessTimer(const THeadlessTimer&) = delete;
    THeadlessTimer& operator=(const THeadlessTimer&) = delete;
    ~THeadlessTimer() override { std::erase(FHost.FTimers, this); }

    THeadlessHost& FHost;
    TTimer& FTimer;
    uint64_t FInterval;
    uint64_t FDue;
    uint64_t FSequence;
};

THeadlessHost::THeadlessHost(TSize aScreenSize) : FScreenSize(aScreenSize) {}

THeadlessHost::~THeadlessHost() = default;

std::unique_ptr<TWindowHandle> THeadlessHost::CreateWindowHandle(TWinControl& aControl) {
    return std::make_unique<THeadlessWindow>(aControl, FScreenSize);
}

std::unique_ptr<TTimerHandle> THeadlessHost::CreateTimer(TTimer& aTimer) {
    if (!FTimersAvailable) throw EOutOfResources("Not enough timers available");
    return std::make_unique<THeadlessTimer>(*this, aTimer);
}

bool THeadlessHost::FireNext(uint64_t aLimit) {
    const auto earliest = std::min_element(FTimers.begin(), FTimers.end(), [](const THeadlessTimer* a, const THeadlessTimer* b) {
        return a->FDue != b->FDue ? a->FDue < b->FDue : a->FSequence < b->FSequence;
    });
    if (earliest == FTimers.end() || (*earliest)->FDue > aLimit) return false;
    THeadlessTimer& timer = **earliest;
    FNow = timer.FDue;
    timer.FDue += timer.FInterval;
    // The tick may stop or destroy this timer; nothing of it is touched afterwards.
    TTimer& owner = timer.FTimer;
    CallGuarded([&owner] { owner.Tick(); });
    return true;
}

void THeadlessHost::AdvanceTime(uint64_t aMilliseconds) {
    const uint64_t target = FNow + aMilliseconds;
    while (FireNext(target)) {
    }
    FNow = target;
}

void THeadlessHost::RunLoop() {
    FQuit = false;
    while (!FQuit && !FTimers.empty()) FireNext(UINT64_MAX);
    FQuit = false;
}

void THeadlessHost::QuitLoop() { FQuit = true; }

void THeadlessHost::ShowMessage(const std::string&, const std::string& aText) { FMessages.push_back(aText); }

void THeadlessHost::ShowInformation(const std::string&, const std::string& aText) { FMessages.push_back(aText); }

bool THeadlessHost::InputQuery(const std::string& aCaption, const std::string& aPrompt, std::string& aValue) {
    FQuestions.push_back(aCaption + ": " + aPrompt);
    if (FInputAnswers.empty()) return false;
    std::optional<std::string> answer = std::move(FInputAnswers.front());
    FInputAnswers.pop_front();
    if (!answer) return false;
    aValue = std::move(*answer);
    return true;
}

bool THeadlessHost::Confirm(const std::string& aCaption, const std::string& aText) {
    FQuestions.push_back(aCaption + ": " + aText);
    if (FConfirmAnswers.empty()) return false;
    const bool answer = FConfirmAnswers.front();
    FConfirmAnswers.pop_front();
    return answer;
}

void THeadlessHost::SavePicture(const std::string& aPath, TSize aSize, const std::function<void(TCanvas&)>& aPaint) {
    if (aPath.empty()) throw EInOutError(ENOENT);
    if (aSize.Width <= 0 || aSize.Height <= 0) throw EInOutError(EINVAL);
    TRecordingCanvas canvas;
    if (aPaint) aPaint(canvas);
    FSavedPictures.push_back({aPath, aSize, canvas.Calls()});
}

TSize THeadlessHost::TextExtent(const TFont& aFont, const std::string& aText) {
    TRecordingCanvas canvas;
    canvas.Font() = aFont;
    return canvas.TextExtent(aText);
}
