/*
 * Checks how mutation strength is moved up and down a ladder of fixed settings. The first test
 * starts from settings on, between and beyond the steps, makes one StrongerMutation or
 * WeakerMutation call and compares the returned flag and the changed settings. The second climbs
 * the whole ladder from no mutation at all and comes down again, comparing against MutationSteps
 * on the way up.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "Breeder/model/BreederSettings.h"

namespace {

TBreedingParams Mutation(int32_t aProbability, int32_t aRange) {
    TBreedingParams params;
    // Neither 40 nor 60 is a default of TBreedingParams, so a step that reset these two fields
    // would show in the first test.
    params.CrossOverProbability = 40;
    params.MorphPercentage = 60;
    params.MutationProbability = aProbability;
    params.MutationRange = static_cast<uint8_t>(aRange);
    return params;
}

}  // namespace

TEST(MutationSteps, StrongerAndWeakerGoToTheNextStepByTheMeanChangeOfAByte) {
    struct Case {
        int32_t probability, range;
        bool stronger;  // else weaker
        bool moved;
        int32_t toProbability, toRange;
    };
    // A hit changes a byte by -R to R, on average R(R+1)/(2R+1) in size. For 20 % and 6 that is
    // 0.2 * 42/13, about 0.65, which lies between 20 % and 3 (0.34) and 35 % and 4 (0.78). Where
    // nothing moves, the expected values repeat the start.
    const Case cases[] = {
        {50, 5, true, true, 65, 8},      {50, 5, false, true, 35, 4},    // the default is a step
        {5, 1, false, false, 5, 1},      {100, 20, true, false, 100, 20},  // the ends
        {0, 255, true, true, 5, 1},      {0, 255, false, false, 0, 255},   // nothing mutates
        {100, 0, true, true, 5, 1},      {100, 0, false, false, 100, 0},
        {100, 255, true, false, 100, 255}, {100, 255, false, true, 100, 20},  // beyond the steps
        {60, 5, true, true, 65, 8},      {60, 5, false, true, 50, 5},    // between two steps
        {20, 6, true, true, 35, 4},      {20, 6, false, true, 20, 3},  // between two steps
    };
    for (const Case& c : cases) {
        TBreedingParams params = Mutation(c.probability, c.range);
        const bool moved = c.stronger ? StrongerMutation(params) : WeakerMutation(params);
        SCOPED_TRACE(::testing::Message() << (c.stronger ? "stronger" : "weaker") << " from " << c.probability << " % +-"
                                          << c.range);
        EXPECT_EQ(c.moved, moved);
        EXPECT_EQ(c.toProbability, params.MutationProbability);
        EXPECT_EQ(c.toRange, params.MutationRange);
        EXPECT_EQ(40, params.CrossOverProbability);
        EXPECT_EQ(60, params.MorphPercentage);
    }
}

TEST(MutationSteps, EachStepMutatesMoreStronglyThanTheOneBefore) {
    TBreedingParams params = Mutation(0, 0);
    int steps = 0;
    while (StrongerMutation(params)) {
        // Guards the table lookups below and ends the climb if a call were to report a move for
        // ever.
        ASSERT_LT(steps, 8);
        EXPECT_EQ(MutationSteps[steps].Probability, params.MutationProbability) << steps;
        EXPECT_EQ(MutationSteps[steps].Range, params.MutationRange) << steps;
        ++steps;
    }
    EXPECT_EQ(8, steps) << "from nothing up, every step is taken";
    while (WeakerMutation(params)) --steps;
    // The count drops once for each successful call, so seven moves down from the eighth step
    // leave 1; the call at the first step returns false.
    EXPECT_EQ(1, steps) << "and down again to the first";
}
