// The breeding program's genes for other programs and from them: the parent copied as its gene
// line and a picture, and gene text pasted (or dropped) taken into the parent or the list.
#include "Breeder/commands/ClipboardCommands.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Breeder/commands/BreederContext.h"
#include "Breeder/commands/CommandHandlers.h"
#include "Breeder/commands/GeneListCommands.h"
#include "Breeder/io/WormPicture.h"
#include "Breeder/model/BreederSettings.h"
#include "Breeder/ui/BreederText.h"
#include "Breeder/ui/LongGenes.h"
#include "Ui/Dialogs.h"
#include "Ui/Host.h"
#include "Worms/GeneBox.h"
#include "Worms/WormPanel.h"
#include "Worms/core/GeneName.h"

namespace {

// The side of the parent's picture on the clipboard.
constexpr int kCopiedPictureSide = 600;

// Turns worms into text and a picture for other programs, and gene text from the clipboard or a
// drop into genes here. Incoming text passes through TakeGeneText, which refuses what it cannot
// read, gives a single gene to the parent and sends several to the list; readable text dropped on
// the list skips that choice and is stored directly. Storing first settles every name and collects
// the insertions in one step, so that a single undo removes them together. Gene equality is judged
// by size and bytes, not by name.
bool SameGene(const TGene* aGene, const TGene& anOther) {
    if (aGene == nullptr || aGene->Size() != anOther.Size()) return false;
    // Two genes of size zero are equal without a look at their bytes.
    return anOther.Size() <= 0 || std::memcmp(aGene->Bytes(), anOther.Bytes(), static_cast<size_t>(anOther.Size())) == 0;
}

// The names a and b give 'a', 'b'; an empty list gives an empty text.
std::string Quoted(const std::vector<std::string>& aNames) {
    std::string text;
    for (const std::string& name : aNames) text += (text.empty() ? "'" : ", '") + name + "'";
    return text;
}

}  // namespace

void TClipboardCommands::Bind(TCommandHandlers& aHandlers) {
    aHandlers.Bind(TBreederCommand::Copy, [this] { CopyParent(); });
    aHandlers.Bind(TBreederCommand::Paste, [this] { PasteGenes(); });
}

TTransfer TClipboardCommands::TransferOf(const TWorm& aWorm) {
    const TWorm* worm = &aWorm;
    std::string name;
    // The search stops at the first stored gene with the same bytes, so a gene stored under two
    // names is copied under the earlier one.
    for (int i = 0; i < F.Genes().Count() && name.empty(); ++i)
        if (SameGene(F.Genes().GeneAt(i), *worm->Gene())) name = F.Genes().Items().Strings(i);
    if (name.empty()) name = SuggestedGeneName(F.Genes());
    TWormPictureStyle style;
    style.Background = clWhite;
    style.Frames = false;
    // In the look the screen shows it.
    style.Colouring = F.Settings().Look;
    TTransfer transfer;
    transfer.Text = GeneLineText(name, *worm->Gene());
    transfer.PictureSize = {kCopiedPictureSide, kCopiedPictureSide};
    transfer.PictureOptions.Background = clWhite;
    transfer.PictureOptions.Title = name;
    // The worm is held by pointer and drawn when Paint is called, so it must still exist then; the
    // style is copied into the function.
    transfer.Paint = [worm, style](TCanvas& aCanvas) { TWormPicture::PaintWorm(aCanvas, *worm, kCopiedPictureSide, style); };
    return transfer;
}

void TClipboardCommands::CopyParent() {
    const TWorm* worm = F.Panel().Worm(F.Panel().Audible());
    if (worm == nullptr) {
        F.ShowAction("Copy: mark the worm to copy as the parent first (left click or the arrow keys)");
        return;
    }
    const TTransfer transfer = TransferOf(*worm);
    Host().CopyToClipboard(transfer);
    F.ShowAction("Copied parent " + MarkText(F.Panel(), F.Panel().Audible()) + " as '" + transfer.PictureOptions.Title +
               "': its gene line as text and its picture (Ctrl+V in another breeder takes it)");
}

void TClipboardCommands::WatchTextDrops() {
    F.Panel().SetTextDropLimit(MaxGeneTextBytes);
    F.Panel().OnTextDrop = [this](TObject* aHit, const TOfferedText& aText) {
        if (F.Busy()) return;
        // The worm hit becomes the parent only if its tag leads back to it in the panel. A drop
        // that hits no such worm leaves the marks alone, and a single gene then goes to the parent
        // already marked.
        if (auto* worm = dynamic_cast<TWorm*>(aHit); worm != nullptr && F.Panel().Worm(worm->Tag()) == worm)
            F.Panel().SetAudible(worm->Tag());
        TakeGeneText(aText, "the dropped text", "Drop");
        F.UpdateStatus();
    };
    F.Genes().SetTextDropLimit(MaxGeneTextBytes);
    F.Genes().OnTextDrop = [this](TObject*, const TOfferedText& aText) {
        if (F.Busy()) return;
        // Gene text dropped on the list is stored there, even a single gene; anything else is
        // answered as a paste would be.
        const TGeneTextReading reading =
            aText.Kind == TOfferedText::TKind::Text ? ReadGeneText(aText.Text) : TGeneTextReading{{}, "no text"};
        // Going through TakeGeneText would give a single gene to the parent, so readable text is
        // stored from here. The other branch serves to show the fitting message.
        if (reading.Read())
            StorePastedGenes(reading.Genes, "the dropped text", "Drop");
        else
            TakeGeneText(aText, "the dropped text", "Drop");
        F.UpdateStatus();
    };
}

