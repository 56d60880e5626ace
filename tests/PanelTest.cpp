/*
 * Paints a panel on a canvas that records its drawing calls as text, to pin down the order and the
 * rectangles of fill, frame, bevels and caption, and checks how the setters treat unchanged and
 * out-of-range values.
 */
#include <gtest/gtest.h>

#include "Rtl/Exceptions.h"
#include "Ui/CustomPanel.h"
#include "Ui/RecordingCanvas.h"

TEST(CustomPanel, PaintsBackgroundFrameOuterBevelBorderInnerBevelAndCentredCaption) {
    auto panel = CreateUnowned<TCustomPanel>();
    panel->SetBounds(0, 0, 40, 30);
    panel->SetBorderStyle(TBorderStyle::bsSingle);
    panel->SetBevelOuter(TBevelCut::bvRaised);
    panel->SetBevelInner(TBevelCut::bvLowered);
    panel->SetBevelWidth(2);
    panel->SetBorderWidth(3);
    panel->SetCaption("Hi");

    // Each step paints inside what the one before left. The frame of 1 leaves (1, 1, 39, 29), the
    // outer bevel of 2 leaves (3, 3, 37, 27), and the border of 3 puts the inner bevel at (6, 6,
    // 34, 24). The lowered bevel swaps the two colours of the raised one.
    TRecordingCanvas canvas;
    panel->PaintWindow(canvas);
    EXPECT_EQ("FillRect(0, 0, 40, 30) brush=$FF00000F pen=$000000/1\n"
              "Frame3D(0, 0, 40, 30, $FF000006, $FF000006, 1) brush=$FF00000F pen=$000000/1\n"
              "Frame3D(1, 1, 39, 29, $FF000014, $FF000010, 2) brush=$FF00000F pen=$000000/1\n"
              "Frame3D(6, 6, 34, 24, $FF000010, $FF000014, 2) brush=$FF00000F pen=$000000/1\n"
              "TextOut(13, 8, \"Hi\") brush=clear pen=$000000/1 font=$FF000008\n",
              canvas.Dump());
}

TEST(CustomPanel, DefaultsAndBevelsThatDrawNothing) {
    auto panel = CreateUnowned<TCustomPanel>();
    EXPECT_EQ(clBtnFace, panel->Color());
    EXPECT_FALSE(panel->ParentColor());
    EXPECT_EQ(TBevelCut::bvRaised, panel->BevelOuter());
    EXPECT_EQ(TBevelCut::bvNone, panel->BevelInner());
    EXPECT_EQ(1, panel->BevelWidth());
    EXPECT_EQ(0, panel->BorderWidth());
    EXPECT_EQ(TBorderStyle::bsNone, panel->BorderStyle());

    panel->SetBounds(0, 0, 20, 10);
    // A space bevel draws no lines, and the caption is empty by default, so the fill stands alone.
    panel->SetBevelOuter(TBevelCut::bvSpace);
    TRecordingCanvas canvas;
    panel->PaintWindow(canvas);
    EXPECT_EQ("FillRect(0, 0, 20, 10) brush=$FF00000F pen=$000000/1\n", canvas.Dump());
}

TEST(CustomPanel, SettersRepaintOnlyOnChangeAndRefuseImpossibleWidths) {
    auto panel = CreateUnowned<TCustomPanel>();
    const int before = panel->RepaintRequests();
    panel->SetBevelInner(TBevelCut::bvNone);
    panel->SetBevelWidth(1);
    panel->SetCaption("");
    EXPECT_EQ(before, panel->RepaintRequests());
    panel->SetBevelInner(TBevelCut::bvLowered);
    panel->SetCaption(".");
    EXPECT_EQ(before + 2, panel->RepaintRequests());

    // Zero is refused as a bevel width though it is the default border width; a refused value
    // leaves the old one.
    EXPECT_THROW(panel->SetBevelWidth(0), ERangeError);
    EXPECT_THROW(panel->SetBorderWidth(-1), ERangeError);
    EXPECT_EQ(1, panel->BevelWidth());
}
