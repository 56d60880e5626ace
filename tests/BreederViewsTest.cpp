#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BreederFixture.h"
#include "Breeder/io/SessionFile.h"
#include "Breeder/ui/WormStillView.h"
#include "FrmTestje/FormMain.h"
#include "Rtl/Random.h"
#include "Ui/HeadlessWindow.h"
#include "Ui/RecordingCanvas.h"

namespace {

// Everything of the breeder that a look at a worm must leave as it was.
struct TBreederState {
    std::string Session;
    std::vector<std::pair<std::string, Bytes>> List;
    int Picked = -1;
    size_t Undo = 0;
    size_t Redo = 0;
    uint64_t ListState = 0;
    bool Modified = false;
    std::string Caption;
    bool Visible = false;
    TRandomState Random;
    bool operator==(const TBreederState&) const = default;
};

TBreederState StateOf(const TFormBreeder& aForm) {
    TBreederState state;
    state.Session = SessionFile::Format(aForm.Session());
    for (int i = 0; i < aForm.GeneBox->Count(); ++i)
        state.List.emplace_back(aForm.GeneBox->Items().Strings(i), GeneBytes(aForm.GeneBox->GeneAt(i)));
    state.Picked = aForm.GeneBox->ItemIndex();
    state.Undo = aForm.History().UndoCount();
    state.Redo = aForm.History().RedoCount();
    state.ListState = aForm.History().ListState();
    state.Modified = aForm.Modified();
    state.Caption = aForm.Caption();
    state.Visible = aForm.Visible();
    state.Random = GetRandomState();
    return state;
}

// A left click (press and release) in the middle of aControl, through a drag manager that finds
// the controls of aForm.
void ClickOn(TForm& aForm, const TControl& aControl) {
    TDragManager mouse([&aForm](TPoint aPoint) { return aForm.ControlAtScreenPos(aPoint); });
    const TPoint middle = aControl.ClientToScreen({aControl.Width() / 2, aControl.Height() / 2});
    mouse.MouseDown(TMouseButton::mbLeft, {}, middle);
    mouse.MouseUp(TMouseButton::mbLeft, {}, middle);
}

}  // namespace

