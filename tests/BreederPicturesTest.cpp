#include <gtest/gtest.h>

#include <string>

#include "BreederFixture.h"
#include "Ui/RecordingCanvas.h"

// The grid's worms are painted smooth; the rest of the window keeps the canvas's own options.
// The worms' calls themselves are those of any worm (the worm's paint tests hold them).
TEST_F(Breeder, TheGridsWormsArePaintedSmoothAndTheRestOfTheWindowAsBefore) {
    TRecordingCanvas canvas;
    Form->PaintTo(canvas);
    const TCanvasOptions smooth{true, 1.0};
    int wormLines = 0;
    int texts = 0;
    for (const TCanvasCall& call : canvas.Calls()) {
        if (call.Op == TCanvasOp::LineTo && call.PenColor == Panel->PenColor() && call.PenWidth == 1) {
            ++wormLines;
            EXPECT_TRUE(call.Options == smooth) << call.ToString();
        } else if (call.Op == TCanvasOp::TextOut) {
            ++texts;
            EXPECT_TRUE(call.Options == TCanvasOptions{}) << call.ToString();
        }
    }
    EXPECT_EQ(Panel->WormCount() * Panel->Worm(0)->Size(), wormLines);
    EXPECT_GT(texts, 0) << "the status lines' text";
    EXPECT_TRUE(canvas.Options() == TCanvasOptions{}) << "the options end with the grid's painting";
}
