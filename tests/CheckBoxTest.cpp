/*
 * Tests a check box by what it reports, what it tells its window and what it paints. The fixture
 * builds one box under a headless host and logs the checked state at each OnClick in Clicks, which
 * the tests compare with the changes they expect. Input arrives both as direct calls and as mouse
 * events routed through a drag manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessHostScope.h"
#include "Ui/CheckBox.h"
#include "Ui/DragManager.h"
#include "Ui/Form.h"
#include "Ui/HeadlessWindow.h"
#include "Ui/Keys.h"
#include "Ui/RecordingCanvas.h"

namespace {

class CheckBoxTest : public ::testing::Test {
protected:
    CheckBoxTest() {
        Box->OnClick = [this](TObject* Sender) {
            EXPECT_EQ(Box.get(), Sender);
            // Logs the state as the handler sees it, which shows that Checked has already changed
            // when OnClick fires.
            Clicks.push_back(Box->Checked());
        };
    }

    // Declared before Box, so the host scope is set up before the box is made and torn down after
    // it is destroyed.
    THeadlessHostScope HostScope;
    std::unique_ptr<TCheckBox> Box = CreateUnowned<TCheckBox>();
    std::vector<bool> Clicks;
};

}  // namespace

TEST_F(CheckBoxTest, OnClickFiresForEveryChangeOfCheckedAndForNothingElse) {
    struct Step {
        const char* what;
        void (*run)(TCheckBox&);
        bool checked;
        std::vector<bool> clicks;
    };
    // The steps share one box and depend on their order: each starts from the state the one before
    // left. KeyDown takes the key by reference and sets it to 0 when the box has used it; Return
    // comes back unchanged.
    const Step steps[] = {
        {"Checked := True", [](TCheckBox& b) { b.SetChecked(true); }, true, {true}},
        {"Checked := True again", [](TCheckBox& b) { b.SetChecked(true); }, true, {}},
        {"a click", [](TCheckBox& b) { b.Click(); }, false, {false}},
        {"Space", [](TCheckBox& b) { uint16_t key = vkSpace; b.KeyDown(key, {}); EXPECT_EQ(0, key); }, true, {true}},
        {"Return is not for it", [](TCheckBox& b) { uint16_t key = vkReturn; b.KeyDown(key, {}); EXPECT_EQ(vkReturn, key); }, true, {}},
        {"Checked := False", [](TCheckBox& b) { b.SetChecked(false); }, false, {false}},
    };
    for (const Step& step : steps) {
        // Leaves only the clicks of this step to compare.
        Clicks.clear();
        step.run(*Box);
        SCOPED_TRACE(step.what);
        EXPECT_EQ(step.checked, Box->Checked());
        EXPECT_EQ(step.clicks, Clicks);
    }
}

TEST_F(CheckBoxTest, APressAndReleaseOfTheLeftButtonOnItToggles) {
    auto form = CreateUnowned<TForm>();
    form->SetBounds(0, 0, 200, 100);
    form->Show();
    Box->SetParent(form.get());
    Box->SetBounds(10, 10, 100, 17);
    TDragManager manager([&form](TPoint aPoint) { return form->ControlAtScreenPos(aPoint); });
    // The box covers x 10 to 109 and y 10 to 26 of a form placed at (0, 0), so this point hits it.
    manager.MouseDown(TMouseButton::mbLeft, {}, {20, 15});
    manager.MouseUp(TMouseButton::mbLeft, {}, {20, 15});
    manager.MouseDown(TMouseButton::mbRight, {}, {20, 15});
    manager.MouseUp(TMouseButton::mbRight, {}, {20, 15});
    EXPECT_EQ((std::vector<bool>{true}), Clicks) << "the right button does not toggle";
    EXPECT_TRUE(Box->Checked());
    // The form dies at the end of this test while the box lives on in the fixture, so the box has
    // to leave its parent first.
    Box->SetParent(nullptr);
}

TEST_F(CheckBoxTest, TheViewHearsTheStateAndTheCaption) {
    // The window must exist before Handle() is dereferenced; clearing the events below drops those
    // from its creation.
    Box->HandleNeeded();
    auto& view = dynamic_cast<THeadlessWindow&>(*Box->Handle());
    view.ClearEvents();
    Box->SetChecked(true);
    Box->SetCaption("Short way");
    // Repaint requests are left out, since only the two notices and their order matter here.
    std::vector<std::string> notices;
    for (const std::string& event : view.Events())
        if (event.rfind("Invalidate", 0) != 0) notices.push_back(event);
    EXPECT_EQ((std::vector<std::string>{"ValueChanged", "Text"}), notices);
}

TEST_F(CheckBoxTest, PaintsTheBoxWithATickOnlyWhenCheckedAndTheCaptionBeside) {
    Box->SetBounds(0, 0, 100, 17);
    Box->SetCaption("Short way");
    for (const bool checked : {false, true}) {
        Box->SetChecked(checked);
        TRecordingCanvas canvas;
        Box->PaintWindow(canvas);
        const std::string dump = canvas.Dump();
        // The tick is the only part painted with LineTo, so finding one in the dump means the box
        // shows as checked.
        EXPECT_EQ(checked, dump.find("LineTo") != std::string::npos) << dump;
        EXPECT_NE(std::string::npos, dump.find("TextOut(17, ")) << dump;
        EXPECT_NE(std::string::npos, dump.find("\"Short way\"")) << dump;
    }
}