// Each way of showing a worm over the whole screen, and each way back: the view shows the
// worm's gene (the still one smooth, the wriggling one mutating on the viewer's timer), and once
// it is gone the breeder is as it was, byte for byte, the random generator included, and goes on.
TEST_F(Breeder, AWormViewShowsTheWormAndGoingBackChangesNothing) {
    enum class TOpen { KeyV, KeyShiftV, DoubleClick };
    enum class TBack { Escape, ShiftAlone, LetterKey, Click, CloseButton };
    struct TViewCase {
        const char* Name = "";
        TOpen Open = TOpen::KeyV;
        TBack Back = TBack::Escape;
        bool Wriggling = false;
        int32_t Worm = 3;
    };
    const TViewCase cases[] = {
        {"V, then Escape", TOpen::KeyV, TBack::Escape},
        {"V, then Shift alone", TOpen::KeyV, TBack::ShiftAlone},
        {"V, then a click", TOpen::KeyV, TBack::Click},
        {"V, then the window closed", TOpen::KeyV, TBack::CloseButton},
        {"double click on worm 7, then a click", TOpen::DoubleClick, TBack::Click, false, 7},
        {"double click on worm 7, then a key", TOpen::DoubleClick, TBack::LetterKey, false, 7},
        {"Shift+V, then a key", TOpen::KeyShiftV, TBack::LetterKey, true},
        {"Shift+V, then Shift alone", TOpen::KeyShiftV, TBack::ShiftAlone, true},
        {"Shift+V, then the window closed", TOpen::KeyShiftV, TBack::CloseButton, true},
    };
    for (const TViewCase& c : cases) {
        SCOPED_TRACE(c.Name);
        MakeForm();
        // A breeder with something in every part of its state: a generation, a lock, marks, an
        // unsaved stored gene picked in the list, and steps to undo and to redo.
        Panel->SetAudible(3);
        Panel->SetFrozen(5);
        Press(vkReturn);
        Press('L');
        Store("kept");
        Press('M');
        Press('Z', Ctrl);
        Mouse.MouseDown(TMouseButton::mbLeft, {}, MiddleOf(*Panel->Worm(c.Worm)));
        Mouse.MouseUp(TMouseButton::mbLeft, {}, MiddleOf(*Panel->Worm(c.Worm)));
        ASSERT_EQ(c.Worm, Panel->Audible());
        const Bytes gene = GeneBytes(Panel->Worm(c.Worm)->Gene());
        const TBreederState before = StateOf(*Form);

        switch (c.Open) {
            case TOpen::KeyV: Press('V'); break;
            case TOpen::KeyShiftV: Press('V', Shift); break;
            case TOpen::DoubleClick: {
                // The double click's own second press and release go to the grid, not to the view.
                const TPoint middle = MiddleOf(*Panel->Worm(c.Worm));
                Mouse.MouseDown(TMouseButton::mbLeft, {}, middle);
                Mouse.MouseUp(TMouseButton::mbLeft, {}, middle);
                Mouse.DoubleClick(TMouseButton::mbLeft, {TShift::ssDouble}, middle);
                Mouse.MouseDown(TMouseButton::mbLeft, {TShift::ssDouble}, middle);
                Mouse.MouseUp(TMouseButton::mbLeft, {}, middle);
                break;
            }
        }
        TForm* view = Form->ShownView();
        ASSERT_NE(nullptr, view);
        EXPECT_TRUE(view->Visible());
        EXPECT_EQ(TWindowState::wsMaximized, view->WindowState());
        EXPECT_EQ(TFormBorderStyle::bsNone, view->BorderStyle());
        if (c.Wriggling) {
            auto* viewer = dynamic_cast<TFormMain*>(view);
            ASSERT_NE(nullptr, viewer) << "the viewer's own form";
            EXPECT_EQ(gene, GeneBytes(viewer->Worm1->Gene())) << "it starts from the worm's gene";
            EXPECT_EQ("Worm " + std::to_string(c.Worm + 1) + " wriggling", viewer->Caption()) << "the breeder's title, not the form's name";
            Host().AdvanceTime(100);
            EXPECT_NE(gene, GeneBytes(viewer->Worm1->Gene())) << "it wriggles on its timer";
        } else {
            auto* still = dynamic_cast<TWormStillView*>(view);
            ASSERT_NE(nullptr, still);
            EXPECT_EQ(gene, GeneBytes(still->Worm->Gene()));
            // Counted from 1, as the status line counts.
            EXPECT_TRUE(Contains(still->TitleLabel->Caption(), "Worm " + std::to_string(c.Worm + 1) + " ")) << still->TitleLabel->Caption();
            const TRect bounds = still->Worm->BoundsRect();
            EXPECT_EQ(bounds.Width(), bounds.Height()) << "square, as in the grid";
            EXPECT_GT(bounds.Width(), 3 * Panel->WormWidth()) << "large";
            TRecordingCanvas canvas;
            still->PaintTo(canvas);
            ASSERT_FALSE(canvas.Calls().empty());
            for (const TCanvasCall& call : canvas.Calls()) EXPECT_TRUE(call.Options.Antialiased) << call;
        }
        EXPECT_EQ(gene, GeneBytes(Panel->Worm(c.Worm)->Gene())) << "the grid's worm is not touched";

        auto& window = dynamic_cast<THeadlessWindow&>(*Form->Handle());
        window.ClearEvents();
        switch (c.Back) {
            case TBack::Escape: {
                uint16_t key = vkEscape;
                view->KeyDown(key, {});
                break;
            }
            case TBack::ShiftAlone: {
                uint16_t key = vkShift;
                view->KeyDown(key, Shift);
                break;
            }
            case TBack::LetterKey: {
                uint16_t key = 'Q';
                view->KeyDown(key, Ctrl);
                break;
            }
            case TBack::Click: ClickOn(*view, *view); break;
            case TBack::CloseButton: view->Close(); break;
        }
        EXPECT_EQ(nullptr, Form->ShownView());
        EXPECT_FALSE(view->Visible());
        EXPECT_FALSE(Application->Terminated()) << "the breeder goes on";
        EXPECT_NE(window.Events().end(), std::find(window.Events().begin(), window.Events().end(), "Activate"))
            << "the breeder's window takes the keys back";
        EXPECT_TRUE(before == StateOf(*Form));
        EXPECT_EQ(before.Session, StateOf(*Form).Session);
        if (c.Wriggling) {
            const Bytes left = GeneBytes(dynamic_cast<TFormMain*>(view)->Worm1->Gene());
            Host().AdvanceTime(100);
            EXPECT_EQ(left, GeneBytes(dynamic_cast<TFormMain*>(view)->Worm1->Gene())) << "its timer stopped";
        }
    }
}

// V and Shift+V need a parent: without one the status line says how to mark it, and nothing is
// shown or changed. Ctrl+V and Alt+V are no view keys.
TEST_F(Breeder, ViewKeysWithoutAParentSaySoAndOtherVKeysShowNothing) {
    struct TKeyCase {
        const char* Name = "";
        TShiftState Shift;
        bool Parent = false;
        const char* Status = "";
    };
    const TKeyCase cases[] = {
        {"V", NoShift, false, "V: mark a parent first"},
        {"Shift+V", Shift, false, "Shift+V: mark a parent first"},
        {"Ctrl+V", Ctrl, true, ""},
        {"Alt+V", Alt, true, ""},
    };
    for (const TKeyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        MakeForm();
        if (c.Parent) Panel->SetAudible(2);
        const TBreederState before = StateOf(*Form);
        Press('V', c.Shift);
        EXPECT_EQ(nullptr, Form->ShownView());
        EXPECT_TRUE(before == StateOf(*Form));
        EXPECT_TRUE(Contains(Status(), c.Status)) << Status();
    }
}