void TClipboardCommands::PasteGenes() { TakeGeneText(Host().ClipboardText(MaxGeneTextBytes), "the clipboard", "Paste"); }

// Each refusal ends with the same sentence on what is accepted. The size limit is applied by
// whoever supplies aText, which arrives here already marked as too long.
void TClipboardCommands::TakeGeneText(const TOfferedText& aText, const std::string& aFrom, const char* aTitle) {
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
        StorePastedGenes(reading.Genes, aFrom, aTitle);
}

void TClipboardCommands::GiveParentPastedGene(const TNamedGene& aGene, const std::string& aFrom) {
    TWorm* worm = F.Panel().Worm(F.Panel().Audible());
    if (worm == nullptr) {
        F.ShowAction("Paste: mark the worm to receive the gene first (left click or the arrow keys)");
        return;
    }
    if (RefuseLocked(F, F.Panel().Audible(), "Paste")) return;
    if (TooLongForWorms(aGene.Gene->Size())) {
        F.ShowAction("Paste: " + TooLongForWormsText(aGene.Name, aGene.Gene->Size()));
        return;
    }
    // The function below borrows this pointer from the reading that TakeGeneText or its caller
    // holds, so it must not be kept for use after this call.
    const TGene* gene = aGene.Gene.get();
    if (!BreedingStep(F, "Gave worm " + MarkText(F.Panel(), F.Panel().Audible()) + " the gene '" + aGene.Name + "' from " + aFrom,
                      [worm, gene] { worm->CopyFrom(gene); }))
        F.ShowAction("Worm " + MarkText(F.Panel(), F.Panel().Audible()) + " already has the gene '" + aGene.Name + "'");
}

void TClipboardCommands::StorePastedGenes(const std::vector<TNamedGene>& aGenes, const std::string& aFrom,
                                          const char* aTitle) {
    // Holds the names in the list and, as the loop goes on, those given to earlier genes of this
    // paste, so that two new genes cannot end up with one name.
    std::set<std::string> taken;
    for (int i = 0; i < F.Genes().Count(); ++i) taken.insert(F.Genes().Items().Strings(i));
    const auto freeName = [&taken](const std::string& aBase) {
        // Numbering starts at 2: with a and a_2 taken, a third gene named a becomes a_3. A
        // candidate must also pass as a gene name.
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
            // Looks in the list itself, not in taken. A name used just by an earlier gene of this
            // paste has no entry there yet, so the later gene gets a free name even if its bytes
            // are the same.
            const int existing = IndexOfName(F.Genes(), name);
            if (existing >= 0 && SameGene(F.Genes().GeneAt(existing), *gene.Gene)) {
                present.push_back(name);
                continue;
            }
            std::string free = freeName(name);
            renamed.push_back(free + "' (for '" + name);
            name = std::move(free);
        }
        taken.insert(name);
        if (firstName.empty()) firstName = name;
        // Each position counts the insertions before it: with 5 genes stored, the first new one
        // goes to index 5 and the second to 6. That holds because redo applies the edits in this
        // order.
        step.ListEdits.push_back(TGeneListEdit::Insertion(F.Genes().Count() + static_cast<int>(step.ListEdits.size()),
                                                          {name, std::make_shared<const TGene>(gene.Gene.get())}));
    }
    std::string notes;
    if (!renamed.empty())
        notes += "; names in use elsewhere, so stored as " + Quoted(renamed) + ")";
    if (!present.empty()) notes += "; stored already, so left out: " + Quoted(present);
    // With every gene left out there is nothing to undo, so no step is made.
    if (step.ListEdits.empty()) {
        F.ShowAction("Paste: every gene of " + aFrom + " is stored already: " + Quoted(present));
        return;
    }
    // The index and the count are read now because the step is moved into ListStep below.
    const int first = step.ListEdits.front().Index();
    const size_t count = step.ListEdits.size();
    step.Description = "Stored " + std::to_string(count) + (count == 1 ? " gene from " : " genes from ") + aFrom + " in the list" + notes +
                       HiddenNote(F.Genes(), firstName);
    ListStep(F, std::move(step), aTitle);
    F.Genes().SetItemIndex(first);
}

bool ClipboardMayHoldGenes() {
    // Text up to this long is read to see whether it is gene text; longer text Paste reads.
    constexpr size_t ReadToSee = size_t{1} << 20;
    // Text beyond 1048576 bytes comes back as TooLong and is answered with true unread, so a true
    // here does not promise that Paste will accept the text.
    const TOfferedText text = Host().ClipboardText(ReadToSee);
    switch (text.Kind) {
        case TOfferedText::TKind::None: return false;
        case TOfferedText::TKind::TooLong: return true;
        case TOfferedText::TKind::Text: break;
    }
    return ReadGeneText(text.Text).Read();
}
