#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Ui/Host.h"
#include "Ui/Rect.h"

class THeadlessTimer;

// The host without a display. Windows record what they were told (THeadlessWindow::Events);
// a maximized top-level form takes the size of the simulated screen. Time stands still until
// AdvanceTime moves it; RunLoop moves it from tick to tick until QuitLoop, or returns when no
// timer runs. Message boxes are recorded.
class THeadlessHost : public THost {
public:
    explicit THeadlessHost(TSize aScreenSize = {1024, 768});
    THeadlessHost(const THeadlessHost&) = delete;
    THeadlessHost& operator=(const THeadlessHost&) = delete;
    ~THeadlessHost() override;

    std::unique_ptr<TWindowHandle> CreateWindowHandle(TWinControl& aControl) override;
    std::unique_ptr<TTimerHandle> CreateTimer(TTimer& aTimer) override;
    void RunLoop() override;
    void QuitLoop() override;
    void ShowMessage(const std::string& aTitle, const std::string& aText) override;

    TSize ScreenSize() const { return FScreenSize; }
    // Milliseconds since the host was made.
    uint64_t Now() const { return FNow; }
    // Moves time on by aMilliseconds, firing every tick that falls due, in time order.
    void AdvanceTime(uint64_t aMilliseconds);
    int RunningTimers() const { return static_cast<int>(FTimers.size()); }
    // Refuse new timers from now on (as a platform out of timers does).
    void SetTimersAvailable(bool aValue) { FTimersAvailable = aValue; }

    const std::vector<std::string>& Messages() const { return FMessages; }

private:
    friend class THeadlessTimer;

    // Fires the earliest timer due at or before aLimit; false when none is due.
    bool FireNext(uint64_t aLimit);

    TSize FScreenSize;
    uint64_t FNow = 0;
    uint64_t FNextSequence = 0;
    std::vector<THeadlessTimer*> FTimers;
    bool FTimersAvailable = true;
    bool FQuit = false;
    std::vector<std::string> FMessages;
};
