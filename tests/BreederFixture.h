#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Breeder/ui/FormBreeder.h"
#include "TempFolder.h"
#include "tests/GeneBytes.h"
#include "Ui/Application.h"
#include "Ui/DragManager.h"
#include "Ui/HeadlessHost.h"
#include "Ui/Keys.h"
#include "Ui/forms/PropertyTable.h"
#include "Worms/WormsUnit.h"

// What the breeding program's tests share: key and gene helpers, and the program's form on a
// headless screen.

inline const TShiftState NoShift;
inline const TShiftState Shift{TShift::ssShift};
inline const TShiftState Ctrl{TShift::ssCtrl};
inline const TShiftState CtrlShift{TShift::ssCtrl, TShift::ssShift};
inline const TShiftState Alt{TShift::ssAlt};

inline std::vector<Bytes> Genes(const TWormPanel& aPanel) {
    std::vector<Bytes> genes;
    for (int32_t i = 0; i < aPanel.WormCount(); ++i) genes.push_back(GeneBytes(aPanel.Worm(i)->Gene()));
    return genes;
}

// Which worms differ between two sets of genes: "x" for a changed worm, "-" for a kept one.
inline std::string Changed(const std::vector<Bytes>& aBefore, const std::vector<Bytes>& anAfter) {
    std::string pattern;
    for (size_t i = 0; i < anAfter.size(); ++i) pattern += i < aBefore.size() && aBefore[i] == anAfter[i] ? '-' : 'x';
    return pattern;
}

inline bool Contains(const std::string& aText, const std::string& aPart) { return aText.find(aPart) != std::string::npos; }

// The headless host, also noting the main form's title whenever a message opens, and the text
// each question for a text offers.
class TTitleNotingHost : public THeadlessHost {
public:
    using THeadlessHost::THeadlessHost;

    bool InputQuery(const std::string& aCaption, const std::string& aPrompt, std::string& aValue) override {
        OfferedAnswers.push_back(aValue);
        return THeadlessHost::InputQuery(aCaption, aPrompt, aValue);
    }
    std::vector<std::string> OfferedAnswers;

    void ShowMessage(const std::string& aTitle, const std::string& aText) override {
        const TForm* form = Application != nullptr ? Application->MainForm() : nullptr;
        TitlesAtMessages.push_back(form != nullptr ? form->Caption() : std::string());
        const auto* breeder = dynamic_cast<const TFormBreeder*>(form);
        ListHeadingsAtMessages.push_back(breeder != nullptr ? breeder->ListLabel->Caption() : std::string());
        THeadlessHost::ShowMessage(aTitle, aText);
    }

    std::vector<std::string> TitlesAtMessages;
    std::vector<std::string> ListHeadingsAtMessages;
};

// The breeding program's form on a headless 1920 x 1080 screen, its gene file in a temporary
// folder (not there yet), and a drag manager for the mouse.
class Breeder : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        InitializeWormsUnit();
        if (FindPropertyTable("TFormBreeder") == nullptr) RegisterFormBreeder();
    }

public:
    Breeder() { MakeForm(); }
    ~Breeder() override {
        FApplication.reset();
        SetHost(FPreviousHost);
    }
    Breeder(const Breeder&) = delete;
    Breeder& operator=(const Breeder&) = delete;

protected:

    // A fresh application and form reading aFileName (default: genes.txt in the folder).
    void MakeForm(const std::string& aFileName = "") {
        FApplication.reset();
        FApplication = std::make_unique<TApplication>();
        FApplication->CreateForm(Form);
        Panel = Form->WormPanel;
        Box = Form->GeneBox;
        Form->OpenGeneFile(aFileName.empty() ? GeneFile : aFileName);
        Form->Show();
    }

    TTitleNotingHost& Host() { return FHost; }

    // Presses a key on the form; the key as the form left it for the focused control.
    uint16_t Press(uint16_t aKey, TShiftState aShift = {}) {
        Form->KeyDown(aKey, aShift);
        return aKey;
    }

    // Types aText (letters and digits) as a keyboard does, key by key through the form to the
    // focused control: the key (with Shift for a capital) and then, unless a handler took it,
    // its character.
    void Type(const std::string& aText) {
        for (const char c : aText) {
            const bool capital = c >= 'A' && c <= 'Z';
            uint16_t key = c >= 'a' && c <= 'z' ? static_cast<uint16_t>(c - 'a' + 'A') : static_cast<uint16_t>(c);
            Form->KeyDown(key, capital ? Shift : NoShift);
            if (key == 0) continue;
            char typed = c;
            Form->KeyPress(typed);
            if (typed != 0 && Form->ActiveControl() != nullptr) Form->ActiveControl()->KeyPress(typed);
        }
    }

    // Stores the audible worm (worm 0 when none is) under aName with B.
    void Store(const std::string& aName) {
        if (Panel->Worm(Panel->Audible()) == nullptr) Panel->SetAudible(0);
        Host().QueueInputAnswer(aName);
        Press('B');
    }

    // Stores worm i under aNames[i], one after the other, and saves the list.
    void StoreEachAndSave(const std::vector<std::string>& aNames) {
        for (size_t i = 0; i < aNames.size(); ++i) {
            Panel->SetAudible(static_cast<int32_t>(i));
            Store(aNames[i]);
        }
        Press('S', Ctrl);
    }
    // The genes of the list, in its order.
    std::vector<Bytes> GenesInList() const {
        std::vector<Bytes> genes;
        for (int i = 0; i < Box->Count(); ++i) genes.push_back(GeneBytes(Box->GeneAt(i)));
        return genes;
    }

    static TPoint MiddleOf(const TControl& aControl) {
        return aControl.ClientToScreen({aControl.Width() / 2, aControl.Height() / 2});
    }

    // A left press at aFrom, a move past the drag threshold, on to aTo and a release there.
    void Drag(TPoint aFrom, TPoint aTo) {
        Mouse.MouseDown(TMouseButton::mbLeft, {}, aFrom);
        Mouse.MouseMove({}, {aFrom.X + TDragManager::DefaultThreshold + 2, aFrom.Y});
        Mouse.MouseMove({}, aTo);
        Mouse.MouseUp(TMouseButton::mbLeft, {}, aTo);
    }

    // The whole status line (the label may show it cut, with the whole line as its tooltip).
    std::string Status() const { return Form->StatusText(); }
    // The names in the list, in order, joined by spaces.
    std::string Names() const {
        std::string names;
        for (int i = 0; i < Box->Count(); ++i) names += (i > 0 ? " " : "") + Box->Items().Strings(i);
        return names;
    }

    TTitleNotingHost FHost{{1920, 1080}};
    THost* FPreviousHost = SetHost(&FHost);
    TempFolder Folder;
    const std::string GeneFile = Folder.File("genes.txt");
    std::unique_ptr<TApplication> FApplication;
    TFormBreeder* Form = nullptr;
    TWormPanel* Panel = nullptr;
    TGeneBox* Box = nullptr;
    TDragManager Mouse{[this](TPoint aPoint) { return Form->ControlAtScreenPos(aPoint); }};
};
