#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <memory>

#include "tests/qt/QtHostFixture.h"
#include "Ui/Application.h"
#include "Ui/Form.h"
#include "Ui/qt/QtConversions.h"
#include "Ui/qt/QtHost.h"
#include "Worms/WormPanel.h"

namespace {

// A form with a 3 x 4 worm panel, shown through the Qt host and grabbed from its window. The
// wide spacing leaves the caption visible in the gap at the panel's centre.
class WormPanelScreen : public QtHostFixture {
protected:
    WormPanelScreen() {
        Form = MakeForm({0, 0, 440, 340});
        Form->SetColor(clSilver);
        Panel = Create<TWormPanel>(Form);
        Panel->SetParent(Form);
        Panel->SetBounds(8, 8, 10, 10);
        Panel->SetSpacing(20);
        Panel->SetRowCount(3);
        Panel->SetColCount(4);
        Panel->SetAudible(5);
        Panel->SetFrozen(6);
    }

    TForm* Form = nullptr;
    TWormPanel* Panel = nullptr;
};

TEST_F(WormPanelScreen, ShowsBevelsCaptionAndFramedWorms) {
    Form->Show();
    ASSERT_TRUE(Panel->HandleAllocated());
    EXPECT_EQ(424, Panel->Width()) << "(80 + 20 + 1) x 4 + 20";
    EXPECT_EQ(323, Panel->Height()) << "(80 + 20 + 1) x 3 + 20";
    const QImage image = TQtHost::WidgetOf(*Form)->grab().toImage();
    image.save("/tmp/worm-panel-3x4.png");

    const QPalette& palette = TQtHost::WidgetOf(*Panel)->palette();
    const QColor face = ToQColor(clBtnFace, palette);
    const QColor highlight = ToQColor(clBtnHighlight, palette);
    const QColor shadow = ToQColor(clBtnShadow, palette);
    const QColor silver = ToQColor(clSilver, palette);
    const QColor gray = ToQColor(clGray, palette);
    const QColor white = ToQColor(clWhite, palette);
    const QColor yellow = ToQColor(clYellow, palette);
    const QColor blue = ToQColor(clBlue, palette);
    // Form coordinates: the panel stands at (8, 8), 424 x 323; worm k at panel
    // (20 + 100 (k mod 4), 20 + 100 (k div 4)).
    struct PixelCheck {
        int X = 0;
        int Y = 0;
        QColor Expected;
        const char* What = "";
    };
    const PixelCheck pixels[] = {
        {7, 100, silver, "the form, left of the panel"},
        {8, 100, highlight, "the outer bevel's left edge, raised"},
        {100, 8, highlight, "the outer bevel's top edge"},
        {431, 100, shadow, "the outer bevel's right edge"},
        {100, 330, shadow, "the outer bevel's bottom edge"},
        {9, 100, shadow, "the inner bevel's left edge, lowered"},
        {430, 100, highlight, "the inner bevel's right edge"},
        {18, 18, face, "the panel's face before worm 0"},
        {28, 68, face, "worm 0's column 0, which its frame leaves alone"},
        {29, 68, gray, "worm 0's frame, first column"},
        {32, 68, gray, "worm 0's frame, fourth column"},
        {33, 68, white, "worm 0's background inside the frame"},
        {107, 68, gray, "worm 0's right frame, last column"},
        {108, 68, face, "the gap between worms 0 and 1"},
        {129, 168, yellow, "worm 5's frame: audible"},
        {229, 168, blue, "worm 6's frame: frozen"},
        {428, 428 - 100, face, "the gap right of worm 11"},
    };
    // Compared in 8-bit RGB: palette colours carry more precision than the image keeps.
    for (const auto& p : pixels)
        EXPECT_EQ(QColor(image.pixel(p.X, p.Y)), QColor(p.Expected.rgb())) << p.What << " at " << p.X << ',' << p.Y;

    // The caption "." lies at the panel's centre, in the gap between worms 5 and 6: a few dark
    // (antialiased) pixels of the text colour there, and none elsewhere in the gap's column.
    ASSERT_LT(qGray(ToQColor(Panel->Font().Color, palette).rgb()), 128);
    const auto darkPixels = [&](int aTop, int aBottom) {
        int count = 0;
        for (int y = aTop; y < aBottom; ++y)
            for (int x = 8 + 200; x < 8 + 220; ++x) count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        return count;
    };
    EXPECT_GT(darkPixels(8 + 150, 8 + 175), 0) << "the caption at the centre";
    EXPECT_EQ(0, darkPixels(8 + 20, 8 + 100)) << "the gap above it is empty";
}

}  // namespace
