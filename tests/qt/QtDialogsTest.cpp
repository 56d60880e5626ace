#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../EnvironmentValue.h"
#include "../TempFolder.h"
#include "Rtl/Exceptions.h"
#include "tests/qt/QtHostFixture.h"
#include "Ui/Application.h"
#include "Ui/Dialogs.h"
#include "Ui/DragManager.h"
#include "Ui/Form.h"
#include "Ui/GraphicControl.h"
#include "Ui/Keys.h"
#include "Ui/qt/QtHost.h"
#include "Ui/qt/QtProgressWindow.h"

void PrintTo(const TFileChoice& aChoice, std::ostream* aStream) { *aStream << aChoice.Path << " (filter " << aChoice.Filter << ")"; }

namespace {

// A graphic control to drag and to drop on.
class TSpot : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
};

// Types aText key by key; a character beyond ASCII comes as a key event carrying its text.
void TypeInto(QWidget& aWidget, const QString& aText) {
    for (const QChar character : aText) {
        if (character.unicode() < 0x80)
            QTest::keyClick(&aWidget, static_cast<char>(character.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, &aWidget, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

// A shown form on the offscreen screen under a TQtHost, and a way to answer the modal dialog
// that a handler is about to open: the answer runs from a timer inside the dialog's own loop.
class QtDialogs : public QtHostFixture {
public:
    QtDialogs() {
        Form = MakeForm({0, 0, 300, 200});
        Form->Show();
    }

protected:
    QWidget* FormWidget() const { return TQtHost::WidgetOf(*Form); }

    // Once a modal dialog is open, hands it to anAnswer. A dialog still open after a few
    // seconds is closed (rejected), so that a failing test does not hang.
    void AnswerNextDialog(std::function<void(QWidget& aDialog)> anAnswer) {
        Later(0, [this, answer = std::move(anAnswer)] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr) {
                ADD_FAILURE() << "no modal dialog is open";
                return;
            }
            ++Answered;
            answer(*dialog);
        });
        Later(5000, [] {
            if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
        });
    }

    void Later(int aMilliseconds, std::function<void()> aCall) {
        auto timer = std::make_unique<QTimer>();
        timer->setSingleShot(true);
        QObject::connect(timer.get(), &QTimer::timeout, std::move(aCall));
        timer->start(aMilliseconds);
        FTimers.push_back(std::move(timer));
    }

    // Presses F2 on the form, whose key handler runs aHandler.
    void PressF2Running(const std::function<void()>& aHandler) {
        Form->OnKeyDown = [aHandler](TObject*, uint16_t& Key, TShiftState) {
            if (Key == vkF1 + 1) aHandler();
        };
        QTest::keyClick(FormWidget(), Qt::Key_F2);
    }

    TForm* Form = nullptr;
    int Answered = 0;
    std::vector<std::unique_ptr<QTimer>> FTimers;
};

TEST_F(QtDialogs, InputQueryFromAKeyHandlerTakesTheTypedTextOnEnterAndNothingOnEscape) {
    const struct {
        const char* Typed = "";
        Qt::Key Finish = Qt::Key_Return;
        bool Accepted = false;
        std::string Value;
    } cases[] = {
        {"Rex", Qt::Key_Return, true, "Rex"},
        {"", Qt::Key_Return, true, "worm"},
        {"R\xc3\xa9x", Qt::Key_Enter, true, "R\xc3\xa9x"},
        {"Rex", Qt::Key_Escape, false, "worm"},
    };
    for (const auto& c : cases) {
        AnswerNextDialog([&c](QWidget& aDialog) {
            auto* input = qobject_cast<QInputDialog*>(&aDialog);
            ASSERT_NE(input, nullptr);
            EXPECT_EQ(input->windowTitle(), QString("Store"));
            EXPECT_EQ(input->labelText(), QString("Name:"));
            auto* edit = input->findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->text(), QString("worm"));
            if (*c.Typed != '\0') {
                edit->selectAll();
                TypeInto(*edit, QString::fromUtf8(c.Typed));
            }
            QTest::keyClick(edit, c.Finish);
        });
        std::string value = "worm";
        bool accepted = !c.Accepted;
        PressF2Running([&] { accepted = InputQuery("Store", "Name:", value); });
        EXPECT_EQ(accepted, c.Accepted) << c.Typed << " then key " << c.Finish;
        EXPECT_EQ(value, c.Value) << c.Typed << " then key " << c.Finish;
    }
    EXPECT_EQ(Answered, 4);

    // The keys reach the form's handler as before.
    int heard = 0;
    PressF2Running([&heard] { ++heard; });
    EXPECT_EQ(heard, 1);
}

TEST_F(QtDialogs, ConfirmAnswersYesOrNo) {
    const struct {
        const char* How = "";
        std::function<void(QMessageBox&)> Answer;
        bool Expected = false;
    } cases[] = {
        {"Enter", [](QMessageBox& aBox) { QTest::keyClick(&aBox, Qt::Key_Return); }, true},
        {"Escape", [](QMessageBox& aBox) { QTest::keyClick(&aBox, Qt::Key_Escape); }, false},
        {"click No", [](QMessageBox& aBox) { QTest::mouseClick(aBox.button(QMessageBox::No), Qt::LeftButton); }, false},
        {"click Yes", [](QMessageBox& aBox) { QTest::mouseClick(aBox.button(QMessageBox::Yes), Qt::LeftButton); }, true},
    };
    for (const auto& c : cases) {
        AnswerNextDialog([&c](QWidget& aDialog) {
            auto* box = qobject_cast<QMessageBox*>(&aDialog);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), QString("Quit"));
            EXPECT_EQ(box->text(), QString("Save the genes?"));
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            c.Answer(*box);
        });
        bool answer = !c.Expected;
        PressF2Running([&answer] { answer = Confirm("Quit", "Save the genes?"); });
        EXPECT_EQ(answer, c.Expected) << c.How;
    }
    EXPECT_EQ(Answered, 4);
}

