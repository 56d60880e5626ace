#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Breeder/commands/BreedingStep.h"
#include "Breeder/ui/PanelGrid.h"
#include "HeadlessHostScope.h"
#include "Ui/WinControl.h"
#include "Worms/GeneBox.h"
#include "Worms/WormPanel.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::shared_ptr<const TGene> GeneOf(const Bytes& aBytes) {
    auto gene = std::make_shared<TGene>();
    gene->SetSize(static_cast<int32_t>(aBytes.size()));
    for (size_t i = 0; i < aBytes.size(); ++i) gene->SetData(static_cast<int32_t>(i), aBytes[i]);
    return gene;
}

// "name:b b" per item, "name:-" for an item without a gene.
std::string Describe(const TGeneBox& aBox) {
    std::string text;
    for (int i = 0; i < aBox.Count(); ++i) {
        text += (i > 0 ? " | " : "") + aBox.Items().Strings(i) + ":";
        const TGene* gene = aBox.GeneAt(i);
        if (gene == nullptr) text += "-";
        for (int32_t b = 0; gene != nullptr && b < gene->Size(); ++b) text += (b > 0 ? " " : "") + std::to_string(gene->GetData(b));
    }
    return text;
}

}  // namespace

// A step that bred the grid and made every kind of list edit (an insertion, a replacement, a
// removal): undone, the grid and the list are as before it, in the same items with the same
// genes; redone, as after it; and so on, back and forth.
TEST(BreedingStep, UndoAndRedoTakeTheGridAndTheListBackAndForth) {
    THeadlessHostScope host;
    const auto root = CreateUnowned<TWinControl>();
    auto* panel = Create<TWormPanel>(root.get());
    panel->SetParent(root.get());
    panel->SetRowCount(1);
    panel->SetColCount(2);
    auto* box = Create<TGeneBox>(root.get());
    box->SetParent(root.get());
    box->AddGeneItem("a", std::make_unique<TGene>(GeneOf({1}).get()));
    box->AddGeneItem("b", std::make_unique<TGene>(GeneOf({2, 2}).get()));
    box->AddGeneItem("none", nullptr);

    TBreedingStep step{SnapshotOf(*panel), {}, "bred and edited"};
    panel->Worm(1)->FillRandom();
    step.ListEdits.push_back(TGeneListEdit::Insertion(3, {"c", GeneOf({3})}));
    step.ListEdits.push_back(TGeneListEdit::Replacement(0, TGeneListEdit::ItemOf(*box, 0), {"a2", GeneOf({9, 9})}));
    step.ListEdits.push_back(TGeneListEdit::Removal(1, TGeneListEdit::ItemOf(*box, 1)));
    step.ListEdits.push_back(TGeneListEdit::Removal(1, TGeneListEdit::ItemOf(*box, 2)));
    // Each edit is made where the one before it left the list: [a b none c], [a2 b none c],
    // [a2 none c], [a2 c].
    for (const TGeneListEdit& edit : step.ListEdits) edit.Apply(*box);
    const std::string before = "a:1 | b:2 2 | none:-";
    const std::string after = "a2:9 9 | c:3";
    ASSERT_EQ(after, Describe(*box));
    const TGridSnapshot bred = SnapshotOf(*panel);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        step.Undo(*panel, *box);
        EXPECT_EQ(before, Describe(*box));
        EXPECT_FALSE(bred.SameGrid(SnapshotOf(*panel)));
        ASSERT_TRUE(step.Grid.has_value());
        EXPECT_TRUE(bred.SameGrid(*step.Grid)) << "the grid it replaced is kept for redo";
        step.Redo(*panel, *box);
        EXPECT_EQ(after, Describe(*box));
        EXPECT_TRUE(bred.SameGrid(SnapshotOf(*panel)));
    }
}

// A step without a grid leaves the grid alone.
TEST(BreedingStep, AListStepLeavesTheGridAlone) {
    THeadlessHostScope host;
    const auto root = CreateUnowned<TWinControl>();
    auto* panel = Create<TWormPanel>(root.get());
    panel->SetParent(root.get());
    auto* box = Create<TGeneBox>(root.get());
    box->SetParent(root.get());
    TBreedingStep step{std::nullopt, {TGeneListEdit::Insertion(0, {"only", GeneOf({5})})}, "stored"};
    step.ListEdits.front().Apply(*box);
    const TGridSnapshot grid = SnapshotOf(*panel);
    step.Undo(*panel, *box);
    EXPECT_EQ("", Describe(*box));
    step.Redo(*panel, *box);
    EXPECT_EQ("only:5", Describe(*box));
    EXPECT_EQ(grid, SnapshotOf(*panel));
    EXPECT_FALSE(step.Grid.has_value());
}
