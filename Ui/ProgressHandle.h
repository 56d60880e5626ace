#pragma once

#include <cstdint>
#include <string>

// The window of a long operation's progress, as the host gives it (Host().BeginProgress): it
// appears only once the operation takes longer than a moment, keeps the program's windows
// painting meanwhile, and offers to cancel. It goes when the handle is destroyed.
class TProgressHandle {
public:
    TProgressHandle() = default;
    TProgressHandle(const TProgressHandle&) = delete;
    TProgressHandle& operator=(const TProgressHandle&) = delete;
    virtual ~TProgressHandle() = default;

    // aDone of aTotal units are done (aTotal 0: the total is unknown). False once the user asked
    // to cancel, and from then on.
    virtual bool Step(uint64_t aDone, uint64_t aTotal) = 0;
    // Shows aLine in place of the text the window began with (how far the operation is, in
    // words); the next Step shows it on the screen.
    virtual void SetText(const std::string& aLine) = 0;
};
