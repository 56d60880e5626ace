#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QScrollBar>
#include <QTest>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Rtl/Exceptions.h"
#include "Ui/Application.h"
#include "Ui/Form.h"
#include "Ui/ListBox.h"
#include "Ui/qt/QtHost.h"
#include "Ui/qt/QtItemPictures.h"
#include "Ui/qt/QtListBoxWindow.h"
#include "ListViewRows.h"
#include "QtHostFixture.h"

namespace {

using Texts = std::vector<std::string>;

constexpr int RowHeight = 20;
constexpr int ShownRows = 10;
constexpr TColor EvenColour = clRed;
constexpr TColor OddColour = clBlue;

// A list box of ShownRows rows of RowHeight pixels on a form, shown through the Qt host on the
// offscreen platform, whose item pictures are filled in one of two colours by the item's index
// and counted.
class ListBoxView : public QtHostFixture {
public:
    ListBoxView() {
        CollectMessages();
        Form = MakeForm({0, 0, 200, ShownRows * RowHeight + 20});
        List = Create<TListBox>(Form);
        List->SetParent(Form);
        List->SetBorderStyle(TBorderStyle::bsNone);
        List->SetBounds(0, 0, 180, ShownRows * RowHeight);
        List->SetItemHeight(RowHeight);
        List->SetItemPictureSize({16, 16});
        List->OnPaintItemPicture = [this](TObject*, int anIndex, TCanvas& aCanvas, TSize aSize) {
            ++Painted[anIndex];
            if (SlowPicture) std::this_thread::sleep_for(std::chrono::milliseconds(15));
            if (anIndex == FailingItem) throw Exception("no picture");
            aCanvas.Brush().Color = anIndex % 2 == 0 ? EvenColour : OddColour;
            aCanvas.FillRect({0, 0, aSize.Width, aSize.Height});
        };
    }

protected:
    QListView* View() const { return static_cast<QListView*>(TQtHost::WidgetOf(*List)); }
    const TQtItemPictures& Pictures() const { return dynamic_cast<const TQtListBoxWindow&>(*List->Handle()).Pictures(); }

    // The view as it paints in one turn of the event loop.
    QImage Grab() const { return View()->viewport()->grab().toImage(); }
    // The view once its pictures are made: each grab starts a new turn of the loop, and a row left
    // blank because the turn's budget ran out (a loaded machine) is painted on a later turn.
    QImage Shot() const {
        QImage shot;
        for (int turn = 0; turn < 100 && (turn == 0 || Pictures().RepaintOwed()); ++turn) {
            QCoreApplication::processEvents();
            shot = Grab();
        }
        return shot;
    }
    // The colour in the middle of the picture of aRow in aShot.
    QColor PictureColour(const QImage& aShot, int aRow) const {
        const TRect place = List->ItemPictureRect();
        return aShot.pixelColor(place.Left + place.Width() / 2, aRow * RowHeight + place.Top + place.Height() / 2);
    }
    static QColor ColourOf(int anIndex) { return anIndex % 2 == 0 ? QColor(Qt::red) : QColor(Qt::blue); }

    void AddItems(int aCount) {
        for (int i = 0; i < aCount; ++i) List->Items().Add("item " + std::to_string(i));
    }
    int PaintedCount() const {
        int count = 0;
        for (const auto& [index, times] : Painted) count += times;
        return count;
    }

