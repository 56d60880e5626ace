#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <thread>
#include <vector>

#include "Rtl/CheckedMath.h"
#include "Rtl/Exceptions.h"
#include "Rtl/ProgramName.h"
#include "Rtl/Random.h"
#include "Rtl/Rounding.h"

TEST(Random, SameSeedGivesSameSequenceAndState) {
    RandSeed(42);
    std::array<int32_t, 8> first{};
    for (auto& v : first) v = Random(1000);
    const TRandomState after = GetRandomState();

    RandSeed(42);
    for (int32_t v : first) EXPECT_EQ(v, Random(1000));
    EXPECT_EQ(after, GetRandomState());
}

// The draws for a seed are fixed: a gene bred from a seed (a session's generations) must come
// out the same in every build. Ranges small and large, one draw each in this order.
// Each thread draws from a generator of its own: a new thread starts as RandSeed(0) leaves it,
// and its draws leave the caller's generator where it was.
TEST(Random, EveryThreadHasAGeneratorOfItsOwn) {
    RandSeed(0);
    std::vector<int32_t> fromZero(20);
    for (int32_t& v : fromZero) v = Random(1000);
    RandSeed(42);
    const TRandomState callers = GetRandomState();
    std::vector<int32_t> onThread(20);
    std::thread([&] {
        for (int32_t& v : onThread) v = Random(1000);
    }).join();
    EXPECT_EQ(fromZero, onThread);
    EXPECT_EQ(callers, GetRandomState());
}

TEST(Random, ASeedGivesItsKnownDraws) {
    const struct {
        int32_t Range;
        int32_t Draw;
    } draws[] = {{100, 69}, {5, 1},          {1, 0},   {256, 59}, {3, 1}, {2147483647, 1146867079},
                 {1000000007, 528817770}, {7, 4}, {100, 92}, {2, 1}};
    RandSeed(2024);
    for (const auto& d : draws) EXPECT_EQ(d.Draw, Random(d.Range)) << "Random(" << d.Range << ")";
}

// A range that rejects a quarter of the raw draws: the redraws come from the same
// generator, so the values and the state after them are fixed as well.
TEST(Random, RejectedDrawsAreDrawnAgainFromTheSameSequence) {
    RandSeed(5);
    int64_t sum = 0;
    for (int i = 0; i < 2000; ++i) {
        const int32_t v = Random(1610612736);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 1610612736);
        sum += v;
    }
    EXPECT_EQ(1628687741591, sum);
    EXPECT_EQ(6158179479692212047ULL, GetRandomState().State);
}

TEST(Random, EveryDrawConsumesTheGeneratorEvenForRangeOne) {
    RandSeed(7);
    const TRandomState before = GetRandomState();
    EXPECT_EQ(0, Random(1));
    EXPECT_NE(before, GetRandomState());
}

TEST(Random, DrawsStayInRangeAndCoverIt) {
    RandSeed(1);
    std::array<int, 7> counts{};
    for (int i = 0; i < 70000; ++i) {
        const int32_t v = Random(7);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 7);
        ++counts[static_cast<size_t>(v)];
    }
    // Each of the 7 values should appear about 10000 times; 9000..11000 is > 10 sigma wide.
    for (int c : counts) {
        EXPECT_GT(c, 9000);
        EXPECT_LT(c, 11000);
    }
}

TEST(Random, SetStateReplaysDraws) {
    RandSeed(3);
    const TRandomState saved = GetRandomState();
    const int32_t a = Random(256);
    const int32_t b = Random(256);
    SetRandomState(saved);
    EXPECT_EQ(a, Random(256));
    EXPECT_EQ(b, Random(256));
}

TEST(RoundToInt, RoundsHalfToEvenAndChecksRange) {
    struct Case { long double in; int32_t out; };
    const Case cases[] = {
        {40.5L, 40}, {41.5L, 42}, {-0.5L, 0}, {-1.5L, -2}, {2.4999L, 2}, {2.5001L, 3},
        {2147483647.0L, 2147483647}, {-2147483648.0L, std::numeric_limits<int32_t>::min()},
        {2147483647.4L, 2147483647},
    };
    for (const Case& c : cases) EXPECT_EQ(c.out, RoundToInt(c.in)) << static_cast<double>(c.in);
    EXPECT_THROW(RoundToInt(2147483647.5L + 1.0L), ERangeError);
    EXPECT_THROW(RoundToInt(-2147483649.0L), ERangeError);
    EXPECT_THROW(RoundToInt(std::numeric_limits<long double>::quiet_NaN()), ERangeError);
}

TEST(CheckedMath, ThrowsOnOverflowOnly) {
    EXPECT_EQ(5, CheckedAdd(2, 3));
    EXPECT_EQ(-6, CheckedMul(2, -3));
    EXPECT_THROW(CheckedAdd(std::numeric_limits<int32_t>::max(), 1), EIntOverflow);
    EXPECT_THROW(CheckedSub(std::numeric_limits<int32_t>::min(), 1), EIntOverflow);
    EXPECT_THROW(CheckedMul(65536, 32768), EIntOverflow);
}

TEST(Exceptions, MessagesAndErrorCode) {
    EXPECT_STREQ("Range check error", ERangeError().what());
    EXPECT_STREQ("Out of memory", EOutOfMemory().what());
    const EInOutError e(2);
    EXPECT_EQ(2, e.ErrorCode());
    EXPECT_FALSE(e.Message().empty());
}

// The test program's own name, without its folder or (on Windows) its ".exe".
TEST(ProgramName, IsTheNameTheProgramWasStartedUnder) { EXPECT_EQ("test_rtl", ProgramName()); }
