/*
 * Pins the rules that tie a gene's size to its block of bytes: when the block stays, when there is
 * none, and which indexes are refused. Most tests set a size, fill the block with a rising run of
 * bytes and then read back through the index, so a lost or shifted byte shows. Copies must own
 * their block, and comparison must see both size and bytes.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Rtl/Exceptions.h"
#include "Worms/core/Gene.h"

namespace {

void Fill(TGene& g, uint8_t start) {
    for (int32_t i = 0; i < g.Size(); ++i) g.SetData(i, static_cast<uint8_t>(start + i));
}

}  // namespace

TEST(Gene, NewGeneIsEmpty) {
    TGene g;
    EXPECT_EQ(0, g.Size());
    EXPECT_EQ(nullptr, g.Bytes());
    TGene fromNothing(nullptr);
    EXPECT_EQ(0, fromNothing.Size());
}

TEST(Gene, SameSizeKeepsBytesOtherSizesDropBlock) {
    TGene g;
    g.SetSize(10);
    Fill(g, 100);
    const TWormData* block = g.Bytes();
    g.SetSize(10);
    EXPECT_EQ(block, g.Bytes());
    for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(100 + i, g[i]);

    g.SetSize(0);
    EXPECT_EQ(nullptr, g.Bytes());
    EXPECT_THROW(g.GetData(0), ERangeError);
}

TEST(Gene, NegativeSizeReadsBackAndHoldsNothing) {
    TGene g;
    // A negative size is kept as given, and a copy takes it over, though there is no block behind
    // it.
    g.SetSize(-5);
    EXPECT_EQ(-5, g.Size());
    EXPECT_EQ(nullptr, g.Bytes());
    EXPECT_THROW(g.GetData(0), ERangeError);
    TGene copy(&g);
    EXPECT_EQ(-5, copy.Size());
}

TEST(Gene, IndexOutsideTheBlockRaisesRangeErrorAndChangesNothing) {
    TGene g;
    g.SetSize(4);
    Fill(g, 7);
    // The nearest index on either side of 0 to 3, then the extremes of the type.
    for (int32_t bad : {-1, 4, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
        try {
            g.SetData(bad, 0);
            FAIL() << "no exception for write at " << bad;
        } catch (const ERangeError& e) {
            EXPECT_STREQ("Range check error", e.what());
        }
        EXPECT_THROW(g.GetData(bad), ERangeError) << bad;
    }
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(7 + i, g[i]);
}

TEST(Gene, CopyHasItsOwnBlock) {
    TGene g;
    g.SetSize(120);
    Fill(g, 0);
    TGene copy(&g);
    ASSERT_EQ(120, copy.Size());
    EXPECT_NE(g.Bytes(), copy.Bytes());
    for (int32_t i = 0; i < 120; ++i) EXPECT_EQ(g[i], copy[i]);
    g.SetData(0, 200);
    EXPECT_EQ(0, copy[0]);
}

// Genes are alike when their sizes are and, within them, every byte.
TEST(Gene, SameBytesComparesTheSizeAndEveryByte) {
    TGene g;
    g.SetSize(120);
    Fill(g, 0);
    TGene copy(&g);
    EXPECT_TRUE(g.SameBytes(copy));
    // The last byte goes from 119 to 120, so a comparison that stops one byte early fails here.
    copy.SetData(119, static_cast<uint8_t>(copy[119] + 1));
    EXPECT_FALSE(g.SameBytes(copy));
    EXPECT_FALSE(copy.SameBytes(g));
    TGene shorter(&g);
    shorter.SetSize(119);
    EXPECT_FALSE(g.SameBytes(shorter));
    TGene empty;
    EXPECT_TRUE(empty.SameBytes(TGene()));
    EXPECT_FALSE(empty.SameBytes(g));
    TGene negative;
    negative.SetSize(-3);
    // Neither gene holds a byte; only the sizes, -3 and 0, tell them apart.
    EXPECT_FALSE(negative.SameBytes(empty));
    EXPECT_TRUE(negative.SameBytes(TGene(&negative)));
}
