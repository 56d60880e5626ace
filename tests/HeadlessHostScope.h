#pragma once

#include "Ui/HeadlessHost.h"

// Installs a fresh headless host for the lifetime of a test and puts the previous one back.
class THeadlessHostScope {
public:
    explicit THeadlessHostScope(TSize aScreenSize = {1024, 768}) : FHost(aScreenSize), FPrevious(SetHost(&FHost)) {}
    THeadlessHostScope(const THeadlessHostScope&) = delete;
    THeadlessHostScope& operator=(const THeadlessHostScope&) = delete;
    ~THeadlessHostScope() { SetHost(FPrevious); }

    THeadlessHost& Host() { return FHost; }

private:
    THeadlessHost FHost;
    THost* FPrevious;
};
