#include "Breeder/ui/LineageTreeWindow.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "Breeder/ui/BreederText.h"
#include "Breeder/model/Lineage.h"
#include "Breeder/ui/LineageTreePaint.h"
#include "Ui/Canvas.h"
#include "Ui/Dialogs.h"
#include "Ui/FileQuestion.h"
#include "Ui/Keys.h"
#include "Ui/PictureOptions.h"

namespace {

// An arrow's step.
constexpr int ScrollStep = 40;
// How far a press moves before it drags the tree rather than clicks.
constexpr int PanThreshold = 5;

const std::vector<TFileFilter> TreeFilters{{"SVG pictures", {"*.svg"}}};

}  // namespace

TLineageTreeView::TLineageTreeView(TComponent* anOwner) : TCustomPanel(anOwner) {
    SetBevelOuter(TBevelCut::bvNone);
    SetCaption("");
    SetColor(clWhite);
    SetCanvasOptions(TCanvasOptions{true, 1.0});
}

void TLineageTreeView::ShowLineage(const TLineage* aLineage, const TWormLook& aLook) {
    FLineage = aLineage;
    FLook = aLook;
    FLayout = FLineage != nullptr ? TLineageTreeLayout::Of(*FLineage) : TLineageTreeLayout();
    SetScroll(FScroll);
    if (FLineage != nullptr && FLineage->Current() >= 0) ScrollTo(FLineage->Current());
    Invalidate();
}

void TLineageTreeView::SetScroll(TPoint aPoint) {
    const TSize size = FLayout.Size();
    const TRect client = ClientRect();
    const TPoint scroll{std::clamp(aPoint.X, 0, std::max(0, size.Width - client.Width())),
                        std::clamp(aPoint.Y, 0, std::max(0, size.Height - client.Height()))};
    if (scroll == FScroll) return;
    FScroll = scroll;
    Invalidate();
}

void TLineageTreeView::ScrollTo(int32_t aGeneration) {
    if (aGeneration < 0 || aGeneration >= FLayout.Count()) return;
    const TRect client = ClientRect();
    const TRect wanted = FLayout.PictureRect(aGeneration).Inflate(TLineageTreeLayout::Margin, TLineageTreeLayout::Margin);
    TPoint scroll = FScroll;
    if (wanted.Right > scroll.X + client.Width()) scroll.X = wanted.Right - client.Width();
    if (wanted.Left < scroll.X) scroll.X = wanted.Left;
    if (wanted.Bottom > scroll.Y + client.Height()) scroll.Y = wanted.Bottom - client.Height();
    if (wanted.Top < scroll.Y) scroll.Y = wanted.Top;
    SetScroll(scroll);
}

bool TLineageTreeView::KeepsKey(uint16_t aKey, TShiftState aShift) const {
    return aShift.Empty() && (aKey == vkLeft || aKey == vkRight || aKey == vkUp || aKey == vkDown || aKey == vkPrior ||
                              aKey == vkNext || aKey == vkHome || aKey == vkEnd);
}

void TLineageTreeView::KeyDown(uint16_t& Key, TShiftState Shift) {
    TCustomPanel::KeyDown(Key, Shift);
    if (Key == 0 || !Shift.Empty()) return;
    const int page = std::max(ScrollStep, ClientRect().Height() - ScrollStep);
    TPoint scroll = FScroll;
    switch (Key) {
        case vkLeft: scroll.X -= ScrollStep; break;
        case vkRight: scroll.X += ScrollStep; break;
        case vkUp: scroll.Y -= ScrollStep; break;
        case vkDown: scroll.Y += ScrollStep; break;
        case vkPrior: scroll.Y -= page; break;
        case vkNext: scroll.Y += page; break;
        case vkHome: scroll = {0, 0}; break;
        case vkEnd: scroll.Y = FLayout.Size().Height; break;
        default: return;
    }
    Key = 0;
    SetScroll(scroll);
}

