// The breeding program's genes for other programs and from them: the parent copied as its gene
// line and a picture, and gene text pasted (or dropped) taken into the parent or the list.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "Breeder/ui/BreederText.h"
#include "Breeder/ui/FormBreeder.h"
#include "Breeder/ui/LongGenes.h"
#include "Breeder/io/WormPicture.h"
#include "Ui/Host.h"
#include "Ui/ResetOnExit.h"
#include "Worms/core/GeneName.h"

namespace {

// The side of the parent's picture on the clipboard.
constexpr int kCopiedPictureSide = 600;

bool SameGene(const TGene* aGene, const TGene& anOther) {
    if (aGene == nullptr || aGene->Size() != anOther.Size()) return false;
    return anOther.Size() <= 0 || std::memcmp(aGene->Bytes(), anOther.Bytes(), static_cast<size_t>(anOther.Size())) == 0;
}

std::string Quoted(const std::vector<std::string>& aNames) {
    std::string text;
    for (const std::string& name : aNames) text += (text.empty() ? "'" : ", '") + name + "'";
    return text;
}

}  // namespace

TTransfer TFormBreeder::TransferOf(const TWorm& aWorm) {
    const TWorm* worm = &aWorm;
    std::string name;
    for (int i = 0; i < GeneBox->Count() && name.empty(); ++i)
        if (SameGene(GeneBox->GeneAt(i), *worm->Gene())) name = GeneBox->Items().Strings(i);
    if (name.empty()) name = SuggestedGeneName(*GeneBox);
    TWormPictureStyle style;
    style.Background = clWhite;
    style.Frames = false;
    TTransfer transfer;
    transfer.Text = GeneLineText(name, *worm->Gene());
    transfer.PictureSize = {kCopiedPictureSide, kCopiedPictureSide};
    transfer.PictureOptions.Background = clWhite;
    transfer.PictureOptions.Title = name;
    transfer.Paint = [worm, style](TCanvas& aCanvas) { TWormPicture::PaintWorm(aCanvas, *worm, kCopiedPictureSide, style); };
    return transfer;
}

void TFormBreeder::CopyParent() {
    const TWorm* worm = WormPanel->Worm(WormPanel->Audible());
    if (worm == nullptr) {
        ShowAction("Copy: mark the worm to copy as the parent first (left click or the arrow keys)");
        return;
    }
    const TTransfer transfer = TransferOf(*worm);
    Host().CopyToClipboard(transfer);
    ShowAction("Copied parent " + MarkText(*WormPanel, WormPanel->Audible()) + " as '" + transfer.PictureOptions.Title +
               "': its gene line as text and its picture (Ctrl+V in another breeder takes it)");
}

void TFormBreeder::WatchTextDrops() {
    WormPanel->SetTextDropLimit(MaxGeneTextBytes);
    WormPanel->OnTextDrop = [this](TObject* aHit, const TOfferedText& aText) {
        if (Dragging() || FGeneFile->Session().Busy()) return;
        const TResetOnExit<std::string> title(FStepTitle, "Drop", {});
        if (auto* worm = dynamic_cast<TWorm*>(aHit); worm != nullptr && WormPanel->Worm(worm->Tag()) == worm)
            WormPanel->SetAudible(worm->Tag());
        TakeGeneText(aText, "the dropped text");
        UpdateStatus();
    };
    GeneBox->SetTextDropLimit(MaxGeneTextBytes);
    GeneBox->OnTextDrop = [this](TObject*, const TOfferedText& aText) {
        if (Dragging() || FGeneFile->Session().Busy()) return;
        const TResetOnExit<std::string> title(FStepTitle, "Drop", {});
        // Gene text dropped on the list is stored there, even a single gene; anything else is
        // answered as a paste would be.
        const TGeneTextReading reading =
            aText.Kind == TOfferedText::TKind::Text ? ReadGeneText(aText.Text) : TGeneTextReading{{}, "no text"};
        if (reading.Read())
            StorePastedGenes(reading.Genes, "the dropped text");
        else
            TakeGeneText(aText, "the dropped text");
        UpdateStatus();
    };
}

void TFormBreeder::PasteGenes() { TakeGeneText(Host().ClipboardText(MaxGeneTextBytes), "the clipboard"); }

