#pragma once

#include <memory>
#include <string>

class TWinControl;
class TWindowHandle;
class TTimer;
class TTimerHandle;

// The platform under the toolkit: windows, timers, the message loop and message boxes. The Qt
// host implements it for the screen; THeadlessHost (the default) for tests and for running
// without a display.
class THost {
public:
    THost() = default;
    THost(const THost&) = delete;
    THost& operator=(const THost&) = delete;
    virtual ~THost() = default;

    // A window for aControl, placed in its parent's window when it has a parent.
    virtual std::unique_ptr<TWindowHandle> CreateWindowHandle(TWinControl& aControl) = 0;
    // A running timer that calls aTimer.Tick() every aTimer.Interval() milliseconds. Throws
    // EOutOfResources when the platform has no timer to give.
    virtual std::unique_ptr<TTimerHandle> CreateTimer(TTimer& aTimer) = 0;
    // Processes events until QuitLoop is called.
    virtual void RunLoop() = 0;
    virtual void QuitLoop() = 0;
    virtual void ShowMessage(const std::string& aTitle, const std::string& aText) = 0;
};

// The host in use: the one installed with SetHost, else a process-wide THeadlessHost.
THost& Host();
// Installs aHost (nullptr: back to the headless default) and returns the one it replaces. The
// caller keeps aHost alive while it is installed.
THost* SetHost(THost* aHost);
