#pragma once

#include <cstdint>
#include <memory>

#include "Ui/Component.h"

class TTimerHandle;

// Fires OnTimer every Interval milliseconds while Enabled, through a timer of the host. It
// runs only while Enabled, Interval > 0 and OnTimer is assigned; changing any of them (or
// CatchUp) restarts it. The handler is set through SetOnTimer so that setting it can start
// the timer.
//
// A wakeup that comes late fires once and the ticks it missed are dropped, so a busy loop makes
// the timer tick less often. With CatchUp a late wakeup also fires the ticks it missed (at
// most TTickCatchUp::MaxMissed of them), so that the timer ticks at Interval's rate on average.
//
// PacedToFrames is for a timer whose ticks only change what windows show: the host then wakes
// it no more often than the display refreshes (every TTickCatchUp::PacedStep) and each wakeup
// fires every tick due by then, as with CatchUp. Its ticks keep Interval's rate on average and
// each frame still shows the state after every tick due before it, while the process wakes up
// once per frame instead of once per Interval.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* anOwner);
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;
    ~TTimer() override;

    uint32_t Interval() const { return FInterval; }
    void SetInterval(uint32_t aValue);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool aValue);
    bool CatchUp() const { return FCatchUp; }
    void SetCatchUp(bool aValue);
    bool PacedToFrames() const { return FPacedToFrames; }
    void SetPacedToFrames(bool aValue);
    const TNotifyEvent& OnTimer() const { return FOnTimer; }
    // Starts the timer when it can run; throws EOutOfResources when the host has no timer.
    void SetOnTimer(TNotifyEvent aHandler);

    // Whether the host timer is running.
    bool Running() const { return FHandle != nullptr; }
    // Called by the host on every tick: fires OnTimer.
    virtual void Tick();

private:
    void UpdateTimer();

    uint32_t FInterval = 1000;
    bool FEnabled = true;
    bool FCatchUp = false;
    bool FPacedToFrames = false;
    TNotifyEvent FOnTimer;
    std::unique_ptr<TTimerHandle> FHandle;
};
