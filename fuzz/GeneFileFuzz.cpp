/*
 * Feeds each libFuzzer input to RunGeneFileReader, where an escaping exception ends the run as a
 * finding; start-up only warns when the wide path is missing.
 */
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "fuzz/GeneFileFuzzEntry.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!WideGeneBytesPathFuzzed())
        std::fprintf(stderr, "genefile_fuzz: this processor lacks AVX-512 with byte compression: the wide way of reading "
                             "gene lines is not fuzzed here, only the portable one\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    RunGeneFileReader(aData, aSize);
    return 0;
}
