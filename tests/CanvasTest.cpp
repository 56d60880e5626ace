#include <gtest/gtest.h>

#include "Rtl/Exceptions.h"
#include "Ui/RecordingCanvas.h"

TEST(RecordingCanvas, RecordsEveryCallWithTheStateInForce) {
    TRecordingCanvas canvas;
    canvas.Brush().Color = clWhite;
    canvas.Pen().Color = clGray;
    canvas.Pen().Width = 4;
    canvas.Rectangle(1, 1, 80, 80);
    canvas.Pen().Color = clBlack;
    canvas.Pen().Width = 1;
    canvas.MoveTo(3, 4);
    canvas.LineTo(5, 6);
    canvas.Ellipse(0, 0, 4, 4);
    canvas.Brush().Style = TBrushStyle::bsClear;
    canvas.Font().Color = clRed;
    canvas.TextOut(2, 3, "Hi");

    const std::vector<TCanvasCall> expected = {
        {TCanvasOp::Rectangle, {1, 1, 80, 80}, "", clWhite, TBrushStyle::bsSolid, clGray, 4, clWindowText, {}},
        {TCanvasOp::MoveTo, {3, 4}, "", clWhite, TBrushStyle::bsSolid, clBlack, 1, clWindowText, {}},
        {TCanvasOp::LineTo, {5, 6}, "", clWhite, TBrushStyle::bsSolid, clBlack, 1, clWindowText, {}},
        {TCanvasOp::Ellipse, {0, 0, 4, 4}, "", clWhite, TBrushStyle::bsSolid, clBlack, 1, clWindowText, {}},
        {TCanvasOp::TextOut, {2, 3}, "Hi", clWhite, TBrushStyle::bsClear, clBlack, 1, clRed, {}},
    };
    EXPECT_EQ(expected, canvas.Calls()) << canvas.Dump();
    EXPECT_EQ((TPoint{5, 6}), canvas.PenPos());
}

TEST(RecordingCanvas, PrintsOneReadableLinePerCall) {
    TRecordingCanvas canvas;
    canvas.Pen().Color = clGray;
    canvas.Pen().Width = 4;
    canvas.Rectangle(1, 1, 80, 80);
    canvas.MoveOrigin(2, 84);
    canvas.Brush().Style = TBrushStyle::bsClear;
    canvas.TextOut(0, 0, "a\"b");
    TRect rect{0, 0, 10, 10};
    canvas.Frame3D(rect, clBtnHighlight, clBtnShadow, 2);

    EXPECT_EQ("Rectangle(1, 1, 80, 80) brush=$FFFFFF pen=$808080/4\n"
              "TextOut(0, 0, \"a\"b\") brush=clear pen=$808080/4 font=$FF000008 origin=2,84\n"
              "Frame3D(0, 0, 10, 10, $FF000014, $FF000010, 2) brush=clear pen=$808080/4 origin=2,84\n",
              canvas.Dump());
}

TEST(Canvas, Frame3DShrinksTheRectangleByItsWidth) {
    TRecordingCanvas canvas;
    TRect rect{0, 0, 20, 10};
    canvas.Frame3D(rect, clWhite, clBlack, 3);
    EXPECT_EQ((TRect{3, 3, 17, 7}), rect);
    canvas.Frame3D(rect, clWhite, clBlack, 0);  // nothing to draw
    EXPECT_EQ((TRect{3, 3, 17, 7}), rect);
    EXPECT_EQ(1u, canvas.Calls().size());
}

TEST(Canvas, StateSaverRestoresPenBrushFontOriginClipAndPenPosition) {
    TRecordingCanvas canvas;
    canvas.MoveTo(1, 1);
    {
        const TCanvasState saved(canvas);
        canvas.Pen() = TPen{clRed, 7, TPenStyle::psDot};
        canvas.Brush().Color = clBlue;
        canvas.Font().Size = 20;
        canvas.MoveOrigin(10, 20);
        canvas.IntersectClipRect({0, 0, 5, 5});
        EXPECT_EQ((TRect{10, 20, 15, 25}), canvas.DeviceClip());
        canvas.IntersectClipRect({2, -3, 9, 4});  // narrows further
        EXPECT_EQ((TRect{12, 20, 15, 24}), canvas.DeviceClip());
        canvas.LineTo(9, 9);
    }
    EXPECT_EQ(TPen{}, canvas.Pen());
    EXPECT_EQ(TBrush{}, canvas.Brush());
    EXPECT_EQ(TFont{}, canvas.Font());
    EXPECT_EQ(TPoint{}, canvas.Origin());
    EXPECT_FALSE(canvas.DeviceClip().has_value());
    EXPECT_EQ((TPoint{1, 1}), canvas.PenPos());
    EXPECT_EQ(2u, canvas.Calls().size()) << "restoring records nothing";
}

TEST(RecordingCanvas, MeasuresTextByCharactersNotBytes) {
    TRecordingCanvas canvas;
    EXPECT_EQ((TSize{3 * TRecordingCanvas::CharWidth, TRecordingCanvas::CharHeight}), canvas.TextExtent("Wör"));
    EXPECT_EQ(0, canvas.TextWidth(""));
}

TEST(Colors, SystemColoursResolveThroughThePalette) {
    EXPECT_EQ(clYellow, ColorToRGB(clYellow));
    EXPECT_EQ(0xFFFFFF, ColorToRGB(clWindow));
    EXPECT_EQ(0xF0F0F0, ColorToRGB(clBtnFace));
    EXPECT_TRUE(IsSystemColor(clBtnFace));
    EXPECT_FALSE(IsSystemColor(clWhite));
    EXPECT_EQ(-16777201, clBtnFace);
    EXPECT_THROW(ColorToRGB(SystemColor(200)), ERangeError);
}
