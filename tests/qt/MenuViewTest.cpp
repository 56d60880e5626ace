/*
 * Checks that a form's menu bar, shortcut, popup menu and tooltip come out right in the Qt widgets
 * that show them. The fixture builds the form through the toolkit, and the tests then work from
 * the Qt side: they open menus, send keys and help events, and trigger QActions. Two fields link
 * the sides: CanUndo is what Undo's update handler reads, and Ran collects the caption of each
 * action that executes. A change to CanUndo therefore shows in a menu only after the action has
 * been updated again.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <string>
#include <vector>

#include "tests/qt/QtHostFixture.h"
#include "Ui/Action.h"
#include "Ui/Keys.h"
#include "Ui/Label.h"
#include "Ui/Menu.h"
#include "Ui/qt/QtHost.h"

namespace {

using Log = std::vector<std::string>;

// A shown form with a menu bar (File: Save, a separator, Quit; Edit: Undo) on actions, and a
// label with a hint.
class MenuViewTest : public QtHostFixture {
protected:
    MenuViewTest() {
        Form = MakeForm({40, 40, 300, 200});
        auto* actions = Create<TActionList>(Form);
        Save = actions->Add("&Save", {{'S', {TShift::ssCtrl}}}, "Writes the gene file");
        Undo = actions->Add("&Undo", {{'Z', {TShift::ssCtrl}}});
        // The caption is read when the action runs, not here, so Ran shows whether an update came
        // first: "&Undo Mate" rather than "&Undo".
        for (TAction* action : {Save, Undo}) action->OnExecute = [this, action](TObject*) { Ran.push_back(action->Caption()); };
        Undo->OnUpdate = [this](TObject*) {
            Undo->SetEnabled(CanUndo);
            Undo->SetCaption(CanUndo ? "&Undo Mate" : "&Undo");
        };
        auto* menu = Create<TMainMenu>(Form);
        TMenuItem* file = menu->Items().AddSubmenu("&File");
        file->AddAction(Save);
        file->AddLine();
        file->Add("&Quit");
        menu->Items().AddSubmenu("&Edit")->AddAction(Undo);
        Form->SetMenu(menu);
        Label = Create<TLabel>(Form);
        Label->SetParent(Form);
        // Measured from the form's top, bar included, so the label covers x 10 to 110 and starts
        // 10 pixels below the bar; the tooltip test's points depend on this.
        Label->SetBounds(10, Form->MenuBarHeight() + 10, 100, 20);
        Label->SetHint("Mutation strength");
        Form->Show();
        Widget = TQtHost::WidgetOf(*Form);
    }

    QMenuBar* Bar() const { return Widget->findChild<QMenuBar*>(); }
    // The bar's menu titled aTitle, opened (as a click on its title would) and filled.
    QMenu* Open(const QString& aTitle) {
        for (QAction* action : Bar()->actions())
            if (action->text() == aTitle) {
                // Emitting the signal alone lets the menu be filled without a popup window
                // appearing. The title must match with its ampersand, or the result is null.
                emit action->menu()->aboutToShow();
                return action->menu();
            }
        return nullptr;
    }
    static QStringList Texts(const QMenu& aMenu) {
        QStringList texts;
        // A disabled action with a shortcut reads "&Undo\tCtrl+Z (off)"; the tab is part of the
        // QAction's text.
        for (const QAction* action : aMenu.actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text() + (action->isEnabled() ? "" : " (off)"));
        return texts;
    }

    TForm* Form = nullptr;
    TAction* Save = nullptr;
    TAction* Undo = nullptr;
    TLabel* Label = nullptr;
    QWidget* Widget = nullptr;
    bool CanUndo = false;
    Log Ran;
};

}  // namespace

TEST_F(MenuViewTest, TheBarShowsTheMenusAndEachMenuTheActionsAsTheyAreWhenItOpens) {
    ASSERT_NE(nullptr, Bar());
    QStringList titles;
    for (const QAction* action : Bar()->actions()) titles << action->text();
    EXPECT_EQ((QStringList{"&File", "&Edit"}), titles);
    EXPECT_EQ(Form->MenuBarHeight(), Bar()->height());
    EXPECT_EQ(0, Bar()->y());

    QMenu* file = Open("&File");
    ASSERT_NE(nullptr, file);
    EXPECT_EQ((QStringList{"&Save\tCtrl+S", "-", "&Quit"}), Texts(*file));
    EXPECT_EQ("Writes the gene file", file->actions()[0]->toolTip().toStdString());
    EXPECT_EQ((QStringList{"&Undo\tCtrl+Z (off)"}), Texts(*Open("&Edit")));
    CanUndo = true;
    // Opened a second time because the new CanUndo reaches the QAction only through the update
    // made on opening.
    QMenu* edit = Open("&Edit");
    EXPECT_EQ((QStringList{"&Undo Mate\tCtrl+Z"}), Texts(*edit));
    edit->actions()[0]->trigger();
    EXPECT_EQ((Log{"&Undo Mate"}), Ran);
}

TEST_F(MenuViewTest, TheShortCutRunsOnceThroughTheToolkitsKeys) {
    QTest::keyClick(Widget, Qt::Key_S, Qt::ControlModifier);
    // A single entry also shows that the menu's QAction did not run Save a second time for the
    // same key.
    EXPECT_EQ((Log{"&Save"}), Ran);
}

TEST_F(MenuViewTest, APopupMenuReturnsThePickedItem) {
    TPopupMenu* popup = Create<TPopupMenu>(Form);
    popup->Items().AddAction(Save);
    popup->Items().AddAction(Undo);
    // The pick is made once the menu shows, from the menu's own event loop.
    QTimer pick;
    pick.setSingleShot(true);
    QObject::connect(&pick, &QTimer::timeout, [] {
        auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(nullptr, shown);
        EXPECT_FALSE(shown->actions()[1]->isEnabled());
        shown->actions()[0]->trigger();
        // Triggering an action from code leaves the menu open; closing it ends its loop so that
        // Popup can return.
        shown->close();
    });
    // Must start before Popup, which blocks until the menu closes.
    pick.start(0);
    EXPECT_TRUE(popup->Popup(60, 60));
    EXPECT_EQ((Log{"&Save"}), Ran);
}

TEST_F(MenuViewTest, ATooltipShowsTheHintOfTheControlUnderTheMouse) {
    // Inside the label: x 20 lies in 10 to 110, and 15 below the bar lies in 10 to 30.
    const QPoint at(20, Form->MenuBarHeight() + 15);
    QHelpEvent help(QEvent::ToolTip, at, Widget->mapToGlobal(at));
    QApplication::sendEvent(Widget, &help);
    EXPECT_EQ("Mutation strength", QToolTip::text().toStdString());
    const QPoint away(250, 150);
    QHelpEvent none(QEvent::ToolTip, away, Widget->mapToGlobal(away));
    QApplication::sendEvent(Widget, &none);
    // Qt takes the tooltip away at its next turn of the loop.
    for (int turn = 0; turn < 100 && QToolTip::isVisible(); ++turn) QTest::qWait(10);
    // The wait above ends after at most 100 turns of 10 ms, about a second, so a tooltip that
    // stays fails here instead of hanging.
    EXPECT_FALSE(QToolTip::isVisible());
}