// A question whose Return answers No, for what cannot be taken back.
TEST_F(QtDialogs, ConfirmWithTheDefaultNoAnswersNoOnEnter) {
    AnswerNextDialog([](QWidget& aDialog) {
        auto* box = qobject_cast<QMessageBox*>(&aDialog);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        QTest::keyClick(box, Qt::Key_Return);
    });
    bool answer = true;
    PressF2Running([&answer] { answer = Confirm("Save", "Replace README.md?", TDefaultAnswer::No); });
    EXPECT_FALSE(answer);
    EXPECT_EQ(Answered, 1);
}

// Before changes would be lost: Return saves; Escape, closing the box and anything but a click
// on Discard keep them (Cancel).
TEST_F(QtDialogs, AskSaveChangesSavesOnEnterAndCancelsOnEscapeOrClose) {
    const struct {
        const char* How = "";
        std::function<void(QMessageBox&)> Answer;
        TSaveChoice Expected = TSaveChoice::Cancel;
    } cases[] = {
        {"Enter", [](QMessageBox& aBox) { QTest::keyClick(&aBox, Qt::Key_Return); }, TSaveChoice::Save},
        {"Escape", [](QMessageBox& aBox) { QTest::keyClick(&aBox, Qt::Key_Escape); }, TSaveChoice::Cancel},
        {"the close button", [](QMessageBox& aBox) { aBox.close(); }, TSaveChoice::Cancel},
        {"click Discard", [](QMessageBox& aBox) { QTest::mouseClick(aBox.button(QMessageBox::Discard), Qt::LeftButton); },
         TSaveChoice::Discard},
        {"click Cancel", [](QMessageBox& aBox) { QTest::mouseClick(aBox.button(QMessageBox::Cancel), Qt::LeftButton); },
         TSaveChoice::Cancel},
        {"click Save", [](QMessageBox& aBox) { QTest::mouseClick(aBox.button(QMessageBox::Save), Qt::LeftButton); },
         TSaveChoice::Save},
    };
    for (const auto& c : cases) {
        AnswerNextDialog([&c](QWidget& aDialog) {
            auto* box = qobject_cast<QMessageBox*>(&aDialog);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), QString("Breeder"));
            EXPECT_EQ(box->text(), QString("Save the changes?"));
            c.Answer(*box);
        });
        TSaveChoice answer = c.Expected == TSaveChoice::Save ? TSaveChoice::Cancel : TSaveChoice::Save;
        PressF2Running([&answer] { answer = AskSaveChanges("Breeder", "Save the changes?"); });
        EXPECT_EQ(static_cast<int>(answer), static_cast<int>(c.Expected)) << c.How;
    }
    EXPECT_EQ(Answered, 6);
}

