/*
 * Checks that a slider, spin box, check box and scroll bar agree with the toolkit controls behind
 * them in both directions. Tests either set a value on the toolkit control and read the Qt widget,
 * or send Qt input to the widget and read the control. The fixture's handlers append to shared
 * logs, so one comparison of a log proves the values, their order and that nothing was reported
 * twice. GoogleTest builds a new fixture for each test, so each starts again from 40, 120 and an
 * unchecked box. Later tests cover focus, window constraints and the wheel.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Ui/Application.h"
#include "Ui/CheckBox.h"
#include "Ui/Form.h"
#include "Ui/CustomPanel.h"
#include "Ui/Keys.h"
#include "Ui/ScrollBar.h"
#include "Ui/SpinEdit.h"
#include "Ui/TrackBar.h"
#include "Ui/qt/QtHost.h"
#include "tests/qt/QtHostFixture.h"

namespace {

// A form on the offscreen platform with a track bar (0..100), a spin edit (10..2000 in steps of
// 10) and a check box, each change logged; the form hears every key first (KeyPreview) and
// logs it.
class ValueControlView : public QtHostFixture {
public:
    ValueControlView() {
        CollectMessages();
        Form = MakeForm({0, 0, 300, 120});
        Form->SetKeyPreview(true);
        Form->OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState) {
            // The key is logged before it may be zeroed, so a key the form keeps still appears in
            // FormKeys.
            FormKeys.push_back(Key);
            // Key is passed by reference, and zero means the form has used it up: Q must never
            // reach the focused control.
            if (Key == 'Q') Key = 0;
        };
        Bar = Create<TTrackBar>(Form);
        Bar->SetParent(Form);
        Bar->SetBounds(10, 10, 200, 25);
        Bar->SetRange(0, 100);
        Bar->SetPosition(40);
        Bar->SetPageSize(10);
        // Assigned after the starting position is set, so that SetPosition cannot add an entry;
        // the other two controls follow the same order.
        Bar->OnChange = [this](TObject*) { Log.push_back("bar " + std::to_string(Bar->Position())); };
        Edit = Create<TSpinEdit>(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(10, 45, 100, 24);
        Edit->SetRange(10, 2000);
        Edit->SetIncrement(10);
        Edit->SetValue(120);
        Edit->OnChange = [this](TObject*) { Log.push_back("edit " + std::to_string(Edit->Value())); };
        Box = Create<TCheckBox>(Form);
        Box->SetParent(Form);
        Box->SetBounds(10, 80, 150, 20);
        Box->SetCaption("Short way");
        Box->OnClick = [this](TObject*) { Log.push_back(Box->Checked() ? "box on" : "box off"); };
        Form->Show();
        // Drops whatever showing the form may have reported, so a test's log holds only its own
        // changes.
        Log.clear();
    }

protected:
    // The cast gives null when the control is backed by another widget class, which is why the
    // first test asserts all three before using them.
    QSlider* Slider() const { return dynamic_cast<QSlider*>(TQtHost::WidgetOf(*Bar)); }
    QSpinBox* Spin() const { return dynamic_cast<QSpinBox*>(TQtHost::WidgetOf(*Edit)); }
    QCheckBox* Check() const { return dynamic_cast<QCheckBox*>(TQtHost::WidgetOf(*Box)); }

    // One log for all controls, so it also fixes the order of changes between them.
    std::vector<std::string> Log;
    std::vector<uint16_t> FormKeys;
    TForm* Form = nullptr;
    TTrackBar* Bar = nullptr;
    TSpinEdit* Edit = nullptr;
    TCheckBox* Box = nullptr;
};

TEST_F(ValueControlView, TheWidgetsShowTheToolkitsValuesAndFollowThem) {
    ASSERT_NE(nullptr, Slider());
    ASSERT_NE(nullptr, Spin());
    ASSERT_NE(nullptr, Check());
    EXPECT_EQ(Qt::Horizontal, Slider()->orientation());
    EXPECT_EQ(0, Slider()->minimum());
    EXPECT_EQ(100, Slider()->maximum());
    EXPECT_EQ(40, Slider()->value());
    EXPECT_EQ(10, Slider()->pageStep());
    EXPECT_EQ(10, Spin()->minimum());
    EXPECT_EQ(2000, Spin()->maximum());
    EXPECT_EQ(10, Spin()->singleStep());
    EXPECT_EQ(120, Spin()->value());
    EXPECT_EQ("Short way", Check()->text().toStdString());
    EXPECT_FALSE(Check()->isChecked());

    // The new maximum lies below the position of 40, so the bar is pulled to 30 and reports that
    // as a change.
    Bar->SetMax(30);
    Edit->SetValue(300);
    Box->SetChecked(true);
    Box->SetCaption("Straight");
    EXPECT_EQ(30, Slider()->maximum());
    EXPECT_EQ(30, Slider()->value());
    EXPECT_EQ(300, Spin()->value());
    EXPECT_TRUE(Check()->isChecked());
    EXPECT_EQ("Straight", Check()->text().toStdString());
    EXPECT_EQ((std::vector<std::string>{"bar 30", "edit 300", "box on"}), Log) << "each change reported once";
    EXPECT_TRUE(Messages.empty());
}

// The slider goes 40, 41 by a single step, 51 by a page of 10, then 100 at its end; Q changes
// nothing. The spin edit goes 120 to 130, and Page Down takes ten increments of 10, giving 30.
TEST_F(ValueControlView, KeysGoToTheFormFirstThenToTheControl) {
    Slider()->setFocus();
    QTest::keyClick(Slider(), Qt::Key_Right);
    QTest::keyClick(Slider(), Qt::Key_PageUp);
    QTest::keyClick(Slider(), Qt::Key_Q);  // kept by the form
    QTest::keyClick(Slider(), Qt::Key_End);
    EXPECT_EQ(100, Bar->Position());
    EXPECT_EQ(100, Slider()->value());
    // Focus was set on the Qt widget, so this shows that the form's active control follows Qt's
    // focus.
    EXPECT_EQ(Bar, Form->ActiveControl());

    Spin()->setFocus();
    QTest::keyClick(Spin(), Qt::Key_Up);
    QTest::keyClick(Spin(), Qt::Key_PageDown);
    EXPECT_EQ(30, Edit->Value());
    EXPECT_EQ(30, Spin()->value());

    Check()->setFocus();
    QTest::keyClick(Check(), Qt::Key_Space);
    EXPECT_TRUE(Box->Checked()) << "one toggle for one Space";
    EXPECT_TRUE(Check()->isChecked());

    EXPECT_EQ((std::vector<std::string>{"bar 41", "bar 51", "bar 100", "edit 130", "edit 30", "box on"}), Log);
    // FormKeys holds the toolkit's codes, not Qt's: Page Up arrives as vkPrior and Page Down as
    // vkNext.
    EXPECT_EQ((std::vector<uint16_t>{vkRight, vkPrior, 'Q', vkEnd, vkUp, vkNext, vkSpace}), FormKeys);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(ValueControlView, ATypedNumberCountsOnceItIsSettledAndEnterGoesNoFurther) {
    Spin()->setFocus();
    QLineEdit* text = Spin()->findChild<QLineEdit*>();
    ASSERT_NE(nullptr, text);
    // With the old text selected, the first digit replaces 120 instead of being added to it.
    text->selectAll();
    QTest::keyClicks(Spin(), "250");
    EXPECT_TRUE(Log.empty()) << "no value while typing";
    QTest::keyClick(Spin(), Qt::Key_Return);
    EXPECT_EQ(250, Edit->Value());
    EXPECT_EQ((std::vector<std::string>{"edit 250"}), Log);
    EXPECT_EQ((std::vector<uint16_t>{'2', '5', '0', vkReturn}), FormKeys) << "Enter reaches the form once";

    text->selectAll();
    QTest::keyClicks(Spin(), "99999");
    QTest::keyClick(Spin(), Qt::Key_Return);
    // Only the upper limit and the agreement of both sides are checked, not which number the box
    // makes of the digits.
    EXPECT_LE(Edit->Value(), 2000) << "the box keeps typed numbers within the range";
    EXPECT_EQ(Spin()->value(), Edit->Value());
}

TEST_F(ValueControlView, TheMouseMovesTheSliderAndTogglesTheBox) {
    QTest::mouseClick(Check(), Qt::LeftButton, {}, {5, 10});
    EXPECT_TRUE(Box->Checked());
    Slider()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(50, Bar->Position());
    // Near the right edge and in the upper half of the 24 pixel high box, where the up button is;
    // one step turns 120 into 130.
    QTest::mouseClick(Spin(), Qt::LeftButton, {}, {Spin()->width() - 5, 4});  // the up button
    EXPECT_EQ(130, Edit->Value());
    EXPECT_EQ((std::vector<std::string>{"box on", "bar 50", "edit 130"}), Log);
}

TEST_F(ValueControlView, TheActiveControlTakesTheKeyboardFocus) {
    QWidget* window = TQtHost::WidgetOf(*Form);
    window->activateWindow();
    // Qt reports a focus widget only for the active window, so the checks below would fail without
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    Form->SetActiveControl(Edit);
    EXPECT_EQ(QApplication::focusWidget(), Spin());
    Form->SetActiveControl(nullptr);
    // With no active control the focus goes to the form's own window, not to nowhere.
    EXPECT_EQ(QApplication::focusWidget(), window);
}

TEST_F(ValueControlView, AFormsConstraintsLimitItsWindow) {
    // The first two numbers are the least width and height; a zero for the largest size means no
    // limit, which Qt expresses as QWIDGETSIZE_MAX.
    Form->SetConstraints({250, 100, 0, 0});
    const QWidget* window = TQtHost::WidgetOf(*Form);
    EXPECT_EQ(QSize(250, 100), window->minimumSize());
    EXPECT_EQ(QWIDGETSIZE_MAX, window->maximumWidth());
    Form->SetWidth(100);
    // The toolkit's own width is held at the minimum too, not just the window's.
    EXPECT_EQ(250, Form->Width());
    EXPECT_FALSE(Host.WorkArea().IsEmpty());
}

TEST_F(ValueControlView, AScrollBarShowsItsRangeAndPageAndTheUsersMovesComeBack) {
    auto* scroll = Create<TScrollBar>(Form);
    scroll->SetParent(Form);
    scroll->SetKind(TScrollBarKind::sbVertical);
    scroll->SetBounds(270, 0, 16, 110);
    scroll->SetRange(0, 500);
    scroll->SetPageSize(100);
    scroll->SetLineSize(20);
    scroll->SetPosition(60);
    scroll->OnChange = [this, scroll](TObject*) { Log.push_back("scroll " + std::to_string(scroll->Position())); };
    auto* bar = dynamic_cast<QScrollBar*>(TQtHost::WidgetOf(*scroll));
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(Qt::Vertical, bar->orientation());
    EXPECT_EQ(0, bar->minimum());
    // The end of the range is passed on as it is; the page of 100 is not taken off it.
    EXPECT_EQ(500, bar->maximum());
    EXPECT_EQ(100, bar->pageStep());
    EXPECT_EQ(20, bar->singleStep());
    EXPECT_EQ(60, bar->value());
    EXPECT_EQ(Qt::NoFocus, bar->focusPolicy()) << "the view it scrolls keeps the keys";

    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // From 60, a line of 20 gives 80 and a page of 100 gives 180. The shorter range then pulls the
    // position to 150, which is the third and last entry in the log.
    EXPECT_EQ(180, scroll->Position());
    scroll->SetRange(0, 150);
    EXPECT_EQ(150, bar->maximum());
    EXPECT_EQ(150, bar->value());
    // Turning the bar must keep the same widget, since the pointer fetched earlier is read again
    // afterwards.
    scroll->SetKind(TScrollBarKind::sbHorizontal);
    EXPECT_EQ(Qt::Horizontal, bar->orientation());
    EXPECT_EQ((std::vector<std::string>{"scroll 80", "scroll 180", "scroll 150"}), Log) << "each change reported once";
    EXPECT_TRUE(Messages.empty());
}

TEST_F(ValueControlView, TheWheelGoesToTheControlUnderTheMouseAndOnToItsParents) {
    auto* panel = Create<TCustomPanel>(Form);
    panel->SetParent(Form);
    panel->SetBounds(150, 60, 100, 50);
    std::vector<std::string> heard;
    panel->OnMouseWheel = [&heard](TObject*, TShiftState Shift, TPoint aDelta, TPoint aPos, bool& Handled) {
        heard.push_back("panel " + std::to_string(aDelta.X) + "," + std::to_string(aDelta.Y) + " at " + std::to_string(aPos.X) +
                        "," + std::to_string(aPos.Y) + (Shift.Contains(TShift::ssShift) ? " shift" : ""));
        // Only a turn without a sideways part is handled here; with Handled false the event goes
        // on to the parent, the form.
        Handled = aDelta.X == 0;
    };
    Form->OnMouseWheel = [&heard](TObject*, TShiftState, TPoint aDelta, TPoint, bool& Handled) {
        heard.push_back("form " + std::to_string(aDelta.X) + "," + std::to_string(aDelta.Y));
        Handled = true;
    };
    QWidget* widget = TQtHost::WidgetOf(*panel);
    ASSERT_NE(nullptr, widget);
    const auto turn = [widget](QPoint aDelta, Qt::KeyboardModifiers aModifiers) {
        const QPointF at(10, 20);
        // The pixel delta is left empty, so the turn is carried by the angle delta alone, where
        // 120 is one notch of a common wheel.
        QWheelEvent event(at, widget->mapToGlobal(at), {}, aDelta, Qt::NoButton, aModifiers, Qt::NoScrollPhase, false);
        // sendEvent delivers before it returns, so the list is complete without running an event
        // loop.
        QApplication::sendEvent(widget, &event);
    };
    turn({0, -120}, Qt::ShiftModifier);
    turn({120, 0}, Qt::NoModifier);  // the panel leaves a sideways turn to the form
    // The upright turn stops at the panel, so the form has no entry for it. The position is in the
    // panel's own coordinates, not the form's.
    EXPECT_EQ((std::vector<std::string>{"panel 0,-120 at 10,20 shift", "panel 120,0 at 10,20", "form 120,0"}), heard);
    EXPECT_TRUE(Messages.empty());
}

}  // namespace
