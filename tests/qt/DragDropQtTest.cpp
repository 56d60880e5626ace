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
#include "Ui/DragManager.h"
#include "Ui/Form.h"
#include "Ui/qt/QtHost.h"
#include "Worms/GeneBox.h"
#include "Worms/Worm.h"
#include "Worms/WormPanel.h"

namespace {

// A form on the offscreen screen with a 2 x 2 worm panel at (10, 10) and a gene box at
// (200, 10) that names every worm dropped on it, shown through the Qt host. The mouse is moved
// with real Qt events: a press on the widget under the start point, then moves and a release
// on that same widget, which holds the mouse while the button is down.
class DragDropQt : public QtHostFixture {
public:
    DragDropQt() {
        CollectMessages();
        Form = MakeForm({0, 0, 400, 200});
        Panel = Create<TWormPanel>(Form);
        Panel->SetParent(Form);
        Panel->SetBounds(10, 10, 168, 168);
        Panel->OnWormChanged = [this](TObject*, TGene* aGene) { PanelHeard.push_back(GeneBytes(aGene)); };
        Box = Create<TGeneBox>(Form);
        Box->SetParent(Form);
        Box->SetBounds(200, 10, 120, 100);
        Box->OnGetGeneName = [](TObject*, TGene* aGene, std::string& aName) {
            aName = "dropped " + std::to_string(aGene->Size());
        };
        Form->Show();
    }

protected:
    QWidget* PanelWidget() const { return TQtHost::WidgetOf(*Panel); }
    QListView* BoxView() const { return static_cast<QListView*>(TQtHost::WidgetOf(*Box)); }

    static TPoint MiddleOf(const TWorm& aWorm) { return aWorm.ClientToScreen({aWorm.Width() / 2, aWorm.Height() / 2}); }
    // A point on the box's first item.
    TPoint OnFirstItem() const { return Box->ClientToScreen({20, 5}); }

    // Presses the left button on aWidget at aFrom, moves past the drag threshold and on to aTo,
    // and releases there; all points are screen points.
    static void DragWithin(QWidget* aWidget, TPoint aFrom, TPoint aTo) {
        const auto local = [aWidget](TPoint aPoint) { return aWidget->mapFromGlobal(QPoint(aPoint.X, aPoint.Y)); };
        QTest::mousePress(aWidget, Qt::LeftButton, {}, local(aFrom));
        QTest::mouseMove(aWidget, local({aFrom.X + TDragManager::DefaultThreshold + 2, aFrom.Y}));
        QTest::mouseMove(aWidget, local(aTo));
        QTest::mouseRelease(aWidget, Qt::LeftButton, {}, local(aTo));
    }

    std::vector<Bytes> PanelHeard;
    TForm* Form = nullptr;
    TWormPanel* Panel = nullptr;
    TGeneBox* Box = nullptr;
};

// Worm 0 onto worm 3 breeds the grid from worm 3 (no worm is frozen, so every other worm
// becomes its copy); worm 3 onto the box stores its gene under the handler's name; that item
// onto worm 1 gives worm 1 the stored gene.
TEST_F(DragDropQt, WormToWormThenWormToBoxThenBoxToWorm) {
    ASSERT_NE(nullptr, PanelWidget());
    ASSERT_NE(nullptr, BoxView());
    ASSERT_EQ(4, Panel->WormCount());
    Panel->Worm(3)->SetSize(40);
    const Bytes third = GeneBytes(Panel->Worm(3)->Gene());
    ASSERT_NE(third, GeneBytes(Panel->Worm(0)->Gene()));

    DragWithin(PanelWidget(), MiddleOf(*Panel->Worm(0)), MiddleOf(*Panel->Worm(3)));
    EXPECT_EQ(3, Panel->Audible());
    EXPECT_TRUE(Panel->Worm(3)->Audible());
    EXPECT_FALSE(Panel->Worm(0)->Audible());
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(third, GeneBytes(Panel->Worm(i)->Gene())) << "worm " << i;
    ASSERT_FALSE(PanelHeard.empty());
    EXPECT_EQ(third, PanelHeard.back()) << "worm 3 reported its gene on becoming audible";

    DragWithin(PanelWidget(), MiddleOf(*Panel->Worm(3)), Box->ClientToScreen({30, 30}));
    ASSERT_EQ(1, Box->Count());
    EXPECT_EQ("dropped 40", Box->Items().Strings(0));
    ASSERT_EQ(1, BoxView()->model()->rowCount());
    EXPECT_EQ("dropped 40", BoxView()->model()->index(0, 0).data().toString().toStdString());
    EXPECT_EQ(third, GeneBytes(Box->GeneAt(0)));
    EXPECT_NE(Panel->Worm(3)->Gene(), Box->GeneAt(0)) << "the box keeps a copy";

    Panel->Worm(1)->SetSize(7);
    DragWithin(BoxView()->viewport(), OnFirstItem(), MiddleOf(*Panel->Worm(1)));
    EXPECT_TRUE(Panel->Worm(1)->Audible());
    EXPECT_EQ(1, Panel->Audible());
    EXPECT_EQ(third, GeneBytes(Panel->Worm(1)->Gene()));
    EXPECT_EQ(third, PanelHeard.back()) << "the panel heard the copy";
    EXPECT_EQ(third, GeneBytes(Box->GeneAt(0))) << "the item keeps its gene";
    EXPECT_FALSE(Host.DragManager().Dragging());
    EXPECT_TRUE(Messages.empty());
}

}  // namespace
