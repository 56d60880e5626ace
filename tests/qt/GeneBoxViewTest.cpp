/*
 * Drives a gene box through the Qt widget that shows it and checks that the widget and the
 * toolkit's control agree. The fixture builds the form anew for each test; input goes in as Qt key
 * and mouse events, and the results are read back from Box and Worm as well as from the view. Both
 * tests end by checking that nothing was reported in Messages.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QListView>
#include <QTest>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/GeneBytes.h"
#include "tests/qt/QtHostFixture.h"
#include "Ui/Application.h"
#include "Ui/Form.h"
#include "Ui/qt/QtHost.h"
#include "Worms/GeneBox.h"
#include "Worms/Worm.h"
#include "ListViewRows.h"

namespace {

using Texts = std::vector<std::string>;

// A form on the screen with a sorted gene box of three items at (10, 10) and a worm at
// (150, 10), shown through the Qt host on the offscreen platform.
class GeneBoxView : public QtHostFixture {
public:
    GeneBoxView() {
        CollectMessages();
        Form = MakeForm({0, 0, 260, 120});
        Box = Create<TGeneBox>(Form);
        Box->SetParent(Form);
        Box->SetBounds(10, 10, 120, 100);
        Box->SetSorted(true);
        // Added out of order so that the view shows the sorting: index 1 is beta, although it was
        // added last.
        Box->AddGeneItem("gamma", GeneOf(Bytes(3, 30)));
        Box->AddGeneItem("alpha", GeneOf(Bytes(1, 10)));
        Box->AddGeneItem("beta", GeneOf(Bytes(2, 20)));
        Worm = Create<TWorm>(Form);
        Worm->SetParent(Form);
        Worm->SetBounds(150, 10, 80, 80);
        Form->Show();
    }

protected:
    QListView* View() const { return static_cast<QListView*>(TQtHost::WidgetOf(*Box)); }

    TForm* Form = nullptr;
    TGeneBox* Box = nullptr;
    TWorm* Worm = nullptr;
};

TEST_F(GeneBoxView, TheListShowsTheItemsAndTheKeysMoveTheSelection) {
    ASSERT_NE(nullptr, View());
    EXPECT_EQ((Texts{"alpha", "beta", "gamma"}), ViewTexts(*View()));
    Box->SetItemIndex(0);
    View()->setFocus();
    // The third Down starts on the last of the three rows and must stay at 2, not wrap.
    const struct {
        Qt::Key Key;
        int Selected;
    } steps[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Down, 2}, {Qt::Key_Up, 1}, {Qt::Key_Up, 0}};
    for (const auto& step : steps) {
        QTest::keyClick(View(), step.Key);
        EXPECT_EQ(step.Selected, Box->ItemIndex()) << step.Key;
        EXPECT_EQ(step.Selected, CurrentRow(*View())) << step.Key;
    }
    EXPECT_TRUE(Messages.empty());
}

TEST_F(GeneBoxView, AnItemDraggedOutOfTheListGivesTheWormItsGene) {
    QWidget* rows = View()->viewport();
    // Five pixels into the second row, so the press picks index 1.
    const QPoint onBeta{20, Box->ItemHeight() + 5};
    QTest::mousePress(rows, Qt::LeftButton, {}, onBeta);
    EXPECT_EQ(1, Box->ItemIndex());
    EXPECT_EQ(Box->GeneAt(1), Box->DraggedGene());
    QTest::mouseMove(rows, onBeta + QPoint(10, 0));
    QWidget* form = TQtHost::WidgetOf(*Form);
    // (180, 40) lies in the worm, which spans 150 to 230 across and 10 to 90 down.
    QTest::mouseMove(form, {180, 40});
    QTest::mouseRelease(form, Qt::LeftButton, {}, {180, 40});

    EXPECT_TRUE(Worm->Audible());
    EXPECT_EQ((Bytes{20, 20}), GeneBytes(*Worm->Gene()));
    EXPECT_EQ((Texts{"alpha", "beta", "gamma"}), ViewTexts(*View()));
    EXPECT_TRUE(Messages.empty());
}

}  // namespace
