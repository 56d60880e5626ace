/*
 * Each setter that changes a setting ends in UpdateTimer, which drops the host's timer and asks
 * for a new one if the settings allow; setting an equal value leaves the current wait undisturbed.
 */
#include "Ui/Timer.h"

#include "Ui/Host.h"
#include "Ui/TimerHandle.h"

TTimer::TTimer(TComponent* anOwner) : TComponent(anOwner) {}

TTimer::~TTimer() { FHandle.reset(); }

void TTimer::SetInterval(uint32_t aValue) {
    if (aValue == FInterval) return;
    FInterval = aValue;
    UpdateTimer();
}

void TTimer::SetEnabled(bool aValue) {
    if (aValue == FEnabled) return;
    FEnabled = aValue;
    UpdateTimer();
}

void TTimer::SetCatchUp(bool aValue) {
    if (aValue == FCatchUp) return;
    FCatchUp = aValue;
    UpdateTimer();
}

void TTimer::SetPacedToFrames(bool aValue) {
    if (aValue == FPacedToFrames) return;
    FPacedToFrames = aValue;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent aHandler) {
    FOnTimer = std::move(aHandler);
    UpdateTimer();
}

void TTimer::UpdateTimer() {
    // The old timer goes first, so two never run at once and a throwing CreateTimer leaves FHandle
    // empty.
    FHandle.reset();
    if (FEnabled && FInterval > 0 && FOnTimer) FHandle = Host().CreateTimer(*this);
}

void TTimer::Tick() {
    if (FEnabled) FireEvent(FOnTimer, this);
}
