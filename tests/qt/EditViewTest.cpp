#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <cstdint>
#include <string>
#include <vector>

#include "Ui/Edit.h"
#include "Ui/Form.h"
#include "Ui/Keys.h"
#include "Ui/qt/QtHost.h"
#include "tests/qt/QtHostFixture.h"

namespace {

// A form on the offscreen platform with an edit, each change logged; the form hears every key
// first (KeyPreview), logs it and keeps Q and Escape.
class EditView : public QtHostFixture {
public:
    EditView() {
        CollectMessages();
        Form = MakeForm({0, 0, 300, 80});
        Form->SetKeyPreview(true);
        Form->OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState) {
            FormKeys.push_back(Key);
            if (Key == 'Q' || Key == vkEscape) Key = 0;
        };
        Edit = Create<TEdit>(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(10, 10, 200, 24);
        Edit->OnChange = [this](TObject*) { Log.push_back(Edit->Text()); };
        Form->Show();
        Line()->setFocus();
    }

protected:
    // The key of an e with an acute accent, as a keyboard that has it types it.
    void TypeEacute() const {
        QTest::sendKeyEvent(QTest::Click, Line(), Qt::Key_Eacute, QString::fromUtf8("\xc3\xa9"), Qt::NoModifier);
    }

    QLineEdit* Line() const { return dynamic_cast<QLineEdit*>(TQtHost::WidgetOf(*Edit)); }

    std::vector<std::string> Log;
    std::vector<uint16_t> FormKeys;
    TForm* Form = nullptr;
    TEdit* Edit = nullptr;
};

TEST_F(EditView, TheLineEditShowsTheToolkitsTextSelectionAndLimit) {
    ASSERT_NE(nullptr, Line());
    Edit->SetText("gene7");
    EXPECT_EQ("gene7", Line()->text().toStdString());
    EXPECT_EQ(5, Line()->cursorPosition());
    Edit->SetSelection(4, 1);
    EXPECT_EQ("ene", Line()->selectedText().toStdString());
    EXPECT_EQ(1, Line()->cursorPosition());
    Edit->SetMaxLength(3);
    EXPECT_EQ(3, Line()->maxLength());
    EXPECT_EQ("gen", Line()->text().toStdString());
    Edit->SetMaxLength(0);
    EXPECT_EQ(32767, Line()->maxLength());
    Edit->SetTextHint("Filter");
    EXPECT_EQ("Filter", Line()->placeholderText().toStdString());
    // Positions are characters: a character outside the BMP is two of Qt's.
    Edit->SetText("a\xf0\x9f\x90\x9b" "b");
    Edit->SetSelection(2, 2);
    EXPECT_EQ(3, Line()->cursorPosition());
    EXPECT_EQ((std::vector<std::string>{"gene7", "gen", "a\xf0\x9f\x90\x9b" "b"}), Log);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(EditView, TypingEditsOnceAndTheFormHearsEveryKeyFirst) {
    QTest::keyClicks(Line(), "worm");
    QTest::keyClick(Line(), Qt::Key_Q);  // kept by the form: typed nowhere
    QTest::keyClick(Line(), Qt::Key_Left);
    QTest::keyClick(Line(), Qt::Key_Backspace);
    QTest::keyClick(Line(), Qt::Key_Escape);
    EXPECT_EQ("wom", Edit->Text());
    EXPECT_EQ("wom", Line()->text().toStdString());
    EXPECT_EQ(2, Edit->CaretPos());
    EXPECT_EQ(2, Line()->cursorPosition());
    EXPECT_EQ((std::vector<std::string>{"w", "wo", "wor", "worm", "wom"}), Log);
    EXPECT_EQ((std::vector<uint16_t>{'W', 'O', 'R', 'M', 'Q', vkLeft, vkBack, vkEscape}), FormKeys);
    EXPECT_EQ(Edit, Form->ActiveControl());
    EXPECT_TRUE(Messages.empty());
}

TEST_F(EditView, WhatTheLineEditDoesItselfComesBack) {
    Edit->SetText("worm");
    Log.clear();
    // A selection made in the line edit (as with the mouse), then a character typed over it.
    Line()->setSelection(1, 2);
    EXPECT_EQ(1, Edit->Anchor());
    EXPECT_EQ(3, Edit->CaretPos());
    QTest::keyClicks(Line(), "a");
    EXPECT_EQ("wam", Edit->Text());
    // A character beyond ASCII is typed by the line edit and reported.
    TypeEacute();
    EXPECT_EQ("wa\xc3\xa9m", Edit->Text());
    EXPECT_EQ(3, Edit->CaretPos());
    // Pasted from the clipboard.
    QApplication::clipboard()->setText("XY");
    QTest::keyClick(Line(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ("wa\xc3\xa9XYm", Edit->Text());
    EXPECT_EQ(5, Edit->CaretPos());
    EXPECT_EQ((std::vector<std::string>{"wam", "wa\xc3\xa9m", "wa\xc3\xa9XYm"}), Log);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(EditView, TheLimitHoldsForWhatTheLineEditTypes) {
    Edit->SetMaxLength(3);
    QTest::keyClicks(Line(), "ab");
    TypeEacute();
    TypeEacute();
    QTest::keyClicks(Line(), "x");
    EXPECT_EQ("ab\xc3\xa9", Edit->Text());
    EXPECT_EQ("ab\xc3\xa9", Line()->text().toStdString());
}

}  // namespace
