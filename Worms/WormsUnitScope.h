#pragma once

#include <functional>
#include <utility>

#include "Worms/WormsUnit.h"

// The library's unit for the life of a program's run: initialized when the scope is made and
// finalized when it goes, also after a failed start-up. A finalization of the program's own
// (unregistering its form class, say), set with FinalizeFirst once it is due, runs before.
class TWormsUnitScope {
public:
    TWormsUnitScope() { InitializeWormsUnit(); }
    TWormsUnitScope(const TWormsUnitScope&) = delete;
    TWormsUnitScope& operator=(const TWormsUnitScope&) = delete;
    ~TWormsUnitScope() {
        if (FFirst) FFirst();
        FinalizeWormsUnit();
    }

    void FinalizeFirst(std::function<void()> aFinalization) { FFirst = std::move(aFinalization); }

private:
    std::function<void()> FFirst;
};
