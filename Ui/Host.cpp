/*
 * Keeps the installed host in one process-wide pointer and falls back to a headless host built on
 * first use.
 */
#include "Ui/Host.h"

#include "Ui/HeadlessHost.h"

namespace {

THost* InstalledHost = nullptr;

THost& DefaultHost() {
    static THeadlessHost host;
    return host;
}

}  // namespace

THost& Host() { return InstalledHost != nullptr ? *InstalledHost : DefaultHost(); }

THost* SetHost(THost* aHost) {
    THost* previous = InstalledHost;
    InstalledHost = aHost;
    return previous;
}