    TForm* Form = nullptr;
    TListBox* List = nullptr;
    std::map<int, int> Painted;
    bool SlowPicture = false;
    int FailingItem = -1;
};

TEST_F(ListBoxView, PicturesAreMadeForThePaintedRowsOnlyAndKeptWhileScrolling) {
    AddItems(10000);
    Form->Show();
    QImage shot = Shot();
    for (const auto& [index, times] : Painted) {
        EXPECT_LE(index, ShownRows) << "only the rows on the screen";
        EXPECT_EQ(times, 1) << "item " << index;
    }
    for (int row = 0; row < ShownRows; ++row) EXPECT_EQ(PictureColour(shot, row), ColourOf(row)) << "row " << row;

    List->SetTopIndex(5001);
    Painted.clear();
    shot = Shot();
    EXPECT_GE(Painted.begin()->first, 5001);
    EXPECT_LE(Painted.rbegin()->first, 5001 + ShownRows);
    EXPECT_EQ(PictureColour(shot, 0), ColourOf(5001));

    List->SetTopIndex(0);
    Painted.clear();
    Shot();
    EXPECT_TRUE(Painted.empty()) << "the pictures seen before are kept";

    List->ItemPictureChanged(3);
    Shot();
    EXPECT_EQ((std::map<int, int>{{3, 1}}), Painted) << "only the changed picture is made again";
    List->Items().SetString(4, "renamed");
    Shot();
    EXPECT_EQ((std::map<int, int>{{3, 1}, {4, 1}}), Painted);
    Painted.clear();
    List->Items().Move(0, 9);
    shot = Shot();
    EXPECT_TRUE(Painted.empty()) << "moved items keep their pictures";
    EXPECT_EQ(PictureColour(shot, 9), ColourOf(0));
    EXPECT_LE(Pictures().MadeCount(), 3 * (ShownRows + 1) + 2);
}

TEST_F(ListBoxView, PictureMakingIsSpreadOverTurnsOfTheLoop) {
    AddItems(ShownRows);
    SlowPicture = true;
    Form->Show();
    Grab();
    // 15 ms a picture against a budget of 30 ms a turn.
    EXPECT_GE(PaintedCount(), 1);
    EXPECT_LE(PaintedCount(), 3);
    for (int turn = 0; turn < 500 && PaintedCount() < ShownRows; ++turn) QTest::qWait(5);
    EXPECT_EQ(PaintedCount(), ShownRows) << "the view asked to be painted again until every picture was made";
    SlowPicture = false;
    const QImage shot = Shot();
    for (int row = 0; row < ShownRows; ++row) EXPECT_EQ(PictureColour(shot, row), ColourOf(row)) << "row " << row;
}

TEST_F(ListBoxView, APictureThatFailsIsReportedOnceAndTheOthersAreShown) {
    AddItems(ShownRows);
    FailingItem = 2;
    Form->Show();
    const QImage shot = Shot();
    QCoreApplication::processEvents();
    Shot();
    QCoreApplication::processEvents();
    EXPECT_EQ(Messages, Texts{"no picture"});
    EXPECT_EQ(PictureColour(shot, 1), ColourOf(1));
    EXPECT_EQ(PictureColour(shot, 3), ColourOf(3));
}

TEST_F(ListBoxView, TheViewShowsTheFilteredRowsAndTheSelectionFollowsItsItem) {
    for (const char* text : {"alpha", "beta", "gamma", "delta", "epsilon"}) List->Items().Add(text);
    Form->Show();
    List->SetItemIndex(3);  // delta
    List->SetFilter("ta");
    EXPECT_EQ(ViewTexts(*View()), (Texts{"beta", "delta"}));
    EXPECT_EQ(CurrentRow(*View()), 1);

    List->Items().Move(3, 0);
    EXPECT_EQ(ViewTexts(*View()), (Texts{"delta", "beta"}));
    EXPECT_EQ(CurrentRow(*View()), 0);
    EXPECT_EQ(List->ItemIndex(), 0);

    View()->setFocus();
    QTest::keyClick(View(), Qt::Key_Down);
    EXPECT_EQ(List->Items().Strings(List->ItemIndex()), "beta") << "the row below is the item shown there";

    List->SetFilter("");
    EXPECT_EQ(ViewTexts(*View()), (Texts{"delta", "alpha", "beta", "gamma", "epsilon"}));
    EXPECT_EQ(CurrentRow(*View()), 2);
}

// Items added one by one, each selected as it comes (as a program stores into a list), in a
// framed list whose height is no whole number of rows: the view scrolls only as the list box
// says, so a press lands on the row that is shown under it, and the item selected stays in sight.
TEST_F(ListBoxView, TheViewScrollsAsTheListBoxSaysSoAPressHitsTheRowShown) {
    List->SetBorderStyle(TBorderStyle::bsSingle);
    List->SetBounds(0, 0, 180, ShownRows * RowHeight - RowHeight / 2);
    Form->Show();
    for (int i = 0; i < 3 * ShownRows; ++i) {
        List->Items().Add("item " + std::to_string(i));
        List->SetItemIndex(i);
        QCoreApplication::processEvents();
        SCOPED_TRACE("after item " + std::to_string(i));
        ASSERT_EQ(View()->verticalScrollBar()->value(), List->TopIndex());
        EXPECT_TRUE(View()->viewport()->rect().contains(View()->visualRect(View()->model()->index(i, 0))))
            << "the item selected is in sight, top " << List->TopIndex();
        for (const int y : {1, RowHeight + 1, 3 * RowHeight + RowHeight / 2}) {
            const QModelIndex shown = View()->indexAt(QPoint(10, y));
            const TPoint client{10, y};
            EXPECT_EQ(shown.isValid() ? shown.row() : -1, List->ItemAtPos(client, true)) << "y " << y;
        }
    }
}

}  // namespace
