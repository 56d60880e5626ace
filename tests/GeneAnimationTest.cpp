/*
 * Checks the gene sequences that MorphFrames and WriggleFrames hand to a callback, one call per
 * frame. Genes are built from plain int lists and each frame is turned back into such a list, so
 * whole animations compare with literal tables. The morph is checked frame by frame against exact
 * values; the wriggle draws at random, so only its frame count, its first frame and the size of
 * its steps are checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Breeder/io/GeneAnimation.h"
#include "Rtl/Random.h"
#include "Worms/core/Gene.h"

namespace {

// Values must lie in 0..255: the cast wraps others, so 260 would be stored as 4.
std::unique_ptr<TGene> GeneOf(const std::vector<int>& aBytes) {
    auto gene = std::make_unique<TGene>();
    gene->SetSize(static_cast<int32_t>(aBytes.size()));
    for (size_t i = 0; i < aBytes.size(); ++i) gene->SetData(static_cast<int32_t>(i), static_cast<uint8_t>(aBytes[i]));
    return gene;
}

std::vector<int> BytesOf(const TGene& aGene) {
    std::vector<int> bytes;
    for (int32_t i = 0; i < aGene.Size(); ++i) bytes.push_back(aGene[i]);
    return bytes;
}

std::vector<std::vector<int>> Morph(const std::vector<int>& aFrom, const std::vector<int>& aTo, int aPercentage, bool aShortWay,
                                    int32_t aMax = 1000) {
    std::vector<std::vector<int>> frames;
    TBreedingParams params;
    params.MorphPercentage = aPercentage;
    // Both genes are temporaries that live until the call returns, so the callback copies the
    // bytes out of each frame.
    const int32_t count = MorphFrames(*GeneOf(aFrom), *GeneOf(aTo), params, aShortWay, aMax,
                                      [&frames](const TGene& aGene) { frames.push_back(BytesOf(aGene)); });
    EXPECT_EQ(count, static_cast<int32_t>(frames.size()));
    return frames;
}

TEST(GeneAnimation, AMorphRunsFromTheFirstGeneToTheSecond) {
    using TFrames = std::vector<std::vector<int>>;
    // Morph runs while this table is built, so a wrong returned count is reported before the loop
    // names a case.
    const struct {
        const char* Name;
        TFrames Frames;
        TFrames Expected;
    } cases[] = {
        {"the short way, half the turn a step", Morph({0, 250}, {8, 2}, 50, true), {{0, 250}, {4, 254}, {6, 0}, {7, 1}, {8, 2}}},
        {"at 100 at once", Morph({0, 250}, {8, 2}, 100, true), {{0, 250}, {8, 2}}},
        {"the same gene: one frame", Morph({3, 4}, {3, 4}, 20, true), {{3, 4}}},
        // A straight blend stops one short of 9 (8 * 50 / 100 ...): the last frame is the target.
        {"straight, ending on the target", Morph({0}, {9}, 50, false), {{0}, {4}, {6}, {7}, {8}, {9}}},
        {"another length morphs the common bytes, then jumps", Morph({0, 0, 0}, {2, 2}, 100, true), {{0, 0, 0}, {2, 2, 0}, {2, 2}}},
        {"no more frames than asked", Morph({0}, {100}, 1, true, 3), {{0}, {1}, {100}}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Frames, c.Expected) << c.Name;
}

TEST(GeneAnimation, AWriggleHasAFrameATickFromTheGeneOn) {
    // A fixed seed makes the draws repeatable, so the check that every tick changes something
    // cannot fail by chance.
    RandSeed(11);
    const auto gene = GeneOf(std::vector<int>(200, 7));
    std::vector<std::vector<int>> frames;
    WriggleFrames(*gene, 3, ViewerWriggle, [&frames](const TGene& aGene) { frames.push_back(BytesOf(aGene)); });
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0], BytesOf(*gene));
    for (size_t i = 1; i < frames.size(); ++i) {
        EXPECT_NE(frames[i], frames[i - 1]) << "200 bytes at 5 %: some change each tick";
        for (size_t b = 0; b < frames[i].size(); ++b) {
            // Bytes wrap at 256, so a step down shows as a large value: from 1 to 255 gives 254,
            // which is -2.
            const int step = (frames[i][b] - frames[i - 1][b] + 256) % 256;
            EXPECT_TRUE(step <= 2 || step >= 254) << "a step of at most the viewer's range, 2";
        }
    }
}

}  // namespace
