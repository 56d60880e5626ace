/*
 * Tests a text edit from four sides: calls from code, keys, notices to its view, and painting. The
 * fixture's OnChange handler records the text at each change, so a test can tell a reported change
 * from a silent one. Anchor and caret count characters, not bytes, and the anchor may lie behind
 * the caret or ahead of it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessHostScope.h"
#include "Rtl/Exceptions.h"
#include "Ui/Edit.h"
#include "Ui/HeadlessWindow.h"
#include "Ui/Keys.h"
#include "Ui/RecordingCanvas.h"

namespace {

class EditTest : public ::testing::Test {
protected:
    // The handler reads the text back from the edit instead of being told it, so each entry also
    // shows that the new text was in place before OnChange fired.
    EditTest() {
        Edit->OnChange = [this](TObject* Sender) {
            EXPECT_EQ(Edit.get(), Sender);
            Changes.push_back(Edit->Text());
        };
    }

    // Declared before the edit, so the host is there when the edit is made and until it is
    // destroyed.
    THeadlessHostScope HostScope;
    std::unique_ptr<TEdit> Edit = CreateUnowned<TEdit>();
    std::vector<std::string> Changes;
};

const TShiftState NoShift;
const TShiftState Shift{TShift::ssShift};
const TShiftState Ctrl{TShift::ssCtrl};

}  // namespace

TEST_F(EditTest, TextAndMaxLengthByCodeAndEveryChangeIsReported) {
    EXPECT_EQ("", Edit->Text());
    EXPECT_EQ(0, Edit->MaxLength());
    struct Step {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*run)(TEdit&);
        std::string text;
        int32_t anchor, caret;
        std::vector<std::string> changes;
    };
    // The steps share one edit, so each starts from the state the last one left and their order
    // matters. Cutting "worm" to 2 while 0 to 4 is selected puts both ends at 2 and does not keep
    // a selection of 0 to 2. The accented text has 5 bytes but 3 characters; a limit of 2 keeps
    // its first 3 bytes, with the caret at 2. A limit of 0 means none.
    const Step steps[] = {
        {"Text", [](TEdit& e) { e.SetText("worm"); }, "worm", 4, 4, {"worm"}},
        {"the same text", [](TEdit& e) { e.SetText("worm"); }, "worm", 4, 4, {}},
        {"a selection changes no text", [](TEdit& e) { e.SetSelection(3, 1); }, "worm", 3, 1, {}},
        {"a selection beyond the text is kept within it", [](TEdit& e) { e.SetSelection(-2, 40); }, "worm", 0, 4, {}},
        {"MaxLength cuts the text", [](TEdit& e) { e.SetMaxLength(2); }, "wo", 2, 2, {"wo"}},
        {"a longer text is cut", [](TEdit& e) { e.SetText("abcdef"); }, "ab", 2, 2, {"ab"}},
        {"characters, not bytes", [](TEdit& e) { e.SetText("\xc3\xa9t\xc3\xa9"); }, "\xc3\xa9t", 2, 2, {"\xc3\xa9t"}},
        {"no limit", [](TEdit& e) { e.SetMaxLength(0); e.SetText("\xc3\xa9t\xc3\xa9!"); }, "\xc3\xa9t\xc3\xa9!", 4, 4,
         {"\xc3\xa9t\xc3\xa9!"}},
        {"a view's edit with its selection", [](TEdit& e) { e.SetTextAndSelection("gene7", 5, 1); }, "gene7", 5, 1, {"gene7"}},
        {"Clear", [](TEdit& e) { e.Clear(); }, "", 0, 0, {""}},
    };
    for (const Step& step : steps) {
        // Leaves only the changes of this step to compare; an empty list means that OnChange must
        // stay silent.
        Changes.clear();
        step.run(*Edit);
        SCOPED_TRACE(step.what);
        EXPECT_EQ(step.text, Edit->Text());
        EXPECT_EQ(step.anchor, Edit->Anchor());
        EXPECT_EQ(step.caret, Edit->CaretPos());
        EXPECT_EQ(step.changes, Changes);
    }
    // A negative limit is refused before anything is stored, so the 0 set by an earlier step
    // remains.
    EXPECT_THROW(Edit->SetMaxLength(-1), ERangeError);
    EXPECT_EQ(0, Edit->MaxLength());
}

TEST_F(EditTest, KeysEditAtTheCaretAndSayWhetherTheyWereUsed) {
    struct Case {
        const char* what;
        std::string text;
        int32_t anchor, caret, maxLength;
        uint16_t key;  // 0: the character typed
        char typed;
        TShiftState shift;
        std::string after;
        int32_t afterAnchor, afterCaret;
        // The edit reports a key as used by setting the caller's variable to 0.
        bool used;
    };
    // A key that finds nothing to do, such as Backspace at 0, still counts as used, while
    // Ctrl+Left, Up and Escape are passed on. A selection is treated alike in both directions:
    // Backspace on "worm" with anchor 3 and caret 1 removes "or" and leaves the caret at 1. With
    // Shift only the caret moves, so Left from 2 gives anchor 2 and caret 1.
    const Case cases[] = {
        {"a character at the caret", "wrm", 1, 1, 0, 0, 'o', NoShift, "worm", 2, 2, true},
        {"a character in place of the selection", "worm", 1, 3, 0, 0, 'a', NoShift, "wam", 2, 2, true},
        {"a full box takes no character, but keeps it", "wo", 2, 2, 2, 0, 'x', NoShift, "wo", 2, 2, true},
        {"a full box takes one in place of a selection", "wo", 0, 2, 2, 0, 'x', NoShift, "x", 1, 1, true},
        {"a control character is not typed", "wo", 2, 2, 0, 0, '\x16', NoShift, "wo", 2, 2, false},
        {"Backspace", "worm", 2, 2, 0, vkBack, 0, NoShift, "wrm", 1, 1, true},
        {"Backspace at the start", "worm", 0, 0, 0, vkBack, 0, NoShift, "worm", 0, 0, true},
        {"Backspace removes a whole character", "t\xc3\xa9t", 2, 2, 0, vkBack, 0, NoShift, "tt", 1, 1, true},
        {"Backspace removes the selection", "worm", 3, 1, 0, vkBack, 0, NoShift, "wm", 1, 1, true},
        {"Delete", "worm", 1, 1, 0, vkDelete, 0, NoShift, "wrm", 1, 1, true},
        {"Delete at the end", "worm", 4, 4, 0, vkDelete, 0, NoShift, "worm", 4, 4, true},
        {"Left", "worm", 2, 2, 0, vkLeft, 0, NoShift, "worm", 1, 1, true},
        {"Left at the start", "worm", 0, 0, 0, vkLeft, 0, NoShift, "worm", 0, 0, true},
        {"Left ends a selection at its left", "worm", 1, 3, 0, vkLeft, 0, NoShift, "worm", 1, 1, true},
        {"Right ends a selection at its right", "worm", 3, 1, 0, vkRight, 0, NoShift, "worm", 3, 3, true},
        {"Shift+Left selects", "worm", 2, 2, 0, vkLeft, 0, Shift, "worm", 2, 1, true},
        {"Right", "worm", 2, 2, 0, vkRight, 0, NoShift, "worm", 3, 3, true},
        {"Shift+End selects to the end", "worm", 1, 1, 0, vkEnd, 0, Shift, "worm", 1, 4, true},
        {"Home", "worm", 1, 3, 0, vkHome, 0, NoShift, "worm", 0, 0, true},
        {"Ctrl+Left is left to the view", "worm", 2, 2, 0, vkLeft, 0, Ctrl, "worm", 2, 2, false},
        {"Up is not the edit's", "worm", 2, 2, 0, vkUp, 0, NoShift, "worm", 2, 2, false},
        {"Escape is not the edit's", "worm", 2, 2, 0, vkEscape, 0, NoShift, "worm", 2, 2, false},
    };
    for (const Case& c : cases) {
        // Lifts the limit of the previous case first; a leftover 2 would cut "worm" to "wo" before
        // the key is sent.
        Edit->SetMaxLength(0);
        Edit->SetText(c.text);
        Edit->SetMaxLength(c.maxLength);
        Edit->SetSelection(c.anchor, c.caret);
        // Setting up the case fires OnChange too, so the record is emptied just before the key.
        Changes.clear();
        bool used = false;
        if (c.key != 0) {
            // KeyDown takes the key by reference and may change it, so it needs a copy of the
            // constant table entry.
            uint16_t key = c.key;
            Edit->KeyDown(key, c.shift);
            used = key == 0;
        } else {
            char typed = c.typed;
            Edit->KeyPress(typed);
            used = typed == 0;
        }
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.after, Edit->Text());
        EXPECT_EQ(c.afterAnchor, Edit->Anchor());
        EXPECT_EQ(c.afterCaret, Edit->CaretPos());
        EXPECT_EQ(c.used, used);
        // Typing over a selection must count as one change, not a removal and an insertion: "worm"
        // to "wam" is a single entry.
        EXPECT_EQ(c.after != c.text ? std::vector<std::string>{c.after} : std::vector<std::string>{}, Changes);
    }
}

TEST_F(EditTest, HandlersHearKeysFirstAndMayKeepThem) {
    Edit->SetText("ab");
    Changes.clear();
    // Setting the key to 0 in the handler keeps it from the edit. Backspace thus leaves "ab"
    // alone, 'q' is not typed, and only 'c' gets through, added at the end where SetText left the
    // caret.
    Edit->OnKeyDown = [](TObject*, uint16_t& Key, TShiftState) {
        if (Key == vkBack) Key = 0;
    };
    Edit->OnKeyPress = [](TObject*, char& Key) {
        if (Key == 'q') Key = 0;
    };
    uint16_t back = vkBack;
    Edit->KeyDown(back, {});
    char q = 'q';
    Edit->KeyPress(q);
    char c = 'c';
    Edit->KeyPress(c);
    EXPECT_EQ("abc", Edit->Text());
    EXPECT_EQ((std::vector<std::string>{"abc"}), Changes);
}

TEST_F(EditTest, TheViewHearsEveryChangeBeforeOnChangeFires) {
    // Creates the window now, so that there is a view to receive notices.
    Edit->HandleNeeded();
    auto& view = dynamic_cast<THeadlessWindow&>(*Edit->Handle());
    // Drops whatever was logged while the window was being created.
    view.ClearEvents();
    // Leaves out the events that begin with "Invalidate", so the expected list does not depend on
    // how often a repaint is asked for.
    const auto notices = [&view] {
        std::vector<std::string> found;
        for (const std::string& event : view.Events())
            if (event.rfind("Invalidate", 0) != 0) found.push_back(event);
        return found;
    };
    std::vector<std::string> log;
    // Replaces the fixture's handler. The last notice at the moment OnChange fires shows what the
    // view had already heard.
    Edit->OnChange = [&](TObject*) { log.push_back(Edit->Text() + " after " + notices().back()); };
    Edit->SetText("abc");
    Edit->SetSelection(0, 1);
    Edit->SetMaxLength(2);
    // The selection accounts for the second ValueChanged, which has no OnChange beside it.
    // SetMaxLength(2) gives the last two, as the limit changes and the text is cut to "ab".
    EXPECT_EQ((std::vector<std::string>{"ValueChanged", "ValueChanged", "RangeChanged", "ValueChanged"}), notices());
    EXPECT_EQ((std::vector<std::string>{"abc after ValueChanged", "ab after ValueChanged"}), log);
}

TEST_F(EditTest, PaintsTheTextInASunkenBoxOrTheHintWhileEmpty) {
    Edit->SetBounds(0, 0, 80, 24);
    Edit->SetTextHint("Filter");
    const auto paint = [this] {
        // A new canvas for each painting, so the hint from the first cannot turn up in the second
        // dump.
        TRecordingCanvas canvas;
        Edit->PaintWindow(canvas);
        return canvas.Dump();
    };
    const std::string empty = paint();
    EXPECT_NE(std::string::npos, empty.find("Frame3D")) << empty;
    EXPECT_NE(std::string::npos, empty.find("\"Filter\"")) << empty;
    Edit->SetText("gene7");
    const std::string typed = paint();
    EXPECT_NE(std::string::npos, typed.find("\"gene7\"")) << typed;
    EXPECT_EQ(std::string::npos, typed.find("\"Filter\"")) << typed;
    EXPECT_NE(empty, typed);
}