void TFormBreeder::TakeGeneText(const TOfferedText& aText, const std::string& aFrom) {
    const std::string expected = std::string(" Genes are taken from ") + GeneTextExpected + ".";
    switch (aText.Kind) {
        case TOfferedText::TKind::None:
            ShowProgramError("Paste: " + aFrom + " holds no text." + expected);
            return;
        case TOfferedText::TKind::TooLong:
            ShowProgramError("Paste: the text of " + aFrom + " is not taken: it is longer than " +
                             std::to_string(MaxGeneTextBytes) + " bytes." + expected);
            return;
        case TOfferedText::TKind::Text: break;
    }
    const TGeneTextReading reading = ReadGeneText(aText.Text);
    if (!reading.Read()) {
        ShowProgramError("Paste: the text of " + aFrom + " is no gene text (" + reading.Problem + ")." + expected);
        return;
    }
    if (reading.Genes.size() == 1)
        GiveParentPastedGene(reading.Genes.front(), aFrom);
    else
        StorePastedGenes(reading.Genes, aFrom);
}

void TFormBreeder::GiveParentPastedGene(const TNamedGene& aGene, const std::string& aFrom) {
    TWorm* worm = WormPanel->Worm(WormPanel->Audible());
    if (worm == nullptr) {
        ShowAction("Paste: mark the worm to receive the gene first (left click or the arrow keys)");
        return;
    }
    if (RefuseLocked(Parts(), WormPanel->Audible(), "Paste")) return;
    if (TooLongForWorms(aGene.Gene->Size())) {
        ShowAction("Paste: " + TooLongForWormsText(aGene.Name, aGene.Gene->Size()));
        return;
    }
    const TGene* gene = aGene.Gene.get();
    if (!BreedingStep(Parts(), "Gave worm " + MarkText(*WormPanel, WormPanel->Audible()) + " the gene '" + aGene.Name + "' from " + aFrom,
                      [worm, gene] { worm->CopyFrom(gene); }))
        ShowAction("Worm " + MarkText(*WormPanel, WormPanel->Audible()) + " already has the gene '" + aGene.Name + "'");
}

void TFormBreeder::StorePastedGenes(const std::vector<TNamedGene>& aGenes, const std::string& aFrom) {
    std::set<std::string> taken;
    for (int i = 0; i < GeneBox->Count(); ++i) taken.insert(GeneBox->Items().Strings(i));
    const auto freeName = [&taken](const std::string& aBase) {
        for (int n = 2;; ++n) {
            std::string name = aBase + "_" + std::to_string(n);
            if (!taken.contains(name) && IsGeneName(name)) return name;
        }
    };
    TBreedingStep step;
    std::vector<std::string> renamed;
    std::vector<std::string> present;
    std::string firstName;
    for (const TNamedGene& gene : aGenes) {
        std::string name = gene.Name;
        if (!IsGeneName(name)) {
            std::string madeUp = freeName("gene");
            renamed.push_back(madeUp + "' (for '" + name);
            name = std::move(madeUp);
        } else if (taken.contains(name)) {
            const int existing = IndexOfName(*GeneBox, name);
            if (existing >= 0 && SameGene(GeneBox->GeneAt(existing), *gene.Gene)) {
                present.push_back(name);
                continue;
            }
            std::string free = freeName(name);
            renamed.push_back(free + "' (for '" + name);
            name = std::move(free);
        }
        taken.insert(name);
        if (firstName.empty()) firstName = name;
        step.ListEdits.push_back(TGeneListEdit::Insertion(GeneBox->Count() + static_cast<int>(step.ListEdits.size()),
                                                          {name, std::make_shared<const TGene>(gene.Gene.get())}));
    }
    std::string notes;
    if (!renamed.empty())
        notes += "; names in use elsewhere, so stored as " + Quoted(renamed) + ")";
    if (!present.empty()) notes += "; stored already, so left out: " + Quoted(present);
    if (step.ListEdits.empty()) {
        ShowAction("Paste: every gene of " + aFrom + " is stored already: " + Quoted(present));
        return;
    }
    const int first = step.ListEdits.front().Index();
    const size_t count = step.ListEdits.size();
    step.Description = "Stored " + std::to_string(count) + (count == 1 ? " gene from " : " genes from ") + aFrom + " in the list" + notes +
                       HiddenNote(*GeneBox, firstName);
    ListStep(Parts(), std::move(step));
    GeneBox->SetItemIndex(first);
}