// A long operation's progress: nothing shows for a moment, then a modal progress dialog with the
// operation's text and how far it came; Escape cancels it (from then on every step says so), and
// it goes with its handle. A dialog closed by its close button cancels as well.
TEST_F(QtDialogs, AProgressWindowShowsAfterAMomentAndCancels) {
    const std::function<void(QProgressDialog&)> cancels[] = {
        [](QProgressDialog& aDialog) { QTest::keyClick(&aDialog, Qt::Key_Escape); },
        [](QProgressDialog& aDialog) { aDialog.close(); },
    };
    for (const auto& cancel : cancels) {
        std::unique_ptr<TProgressHandle> progress = BeginProgress("Breeder", "Reading the genes of genes.txt ...");
        EXPECT_TRUE(progress->Step(0, 200));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "nothing shows at once";
        QTest::qWait(TQtProgressWindow::ShowAfterMs + 50);
        EXPECT_TRUE(progress->Step(50, 200));
        auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QString("Breeder"));
        EXPECT_EQ(dialog->labelText(), QString("Reading the genes of genes.txt ..."));
        EXPECT_EQ(dialog->value() * 4, dialog->maximum());
        cancel(*dialog);
        QTest::qWait(TQtProgressWindow::PumpEveryMs + 10);
        EXPECT_FALSE(progress->Step(60, 200));
        EXPECT_FALSE(progress->Step(200, 200));
        progress.reset();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// The file dialog: it starts at the suggestion, in the folder of the last file chosen once
// there is one (at first in the home folder, not the current one); a name typed without a suffix gets the chosen filter's; Escape cancels; an
// existing file to save to is chosen only once its replacement is confirmed.
TEST_F(QtDialogs, FileQuestionsUseTheFileDialogAndRememberTheFolder) {
    const TempFolder folder;
    TempFolder::WriteBytes(folder.File("taken.png"), "a picture");
    std::filesystem::create_directory(folder.File("home"));
    const TEnvironmentValue home("HOME", folder.File("home").c_str());
    const TFileQuestion question{"Export", "worm.png", {{"PNG pictures", {"*.png"}}, {"SVG pictures", {"*.svg"}}}};
    // Puts aName into the dialog's name field and presses Enter.
    const auto typeAndEnter = [](QFileDialog& aDialog, const QString& aName) {
        auto* edit = aDialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        edit->setText(aName);
        QTest::keyClick(edit, Qt::Key_Return);
    };
    const auto fileDialog = [](QWidget& aDialog) {
        auto* dialog = qobject_cast<QFileDialog*>(&aDialog);
        EXPECT_NE(dialog, nullptr);
        return dialog;
    };

    // The first question starts in the home folder; the SVG filter's suffix is added.
    AnswerNextDialog([&](QWidget& aDialog) {
        QFileDialog* dialog = fileDialog(aDialog);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QString("Export"));
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->directory().absolutePath(), QString::fromStdString(folder.File("home")));
        EXPECT_EQ(dialog->nameFilters(),
                  (QStringList{"PNG pictures (*.png)", "SVG pictures (*.svg)", "All files (*)"}));
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        QTest::keyClick(types, Qt::Key_Down);
        EXPECT_EQ(dialog->selectedNameFilter(), QString("SVG pictures (*.svg)"));
        typeAndEnter(*dialog, QString::fromStdString(folder.File("first")));
    });
    std::optional<TFileChoice> choice;
    PressF2Running([&] { choice = AskFileToSave(question); });
    EXPECT_EQ(choice, (TFileChoice{folder.File("first.svg"), 1}));

    // The next starts in that folder; an existing file is chosen after No, then Yes, to replacing.
    int replaceQuestions = 0;
    AnswerNextDialog([&](QWidget& aDialog) {
        QFileDialog* dialog = fileDialog(aDialog);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->directory().absolutePath(), QString::fromStdString(folder.Path().string()));
        for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
            Later(0, [&replaceQuestions, answer] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr) << "no question before replacing";
                ++replaceQuestions;
                EXPECT_TRUE(box->text().contains("taken.png")) << box->text().toStdString();
                box->button(answer)->click();
            });
            typeAndEnter(*dialog, "taken");
        }
    });
    PressF2Running([&] { choice = AskFileToSave(question); });
    EXPECT_EQ(replaceQuestions, 2);
    EXPECT_EQ(choice, (TFileChoice{folder.File("taken.png"), 0}));

    // Opening: an existing file; Escape cancels.
    AnswerNextDialog([&](QWidget& aDialog) {
        QFileDialog* dialog = fileDialog(aDialog);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    choice = TFileChoice{};
    PressF2Running([&] { choice = AskFileToOpen({"Open", "genes.txt", {{"Gene files", {"*.txt"}}}}); });
    EXPECT_EQ(choice, std::nullopt);
    EXPECT_EQ(Answered, 3);
}

// A question asked from a drop handler: while it is open the drag cursor is gone (it would
// cover the dialog), and the drag ends normally once it is answered.
TEST_F(QtDialogs, AQuestionDuringADropGetsTheMouseAndTheDragEndsAfterIt) {
    auto* source = Create<TSpot>(Form);
    source->SetParent(Form);
    source->SetBounds(10, 10, 40, 40);
    source->SetDragMode(TDragMode::dmAutomatic);
    auto* target = Create<TSpot>(Form);
    target->SetParent(Form);
    target->SetBounds(100, 10, 40, 40);
    target->OnDragOver = [](TObject*, TObject*, int, int, TDragState, bool& Accept) { Accept = true; };
    bool confirmed = false;
    bool cursorDuringQuestion = true;
    target->OnDragDrop = [&](TObject*, TObject*, int, int) { confirmed = Confirm("Drop", "Breed?"); };
    TObject* endedOn = nullptr;
    source->OnEndDrag = [&endedOn](TObject*, TObject* Target, int, int) { endedOn = Target; };

    AnswerNextDialog([&cursorDuringQuestion](QWidget& aDialog) {
        cursorDuringQuestion = QGuiApplication::overrideCursor() != nullptr;
        auto* box = qobject_cast<QMessageBox*>(&aDialog);
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    });
    QWidget* widget = FormWidget();
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(widget, QPoint(40, 20));
    QTest::mouseMove(widget, QPoint(120, 20));
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr) << "the drag shows its cursor";
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(120, 20));

    EXPECT_EQ(Answered, 1);
    EXPECT_FALSE(cursorDuringQuestion);
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(endedOn, target);
    EXPECT_FALSE(Host.DragManager().Dragging());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A question for several values: a combo box per choice and a spin box per number, in order,
