// The breeding program's lineage: every breeding makes a generation; the strip beside the stored
// genes shows them by their parents, and a click on one brings its grid back.
#include <algorithm>
#include <utility>

#include "Breeder/ui/FormBreeder.h"
#include "Breeder/ui/PanelGrid.h"
#include "Breeder/ui/LineageTreeWindow.h"
#include "Breeder/ui/LookPainting.h"
#include "Rtl/Random.h"
#include "Worms/core/Gene.h"

namespace {

// The side of the strip's pictures.
constexpr int LineagePicture = 28;
// The room between the settings and the strip's heading.
constexpr int GenerationsGap = 6;
// The deepest indentation of a branch in the strip.
constexpr int32_t MaxIndent = 3;

}  // namespace

void TFormBreeder::MakeLineageStrip() {
    // Under the settings, in the room their column leaves (LayoutGenerations), so that the stored
    // genes have their column's height.
    GenerationsPanel = Create<TPanel>(this);
    GenerationsPanel->SetParent(SettingsPanel);
    GenerationsPanel->SetBevelOuter(TBevelCut::bvNone);
    GenerationsPanel->SetCaption("");
    GenerationsPanel->SetAlign(TAlign::alBottom);
    LineageBox = Create<TListBox>(this);
    LineageBox->SetParent(GenerationsPanel);
    LineageBox->SetAlign(TAlign::alClient);
    LineageBox->SetItemHeight(LineagePicture + 2 * TCustomListBox::PictureMargin);
    LineageBox->SetItemPictureSize({LineagePicture, LineagePicture});
    LineageBox->SetCanvasOptions(TCanvasOptions{true, 1.0});
    LineageBox->OnPaintItemPicture = [this](TObject*, int anItem, TCanvas& aCanvas, TSize aSize) {
        const int32_t generation = LineageBox->Count() - 1 - anItem;
        TGene gene;
        const TLineage::TGeneBytes& bytes = FLineage.ParentGene(generation);
        SetGeneBytes(gene, bytes);
        PaintStoredGeneInLook(aCanvas, gene, WormPanel->Look(), FSettings.Look, aSize);
    };
    LineageBox->OnClick = [this](TObject*) {
        const int item = LineageBox->ItemIndex();
        if (item < 0) return;
        FCommands->Breeding.PickGeneration(LineageBox->Count() - 1 - item);
    };
    LineageLabel = Create<TLabel>(this);
    LineageLabel->SetParent(GenerationsPanel);
    LineageLabel->SetAlign(TAlign::alTop);
    UpdateLineageStrip();
    LayoutGenerations();
}

TLineageTreeWindow& TFormBreeder::TreeWindow() {
    if (FTree == nullptr) {
        FTree = Create<TLineageTreeWindow>(this);
        FTree->View->OnPick = [this](int32_t aGeneration) { FCommands->Breeding.PickGeneration(aGeneration); };
        FTree->View->SetColouring(FSettings.Look);
    }
    return *FTree;
}

void TFormBreeder::ShowLineageTree() { TreeWindow().ShowTree(&FLineage, WormPanel->Look()); }

void TFormBreeder::ExportLineageTree() {
    if (FLineage.Empty()) {
        ShowAction("Export lineage tree: no generation yet (Enter breeds the first)");
        return;
    }
    // The window remembers the file last saved to, shown or not.
    if (const auto path = TreeWindow().AskAndSave(FLineage, WormPanel->Look()))
        ShowAction("Saved the lineage tree (" + std::to_string(FLineage.Generations().size()) + " generations) as " + *path);
}

void TFormBreeder::LayoutGenerations() {
    if (GenerationsPanel == nullptr || !FStrip) return;
    // With the legend under the grid (a low window), the generations take the place of the picked
    // gene's preview under the stored genes; otherwise the room under the settings.
    const bool low = FStrip->Legend->Parent() == this;
    TWinControl* column = low ? ListPanel : SettingsPanel;
    if (GenerationsPanel->Parent() != column) GenerationsPanel->SetParent(column);
    if (GenePreview != nullptr && PreviewLabel != nullptr) {
        GenePreview->SetVisible(!low);
        PreviewLabel->SetVisible(!low);
    }
    if (low) {
        const int preview = GenePreview != nullptr && PreviewLabel != nullptr ? GenePreview->Height() + PreviewLabel->Height() : 0;
        GenerationsPanel->SetHeight(std::max(GenerationsHeight(MinGenerationRows) - GenerationsGap, preview));
    } else {
        GenerationsPanel->SetHeight(std::max(0, SettingsPanel->ClientHeight() - FStrip->Height() - GenerationsGap));
    }
}

int TFormBreeder::GenerationsHeight(int aRows) const {
    return GenerationsGap + LineageLabel->Height() + aRows * LineageBox->ItemHeight() + 2 * LineageBox->BorderSize();
}

std::string TFormBreeder::GenerationText(int32_t anIndex) const {
    const TLineage::TGeneration& generation = FLineage.Generation(anIndex);
    // A step in for each branch off a branch, up to a few: the strip stays readable however
    // many branches there are; the branch's number tells them apart.
    std::string text(static_cast<size_t>(2 * std::min(FLineage.BranchDepth(anIndex), MaxIndent)), ' ');
    text += "#" + std::to_string(FLineage.Number(anIndex));
    if (const int32_t branch = FLineage.Branch(anIndex); branch > 0) text += "  branch " + std::to_string(branch);
    if (FLineage.StartsBranch(anIndex)) text += " from #" + std::to_string(FLineage.Number(generation.From));
    return text;
}

void TFormBreeder::UpdateLineageStrip() {
    if (FTree != nullptr && FTree->Visible()) FTree->View->ShowLineage(&FLineage, WormPanel->Look());
    if (LineageBox == nullptr || LineageLabel == nullptr) return;
    const auto count = static_cast<int32_t>(FLineage.Generations().size());
    TListItems& items = LineageBox->Items();
    // A lineage read whole is listed newest first in one pass; later generations only come, and
    // go on top. The selection shows the current generation.
    if (items.Count() > count) items.Clear();
    if (items.Count() == 0)
        for (int32_t generation = count - 1; generation >= 0; --generation) items.AddObject(GenerationText(generation), nullptr);
    while (items.Count() < count) items.InsertObject(0, GenerationText(items.Count()), nullptr);
    for (int item = 0; item < count; ++item) {
        std::string text = GenerationText(count - 1 - item);
        if (items.Strings(item) != text) items.SetString(item, text);
    }
    LineageBox->SetItemIndex(FLineage.Current() < 0 ? -1 : count - 1 - FLineage.Current());
    LineageLabel->SetCaption(" Generation " + std::to_string(FLineage.Empty() ? 0 : FLineage.Number(FLineage.Current())) +
                             (count > 0 ? "; click: go back" : "; Enter breeds"));
}