void TLineageTreeView::Paint() {
    const TRect client = ClientRect();
    if (FLineage == nullptr) {
        TCustomPanel::Paint();
        return;
    }
    // A lineage replaced without ShowLineage yet (a file read whole) is laid out here first.
    if (FLayout.Count() != static_cast<int32_t>(FLineage->Generations().size())) FLayout = TLineageTreeLayout::Of(*FLineage);
    PaintLineageTree(Canvas(), *FLineage, FLayout, client.Offset(FScroll.X, FScroll.Y), FLook);
}

void TLineageTreeView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomPanel::MouseDown(Button, Shift, X, Y);
    if (Button != TMouseButton::mbLeft) return;
    FPress = TPoint{X, Y};
    FPressScroll = FScroll;
    FPanning = false;
}

void TLineageTreeView::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomPanel::MouseMove(Shift, X, Y);
    if (!FPress) return;
    const TPoint moved = TPoint{X, Y} - *FPress;
    if (!FPanning && std::max(std::abs(moved.X), std::abs(moved.Y)) < PanThreshold) return;
    FPanning = true;
    SetScroll(FPressScroll - moved);
}

void TLineageTreeView::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomPanel::MouseUp(Button, Shift, X, Y);
    if (Button != TMouseButton::mbLeft || !FPress) return;
    const TPoint press = *FPress;
    const bool panned = FPanning;
    FPress.reset();
    FPanning = false;
    if (panned || FLineage == nullptr) return;
    const int32_t generation = FLayout.GenerationAt(press + FScroll);
    if (generation >= 0 && OnPick) OnPick(generation);
}

TLineageTreeWindow::TLineageTreeWindow(TComponent* anOwner) : TForm(anOwner) {
    SetCaption(std::string("Lineage - ") + ProgramName);
    SetPosition(TPosition::poScreenCenter);
    SetBounds(0, 0, 720, 640);
    SetKeyPreview(true);
    HintLabel = Create<TLabel>(this);
    HintLabel->SetParent(this);
    HintLabel->SetAlign(TAlign::alTop);
    HintLabel->SetCaption(" Click a generation: its grid comes back.  Drag or arrows, Page Up/Down, Home/End: scroll.  "
                          "Ctrl+S: save as SVG.  Esc: close");
    View = Create<TLineageTreeView>(this);
    View->SetParent(this);
    View->SetAlign(TAlign::alClient);
    OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState Shift) {
        if (Key == vkEscape && Shift.Empty()) {
            Key = 0;
            Close();
        } else if (Key == 'S' && Shift == TShiftState{TShift::ssCtrl}) {
            Key = 0;
            AskAndSaveTree();
        }
    };
}

void TLineageTreeWindow::ShowTree(const TLineage* aLineage, const TWormLook& aLook) {
    FLineage = aLineage;
    FLook = aLook;
    View->ShowLineage(aLineage, aLook);
    Show();
    SetActiveControl(View);
    BringToFront();
}

void TLineageTreeWindow::SaveTree(const std::string& aPath) const {
    const TLineageTreeLayout& layout = View->Layout();
    const TSize size = layout.Size();
    TPictureOptions options;
    options.Format = TPictureFormat::Svg;
    options.Title = std::string("A lineage of ") + std::to_string(layout.Count()) + " generations - " + ProgramName;
    SavePicture(aPath, size, options, [&](TCanvas& aCanvas) {
        if (FLineage != nullptr) PaintLineageTree(aCanvas, *FLineage, layout, {0, 0, size.Width, size.Height}, FLook);
    });
}

std::optional<std::string> TLineageTreeWindow::AskAndSaveTree() {
    const auto file = AskFileToSave({"Save the lineage as a picture", FLastFile, TreeFilters, 0});
    if (!file) return std::nullopt;
    const std::string path = WithDefaultSuffix(file->Path, "svg");
    try {
        SaveTree(path);
    } catch (const std::exception& e) {
        ShowProgramError("The lineage could not be written to " + path + ":\n" + e.what());
        return std::nullopt;
    }
    FLastFile = path;
    return AbsolutePath(path);
}