// showing the values given; Return takes what they show, Escape leaves the fields untouched.
TEST_F(QtDialogs, AskValuesShowsAChoiceOrANumberPerFieldAndReturnTakesThem) {
    const std::vector<TValueField> fields{{"Size", {}, 40, 5000, 2000, "px"}, {"Background", {"As on screen", "White", "Transparent"}, 0, 0, 1, ""}};
    for (const bool accept : {true, false}) {
        AnswerNextDialog([accept](QWidget& aDialog) {
            EXPECT_EQ(aDialog.windowTitle(), QString("Picture"));
            const auto spins = aDialog.findChildren<QSpinBox*>();
            const auto combos = aDialog.findChildren<QComboBox*>();
            ASSERT_EQ(spins.size(), 1);
            ASSERT_EQ(combos.size(), 1);
            EXPECT_EQ(spins[0]->value(), 2000);
            EXPECT_EQ(spins[0]->maximum(), 5000);
            EXPECT_EQ(spins[0]->suffix(), QString(" px"));
            EXPECT_EQ(combos[0]->count(), 3);
            EXPECT_EQ(combos[0]->currentIndex(), 1);
            spins[0]->setValue(600);
            combos[0]->setCurrentIndex(2);
            QTest::keyClick(&aDialog, accept ? Qt::Key_Return : Qt::Key_Escape);
        });
        std::vector<TValueField> answered = fields;
        bool accepted = !accept;
        PressF2Running([&] { accepted = AskValues("Picture", answered); });
        EXPECT_EQ(accepted, accept);
        EXPECT_EQ(answered[0].Value, accept ? 600 : 2000);
        EXPECT_EQ(answered[1].Value, accept ? 2 : 1);
    }
    EXPECT_EQ(Answered, 2);
}

