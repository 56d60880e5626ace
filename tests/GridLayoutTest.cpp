#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Breeder/ui/GridLayout.h"
#include "Breeder/model/GridPlaces.h"

TEST(GridLayout, CellsTakeTheLargestSquareThatFits) {
    struct Case {
        TSize space;
        int32_t rows = 0, cols = 0;
        int cell = 0;
        TRect panel;
    };
    const Case cases[] = {
        // (cell + 3) * cols + 2 <= width and the same for rows, spacing 2.
        {{499, 400}, 3, 4, 121, TRect::FromBounds(0, 0, 498, 374)},
        {{501, 400}, 3, 4, 121, TRect::FromBounds(0, 0, 498, 374)},
        {{502, 400}, 3, 4, 122, TRect::FromBounds(0, 0, 502, 377)},
        {{1000, 300}, 1, 1, 255, TRect::FromBounds(0, 0, 260, 260)},  // never above the largest cell
        {{800, 600}, 6, 8, 96, TRect::FromBounds(0, 0, 794, 596)},
        {{100, 100}, 6, 8, 40, TRect::FromBounds(0, 0, 346, 260)},  // never below the smallest cell
    };
    for (const Case& c : cases) {
        const TGridLayout layout = TGridLayout::Fit(c.space, c.rows, c.cols, 2);
        SCOPED_TRACE(::testing::Message() << c.space.Width << " x " << c.space.Height << ", " << c.rows << " x " << c.cols);
        EXPECT_EQ(c.cell, layout.Cell);
        EXPECT_EQ(c.panel, layout.Panel);
        const TSize size = TGridLayout::PanelSize(layout.Cell, c.rows, c.cols, 2);
        EXPECT_EQ(c.panel.Width(), size.Width);
        EXPECT_EQ(c.panel.Height(), size.Height);
    }
    const TGridLayout layout = TGridLayout::Fit({499, 400}, 3, 4, 2);
    EXPECT_EQ((TPoint{2 + 123 * 3, 2 + 123 * 2}), layout.CellOrigin(2, 3, 2));
}

TEST(GridPlaces, WormsKeepTheirRowAndColumnWhenTheGridChanges) {
    struct Case {
        int32_t rows = 0, cols = 0, newRows = 0, newCols = 0;
        std::vector<int32_t> old;  // for each new index, the old index there (-1: new)
    };
    const Case cases[] = {
        {2, 2, 2, 3, {0, 1, -1, 2, 3, -1}},           // a column more
        {2, 3, 2, 2, {0, 1, 3, 4}},                   // a column fewer
        {2, 2, 3, 2, {0, 1, 2, 3, -1, -1}},           // a row more
        {3, 2, 2, 2, {0, 1, 2, 3}},                   // a row fewer
        {1, 1, 2, 2, {0, -1, -1, -1}},
        {2, 2, 1, 1, {0}},
        {2, 2, 0, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rows << " x " << c.cols << " -> " << c.newRows << " x " << c.newCols);
        EXPECT_EQ(c.old, OldIndexes(c.rows, c.cols, c.newRows, c.newCols));
        // Every worm that stays is found at its new index, and only those.
        std::vector<int32_t> found(c.old.size(), -1);
        for (int32_t i = 0; i < c.rows * c.cols; ++i) {
            const int32_t index = IndexAfterReshape(i, c.cols, c.newRows, c.newCols);
            if (index >= 0) found[static_cast<size_t>(index)] = i;
        }
        EXPECT_EQ(c.old, found);
    }
    EXPECT_EQ(-1, IndexAfterReshape(-1, 3, 2, 2));
    EXPECT_EQ(-1, IndexAfterReshape(0, 0, 2, 2));
}
