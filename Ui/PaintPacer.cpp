#include "Ui/PaintPacer.h"

#include <algorithm>
#include <cmath>
#include <utility>

TPaintPacer::TTime TPaintPacer::RefreshOf(double aHertz) {
    const double hertz = std::isfinite(aHertz) && aHertz > 0 ? aHertz : 60.0;
    // At least a nanosecond, however fast the display claims to be.
    return TTime(std::max<TTime::rep>(1, std::llround(1e9 / hertz)));
}

TPaintPacer::TPaintPacer(TTime aRefresh) : FRefresh(aRefresh) {}

std::optional<TPaintPacer::TTime> TPaintPacer::Request(TPaintTarget& aTarget, TTime aNow) {
    if (std::find(FWaiting.begin(), FWaiting.end(), &aTarget) == FWaiting.end()) FWaiting.push_back(&aTarget);
    if (FDue) return std::nullopt;
    FDue = FLastFrame && *FLastFrame + FRefresh > aNow ? *FLastFrame + FRefresh : aNow;
    return FDue;
}

void TPaintPacer::Forget(TPaintTarget& aTarget) {
    std::erase(FWaiting, &aTarget);
    std::replace(FServing.begin(), FServing.end(), &aTarget, static_cast<TPaintTarget*>(nullptr));
}

void TPaintPacer::ServeFrame(TTime aNow) {
    if (!FDue) return;
    // Frames keep to the refresh's beat while they come less than a refresh late.
    FLastFrame = aNow - *FDue < FRefresh ? *FDue : aNow;
    FDue.reset();
    FServing = std::exchange(FWaiting, {});
    for (size_t i = 0; i < FServing.size(); ++i)
        if (TPaintTarget* target = FServing[i]) target->PaintPending();
    FServing.clear();
}