// A release that the view did not see pressed (the end of the click that opened it) leaves it
// open; a second view replaces the first, which is gone with the breeder's state as before.
TEST_F(Breeder, AViewClosesOnlyOnItsOwnClickAndANewViewReplacesTheOld) {
    Panel->SetAudible(1);
    const TBreederState before = StateOf(*Form);
    Press('V');
    TForm* first = Form->ShownView();
    ASSERT_NE(nullptr, first);
    TDragManager viewMouse([first](TPoint aPoint) { return first->ControlAtScreenPos(aPoint); });
    viewMouse.MouseUp(TMouseButton::mbLeft, {}, first->ClientToScreen({10, 10}));
    EXPECT_EQ(first, Form->ShownView());

    Form->RunCommand(TBreederCommand::ViewWriggling);
    TForm* second = Form->ShownView();
    ASSERT_NE(nullptr, second);
    EXPECT_NE(nullptr, dynamic_cast<TFormMain*>(second));
    uint16_t key = 'X';
    second->KeyDown(key, {});
    EXPECT_EQ(nullptr, Form->ShownView());
    EXPECT_TRUE(before == StateOf(*Form));
}

// The gene picked in the album is shown larger under it, smooth, and follows every way of
// picking; nothing picked, or a pick the filter hides, shows nothing. It is painted again only when the picked gene changes.
TEST_F(Breeder, ThePickedGeneIsShownLargerAndFollowsThePick) {
    Box->AddGeneItem("first", GeneOf({1, 2, 3, 4}));
    Box->AddGeneItem("second", GeneOf({200, 100, 50}));
    struct TStep {
        const char* Name = "";
        std::function<void()> Do;
        const char* Shown = "";  // the picked gene's name; empty for none
    };
    const TStep steps[] = {
        {"Page Down picks the first", [this] { Press(vkNext); }, "first"},
        {"Page Down the second", [this] { Press(vkNext); }, "second"},
        {"the user picks the first in the list", [this] { Box->SelectByUser(0); }, "first"},
        {"Delete takes it out: the second is picked", [this] { Press(vkDelete); }, "second"},
        {"Ctrl+Z brings it back", [this] { Press('Z', Ctrl); }, nullptr},
        {"Page Up picks the first", [this] { Press(vkPrior); }, "first"},
        {"a filter that hides the pick", [this] { Form->FilterEdit->SetText("sec"); }, ""},
        {"the filter cleared", [this] { Form->FilterEdit->SetText(""); }, "first"},
        {"Delete", [this] { Press(vkDelete); }, "second"},
        {"Delete the last", [this] { Press(vkDelete); }, ""},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Do();
        // The picked gene as the steps on it see it: none while the filter hides it.
        const int picked = Box->ItemIndex() >= 0 && Box->RowOfItem(Box->ItemIndex()) >= 0 ? Box->ItemIndex() : -1;
        const std::string name = step.Shown != nullptr ? step.Shown : picked >= 0 ? Box->Items().Strings(picked) : "";
        if (step.Shown != nullptr) {
            EXPECT_EQ(name, picked >= 0 ? Box->Items().Strings(picked) : "") << "the pick the step makes";
        }
        if (name.empty()) {
            EXPECT_EQ(nullptr, Form->GenePreview->Gene());
            EXPECT_TRUE(Contains(Form->PreviewLabel->Caption(), "none")) << Form->PreviewLabel->Caption();
        } else {
            ASSERT_NE(nullptr, Form->GenePreview->Gene());
            EXPECT_EQ(GeneBytes(Box->GeneAt(picked)), GeneBytes(Form->GenePreview->Gene()));
            EXPECT_TRUE(Contains(Form->PreviewLabel->Caption(), name)) << Form->PreviewLabel->Caption();
        }
    }

    Store("again");
    ASSERT_NE(nullptr, Form->GenePreview->Gene());
    const int paints = Form->GenePreview->RepaintRequests();
    Press('M');
    Press(vkRight);
    EXPECT_EQ(paints, Form->GenePreview->RepaintRequests()) << "steps that keep the pick do not paint it again";
}

// The preview draws the picked gene's worm as the largest centred square, smooth; without a
// gene it only fills its place.
TEST_F(Breeder, ThePreviewPaintsThePickedWormSmoothInASquare) {
    TGenePreview& preview = *Form->GenePreview;
    ASSERT_GT(preview.Width(), preview.Height());
    const TRect picture = preview.PictureRect();
    EXPECT_EQ(preview.Height(), picture.Width());
    EXPECT_EQ(picture.Width(), picture.Height());
    EXPECT_EQ((preview.Width() - picture.Width()) / 2, picture.Left);

    for (const bool picked : {false, true}) {
        SCOPED_TRACE(picked ? "a gene of 5 bytes" : "no gene");
        const std::unique_ptr<TGene> gene = GeneOf({0, 64, 128, 192, 32});
        preview.ShowGene(picked ? gene.get() : nullptr);
        TRecordingCanvas canvas;
        preview.PaintTo(canvas);
        int lines = 0;
        for (const TCanvasCall& call : canvas.Calls()) {
            EXPECT_TRUE(call.Options.Antialiased) << call;
            if (call.Op == TCanvasOp::LineTo) {
                ++lines;
                EXPECT_EQ(picture.Left, call.Origin.X) << call;
            }
        }
        EXPECT_EQ(picked ? 5 : 0, lines);
    }
}
