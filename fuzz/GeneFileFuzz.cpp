/*
 * Passes each libFuzzer input to RunGeneFileReader; an exception escaping it ends the run.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/GeneFileFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    RunGeneFileReader(aData, aSize);
    return 0;
}
