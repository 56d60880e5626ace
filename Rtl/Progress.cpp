/*
 * Turns a progress listener's refusal into an exception that unwinds the operation.
 */
#include "Rtl/Progress.h"

#include "Rtl/Exceptions.h"

void ReportProgress(const TProgress& aProgress, uint64_t aDone, uint64_t aTotal) {
    if (aProgress && !aProgress(aDone, aTotal)) throw ECancelled();
}
