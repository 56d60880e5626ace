/*
 * Exercises a spin edit without a display: a headless window logs the notices it gets, and a
 * recording canvas turns painting into text. Setters and keys both keep the value within the
 * range. A changed value is told to the view first and then to OnChange, whose calls the fixture
 * collects for comparison.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "HeadlessHostScope.h"
#include "Rtl/Exceptions.h"
#include "Ui/HeadlessWindow.h"
#include "Ui/Keys.h"
#include "Ui/RecordingCanvas.h"
#include "Ui/SpinEdit.h"

namespace {

// Member order matters: HostScope is built before Edit and destroyed after it. The handler reads
// Value() during the call, so Changes holds what a listener would see at that moment.
class SpinEditTest : public ::testing::Test {
protected:
    SpinEditTest() {
        Edit->OnChange = [this](TObject* Sender) {
            EXPECT_EQ(Edit.get(), Sender);
            Changes.push_back(Edit->Value());
        };
    }

    THeadlessHostScope HostScope;
    std::unique_ptr<TSpinEdit> Edit = CreateUnowned<TSpinEdit>();
    std::vector<int32_t> Changes;
};

}  // namespace

TEST_F(SpinEditTest, TheValueStaysWithinTheRangeAndEveryChangeIsReported) {
    EXPECT_EQ(0, Edit->MinValue());
    EXPECT_EQ(100, Edit->MaxValue());
    EXPECT_EQ(0, Edit->Value());
    EXPECT_EQ(1, Edit->Increment());
    struct Step {
        const char* what;
        void (*run)(TSpinEdit&);
        int32_t min, max, value;
        std::vector<int32_t> changes;
    };
    // The steps share one Edit and depend on this order. MaxValue 5 meets a range of 10 to 100
    // with value 10: the minimum is pulled down to 5 and the value follows, reported as one
    // change.
    const Step steps[] = {
        {"Value 42", [](TSpinEdit& e) { e.SetValue(42); }, 0, 100, 42, {42}},
        {"Value 42 again", [](TSpinEdit& e) { e.SetValue(42); }, 0, 100, 42, {}},
        {"Value -5 clamps", [](TSpinEdit& e) { e.SetValue(-5); }, 0, 100, 0, {0}},
        {"MinValue 10 moves it up", [](TSpinEdit& e) { e.SetMinValue(10); }, 10, 100, 10, {10}},
        {"MaxValue 5 lowers MinValue", [](TSpinEdit& e) { e.SetMaxValue(5); }, 5, 5, 5, {5}},
        {"Range 10..2000", [](TSpinEdit& e) { e.SetRange(10, 2000); }, 10, 2000, 10, {10}},
        {"Value INT_MAX clamps", [](TSpinEdit& e) { e.SetValue(INT32_MAX); }, 10, 2000, 2000, {2000}},
    };
    for (const Step& step : steps) {
        Changes.clear();
        step.run(*Edit);
        SCOPED_TRACE(step.what);
        EXPECT_EQ(step.min, Edit->MinValue());
        EXPECT_EQ(step.max, Edit->MaxValue());
        EXPECT_EQ(step.value, Edit->Value());
        EXPECT_EQ(std::to_string(step.value), Edit->Text());
        EXPECT_EQ(step.changes, Changes);
    }
    EXPECT_THROW(Edit->SetRange(3, 2), ERangeError);
    EXPECT_THROW(Edit->SetIncrement(0), ERangeError);
    EXPECT_EQ(10, Edit->MinValue());
    EXPECT_EQ(1, Edit->Increment());
}

TEST_F(SpinEditTest, KeysAndStepsMoveByIncrementsWithinTheRange) {
    struct Case {
        int32_t min, max, increment, from;
        uint16_t key;
        int32_t to;
        bool used;
    };
    // Page keys move ten increments, 120 + 10 * 10 = 220, and a result past an end stops there: 15
    // - 10 gives 10, not 5. Ten increments of INT32_MAX don't fit 32 bits, so the last two rows
    // fail if the sum wraps.
    const Case cases[] = {
        {10, 2000, 10, 120, vkUp, 130, true},     {10, 2000, 10, 120, vkDown, 110, true},
        {10, 2000, 10, 120, vkPrior, 220, true},  {10, 2000, 10, 120, vkNext, 20, true},
        {10, 2000, 10, 15, vkDown, 10, true},     {10, 2000, 10, 1995, vkUp, 2000, true},
        {10, 2000, 10, 120, vkHome, 120, false},  {10, 2000, 10, 120, '5', 120, false},
        {10, 2000, 10, 120, vkReturn, 120, false},
        {INT32_MIN, INT32_MAX, INT32_MAX, INT32_MAX - 1, vkPrior, INT32_MAX, true},
        {INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN + 1, vkNext, INT32_MIN, true},
    };
    for (const Case& c : cases) {
        // The range comes first: within the initial 0 to 100, a value of 120 would be clamped to
        // 100.
        Edit->SetRange(c.min, c.max);
        Edit->SetIncrement(c.increment);
        Edit->SetValue(c.from);
        uint16_t key = c.key;
        Edit->KeyDown(key, {});
        SCOPED_TRACE(::testing::Message() << "key " << c.key << " from " << c.from);
        EXPECT_EQ(c.to, Edit->Value());
        // KeyDown sets a key it used to 0 and leaves the others as they were.
        EXPECT_EQ(c.used ? 0 : c.key, key);
    }
}

TEST_F(SpinEditTest, TheViewHearsEveryChangeBeforeOnChangeFires) {
    Edit->HandleNeeded();
    auto& view = dynamic_cast<THeadlessWindow&>(*Edit->Handle());
    view.ClearEvents();
    const auto notices = [&view] {
        std::vector<std::string> found;
        for (const std::string& event : view.Events())
            if (event.rfind("Invalidate", 0) != 0) found.push_back(event);
        return found;
    };
    std::vector<std::string> log;
    Edit->OnChange = [&](TObject*) { log.push_back(Edit->Text() + " after " + notices().back()); };
    Edit->SetValue(50);
    Edit->SetMaxValue(20);
    Edit->SetIncrement(5);
    // Lowering the maximum to 20 sends RangeChanged and then ValueChanged, as 50 no longer fits.
    // SetIncrement sends RangeChanged alone, so OnChange fires twice for four notices.
    EXPECT_EQ((std::vector<std::string>{"ValueChanged", "RangeChanged", "ValueChanged", "RangeChanged"}), notices());
    EXPECT_EQ((std::vector<std::string>{"50 after ValueChanged", "20 after ValueChanged"}), log);
}

TEST_F(SpinEditTest, PaintsTheNumberInASunkenBoxWithTwoButtons) {
    Edit->SetBounds(0, 0, 80, 24);
    Edit->SetValue(75);
    TRecordingCanvas canvas;
    Edit->PaintWindow(canvas);
    const std::string dump = canvas.Dump();
    EXPECT_NE(std::string::npos, dump.find("TextOut(2, ")) << dump;
    // The quotes tell the drawn text from the coordinate 75 in the button rectangles.
    EXPECT_NE(std::string::npos, dump.find("\"75\"")) << dump;
    EXPECT_NE(std::string::npos, dump.find("FillRect(61, 1, 75, 9)")) << "the upper button\n" << dump;
    EXPECT_NE(std::string::npos, dump.find("FillRect(61, 11, 75, 19)")) << "the lower button\n" << dump;
}
