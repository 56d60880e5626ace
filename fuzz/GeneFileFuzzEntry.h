#pragma once

#include <cstddef>
#include <cstdint>

// Reads aData as the contents of a gene collection file, writes the genes read to a new file
// and reads that back. Bad input may end the first read with EInvalidFile or ERangeError (the
// genes read until then are still written and compared); the first read must agree with a plain
// token-by-token reading of the same file. The writing and the second read must succeed and give
// the same names and genes. Every gene line is also read by each way of reading gene bytes that
// the processor has (GeneBytesReader.h), which must agree. A difference throws std::logic_error.
void RunGeneFileReader(const uint8_t* aData, size_t aSize);

// Whether RunGeneFileReader reads gene lines the wide way too: false on a processor without it.
bool WideGeneBytesPathFuzzed();
