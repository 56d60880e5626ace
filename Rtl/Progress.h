#pragma once

#include <cstdint>
#include <functional>

// Told how far a long operation has come (aDone of aTotal units, aTotal 0 when unknown); returns
// false to cancel it, which the operation reports by throwing ECancelled. An empty function
// is no listener.
using TProgress = std::function<bool(uint64_t aDone, uint64_t aTotal)>;

// Calls aProgress when it is given; throws ECancelled when it asks to cancel.
void ReportProgress(const TProgress& aProgress, uint64_t aDone, uint64_t aTotal);