// The question is wide enough for its whole title beside a title bar's icon and buttons, also
// when the title is wider than the fields.
TEST_F(QtDialogs, AskValuesKeepsItsTitleWhole) {
    const std::string title = "Picture of the parent, a worm of the grid drawn larger";
    AnswerNextDialog([&title](QWidget& aDialog) {
        const int advance = aDialog.fontMetrics().horizontalAdvance(QString::fromStdString(title));
        EXPECT_GT(aDialog.minimumWidth(), advance);
        EXPECT_GE(aDialog.width(), aDialog.minimumWidth());
        QTest::keyClick(&aDialog, Qt::Key_Escape);
    });
    std::vector<TValueField> fields{{"Size", {}, 40, 5000, 2000, "px"}};
    PressF2Running([&] { AskValues(title, fields); });
    EXPECT_EQ(Answered, 1);
}

TEST_F(QtDialogs, SavePictureWritesAPngOfWhatTheCanvasDrewOverWhite) {
    const TempFolder folder;
    const std::string path = folder.File("grid.png");
    TempFolder::WriteBytes(path, "an older file");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    SavePicture(path, {40, 30}, [](TCanvas& aCanvas) {
        aCanvas.Brush().Color = clRed;
        aCanvas.FillRect({0, 0, 10, 10});
        aCanvas.Brush().Color = clYellow;
        aCanvas.Pen().Color = clBlue;
        aCanvas.Rectangle(20, 5, 30, 15);
    });
    EXPECT_EQ(folder.Listing(), "grid.png|") << "nothing is left beside it";
    EXPECT_EQ(std::filesystem::status(path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << "the file it replaced was private";

    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(path), "PNG"));
    EXPECT_EQ(image.size(), QSize(40, 30));
    const struct {
        int X = 0, Y = 0;
        QColor Expected;
        const char* What = nullptr;
    } pixels[] = {
        {0, 0, Qt::red, "the fill's first pixel"},
        {9, 9, Qt::red, "the fill's last pixel"},
        {10, 9, Qt::white, "the background beside the fill"},
        {20, 5, Qt::blue, "the rectangle's outline"},
        {29, 14, Qt::blue, "the outline's last pixel"},
        {25, 10, Qt::yellow, "the rectangle's fill"},
        {39, 29, Qt::white, "the last pixel"},
    };
    for (const auto& p : pixels) EXPECT_EQ(image.pixelColor(p.X, p.Y), p.Expected) << p.What << " at " << p.X << ',' << p.Y;
}

// A picture that cannot be written raises EInOutError and leaves the folder as it was.
TEST_F(QtDialogs, SavePictureFailuresRaiseAndLeaveNothingBehind) {
    const TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "taken.png");
    TempFolder::WriteBytes(folder.File("kept.png"), "read-only");
    std::filesystem::permissions(folder.File("kept.png"), std::filesystem::perms::owner_read);
    const struct {
        std::string Path;
        TSize Size;
        int Error = 0;
    } cases[] = {
        {folder.File("missing/grid.png"), {10, 10}, ENOENT},
        {folder.File("taken.png"), {10, 10}, EISDIR},
        {folder.File("kept.png"), {10, 10}, EACCES},
        {"", {10, 10}, ENOENT},
        {folder.File("empty.png"), {0, 10}, EINVAL},
    };
    for (const TPictureFormat format : {TPictureFormat::Png, TPictureFormat::Svg})
        for (const auto& c : cases) {
            const auto svg = format == TPictureFormat::Svg ? " (SVG)" : "";
            try {
                SavePicture(c.Path, c.Size, {format, clWhite, {}}, [](TCanvas& aCanvas) { aCanvas.FillRect({0, 0, 5, 5}); });
                ADD_FAILURE() << "no error for " << c.Path << svg;
            } catch (const EInOutError& e) {
                EXPECT_EQ(e.ErrorCode(), c.Error) << c.Path << svg << ": " << e.what();
            }
            EXPECT_EQ(folder.Listing(), "kept.png|taken.png|") << c.Path << svg;
        }
    EXPECT_EQ(TempFolder::ReadBytes(folder.File("kept.png")), "read-only");
    EXPECT_THROW(SavePicture(folder.File("grid.png"), {10, 10}, [](TCanvas&) { throw Exception("paint failed"); }), Exception);
    EXPECT_EQ(folder.Listing(), "kept.png|taken.png|");
}

}  // namespace
