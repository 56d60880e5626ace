/*
 * Checks how a label looks on the screen by grabbing the form's widget as an image and by
 * comparing the label's size with Qt's font metrics. The fixture places the label and each test
 * sets its text and font. The expected places and sizes are computed from QFontMetrics of the same
 * font, converted by ToQFont, so they hold for whatever font the platform supplies.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <memory>

#include "tests/qt/QtHostFixture.h"
#include "Ui/Application.h"
#include "Ui/Form.h"
#include "Ui/Label.h"
#include "Ui/qt/QtConversions.h"
#include "Ui/qt/QtHost.h"

namespace {

// A silver form at the top left of the offscreen screen with a label on it at (10, 10).
class LabelScreen : public QtHostFixture {
public:
    LabelScreen() {
        Form = MakeForm({0, 0, 200, 100});
        Form->SetColor(clSilver);
        Label = Create<TLabel>(Form);
        Label->SetParent(Form);
        Label->SetLeft(10);
        Label->SetTop(10);
    }

protected:
    QImage Grab() const {
        Form->Show();
        // The whole form is grabbed, so pixel positions are the form's and include the label's
        // offset of 10.
        return TQtHost::WidgetOf(*Form)->grab().toImage();
    }

    TForm* Form = nullptr;
    TLabel* Label = nullptr;
};

// A 100 x 30 yellow label with "WWW" in red: red pixels appear only inside the text's box,
// which the alignment places across the label and which is centred vertically; the rest of the
// label is yellow, or the form's silver when transparent.
TEST_F(LabelScreen, TextInFontColorOnColorWhereTheAlignmentPutsIt) {
    const struct {
        TAlignment Alignment = TAlignment::taLeftJustify;
        bool Transparent = false;
    } cases[] = {
        {TAlignment::taLeftJustify, false},
        {TAlignment::taRightJustify, false},
        {TAlignment::taCenter, false},
        {TAlignment::taCenter, true},
    };
    // With auto size the label would shrink to its text; alignment shows only in a box wider than
    // the text.
    Label->SetAutoSize(false);
    Label->SetBounds(10, 10, 100, 30);
    Label->SetColor(clYellow);
    TFont font = Label->Font();
    font.Color = clRed;
    font.Size = 12;
    Label->SetFont(font);
    Label->SetCaption("WWW");
    const QFontMetrics metrics(ToQFont(font));
    const int textWidth = metrics.horizontalAdvance("WWW");
    const int textHeight = metrics.height();
    // Leaves room to tell the alignments apart: a text 89 pixels wide starts at 10 on the left, 15
    // in the centre and 21 on the right.
    ASSERT_LT(textWidth, 90);

    for (const auto& c : cases) {
        Label->SetAlignment(c.Alignment);
        Label->SetTransparent(c.Transparent);
        const QImage image = Grab();
        int left = 10;
        if (c.Alignment == TAlignment::taRightJustify) left = 110 - textWidth;
        if (c.Alignment == TAlignment::taCenter) left = 10 + (100 - textWidth) / 2;
        const int top = 10 + (30 - textHeight) / 2;
        const QColor background = c.Transparent ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::yellow);

        // The scan runs past the label's right edge at 110 and its bottom at 40, so text that
        // spills out of the label counts as strays too.
        int red = 0;
        int strays = 0;
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 130; ++x) {
                if (image.pixelColor(x, y) != QColor(Qt::red)) continue;
                ++red;
                if (x < left || x >= left + textWidth || y < top || y >= top + textHeight) ++strays;
            }
        }
        const int alignment = static_cast<int>(c.Alignment);
        // Without this lower bound a label that drew no text would pass the check for strays.
        EXPECT_GT(red, 20) << "alignment " << alignment;
        EXPECT_EQ(strays, 0) << "alignment " << alignment;
        EXPECT_EQ(image.pixelColor(11, 11), background) << "alignment " << alignment;
        // (109, 39) is the label's last pixel, and (110, 40) the first one diagonally beyond it.
        EXPECT_EQ(image.pixelColor(109, 39), background) << "alignment " << alignment;
        EXPECT_EQ(image.pixelColor(110, 40), QColor(0xC0, 0xC0, 0xC0)) << "outside the label";
    }
}

TEST_F(LabelScreen, AutoSizeFollowsTheScreensFontMetrics) {
    Label->SetCaption("Status line");
    const QFontMetrics small(ToQFont(Label->Font()));
    EXPECT_EQ(Label->Width(), small.horizontalAdvance("Status line"));
    EXPECT_EQ(Label->Height(), small.height());

    TFont font = Label->Font();
    // Doubling the size makes the label grow, so a label that kept its old size after SetFont
    // fails.
    font.Size *= 2;
    Label->SetFont(font);
    const QFontMetrics large(ToQFont(font));
    EXPECT_EQ(Label->Width(), large.horizontalAdvance("Status line"));
    EXPECT_EQ(Label->Height(), large.height());
    EXPECT_GT(Label->Height(), small.height());
}

}  // namespace
