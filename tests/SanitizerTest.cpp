#include <gtest/gtest.h>
#include <sanitizer/lsan_interface.h>

#include <climits>
#include <memory>
#include <ostream>
#include <vector>

// The sanitizer build itself: each fault below must end the run with the sanitizer's report
// and a stack, under the options ctest hands every test. Each one runs in a child process.

namespace {

// Volatile accesses and noinline calls keep the compiler from removing the faults.

void HeapOverflow() {
    const auto block = std::make_unique<char[]>(8);
    volatile char* bytes = block.get();
    bytes[8] = 1;
}

void UseAfterFree() {
    volatile char* bytes = nullptr;
    {
        const auto block = std::make_unique<char[]>(8);
        bytes = block.get();
    }
    bytes[0] = 1;
}

[[gnu::noinline]] volatile int* AddressOfALocal() {
    volatile int local = 1;
    volatile int* address = &local;
    return address;
}

void StackUseAfterReturn() { *AddressOfALocal() = 2; }

[[gnu::noinline]] void DropABlock() {
    volatile char* bytes = new char[64];
    bytes[0] = 1;
}

void Leak() {
    DropABlock();
    __lsan_do_leak_check();
}

[[gnu::noinline]] int Increment(int aValue) { return aValue + 1; }

void SignedOverflow() {
    volatile int largest = INT_MAX;
    Increment(largest);
}

void IndexPastTheEnd() {
    std::vector<int> values(4);
    values.reserve(8);
    volatile size_t index = 4;
    values[index] = 1;
}

struct TFault {
    const char* Name;
    void (*Commit)();
    const char* Report;  // a POSIX extended expression over the child's stderr
};

const TFault kFaults[] = {
    {"HeapOverflow", HeapOverflow, "heap-buffer-overflow.*#0 "},
    {"UseAfterFree", UseAfterFree, "heap-use-after-free.*#0 "},
    {"StackUseAfterReturn", StackUseAfterReturn, "stack-use-after-return.*#0 "},
    {"Leak", Leak, "detected memory leaks.*#0 "},
    {"SignedOverflow", SignedOverflow, "signed integer overflow.*#0 "},
    {"IndexPastTheEnd", IndexPastTheEnd, "__n < this->size\\(\\)"},
};

void PrintTo(const TFault& aFault, std::ostream* aStream) { *aStream << aFault.Name; }

class SanitizerDeathTest : public ::testing::TestWithParam<TFault> {};

TEST_P(SanitizerDeathTest, FaultEndsTheRunWithAReport) {
    const TFault& fault = GetParam();
    EXPECT_DEATH(fault.Commit(), fault.Report);
}

INSTANTIATE_TEST_SUITE_P(Faults, SanitizerDeathTest, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<TFault>& anInfo) { return anInfo.param.Name; });

}  // namespace
