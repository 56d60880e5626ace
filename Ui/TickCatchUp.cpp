/*
 * Counts ticks from a fixed start, so late wakeups add no drift.
 */
#include "Ui/TickCatchUp.h"

#include <algorithm>

TTickCatchUp::TTime TTickCatchUp::PacedStep(TTime anInterval, TTime aRefresh) {
    // An interval of 3 ms and a refresh of 16 ms give 5 intervals, 15 ms.
    return anInterval * std::clamp<int64_t>(aRefresh / anInterval, 1, MaxMissed + 1);
}

TTickCatchUp::TTickCatchUp(TTime anInterval, TTime aStart) : FInterval(anInterval), FStart(aStart) {}

int64_t TTickCatchUp::TakeDue(TTime aNow) {
    if (aNow < FStart) return 0;
    const int64_t due = (aNow - FStart) / FInterval;
    const int64_t owed = due - FFired;
    if (owed <= 0) return 0;
    // Advances past ticks the cap drops: 500 owed returns 101, and the rest never come back.
    FFired = due;
    return std::min(owed, MaxMissed + 1);
}
