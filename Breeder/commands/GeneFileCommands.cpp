// The breeding program's gene file commands: Save, Save as, Open, and the question before
// unsaved changes of the list would be lost.
#include "Breeder/commands/GeneFileCommands.h"

#include <filesystem>
#include <string>

#include "Breeder/commands/BreederContext.h"
#include "Breeder/commands/BreedingHistory.h"
#include "Breeder/commands/CommandHandlers.h"
#include "Breeder/ui/BreederText.h"
#include "Rtl/Utf8Path.h"
#include "Ui/Dialogs.h"
#include "Ui/FileQuestion.h"
#include "Ui/Host.h"

TGeneFileCommands::TGeneFileCommands(TBreederContext& aForm, const std::string& aFileName)
    : F(aForm), FSession(std::make_unique<TGeneFileSession>(aForm.Genes(), aFileName,
                                                            [&aForm](const std::string& aText) { aForm.ShowAction(aText); })) {}

void TGeneFileCommands::Bind(TCommandHandlers& aHandlers) {
    using C = TBreederCommand;
    aHandlers.Bind(C::Save, [this] { Save(); });
    aHandlers.Bind(C::SaveAs, [this] { SaveAs(); });
    aHandlers.Bind(C::OpenFile, [this] { OpenAnother(); });
}

void TGeneFileCommands::Open(const std::string& aFileName) {
    F.History().Clear();
    FSavedListState = F.History().ListState();
    FSession->Open(aFileName);
    F.UpdateCaption();
    F.UpdateStatus();
}

bool TGeneFileCommands::Modified() const { return F.History().ListState() != FSavedListState; }

bool TGeneFileCommands::Save() {
    if (!FSession->Save()) return false;
    FSavedListState = F.History().ListState();
    F.UpdateCaption();
    return true;
}

bool TGeneFileCommands::SaveAs() {
    const auto file = AskFileToSave({"Save the gene list as", FileNameOnly(FSession->FileName()), TGeneFileSession::Filters, 0});
    if (!file) {
        F.ShowAction("Save as: nothing saved (the dialog was cancelled); the gene file is still " +
                     FileNameOnly(FSession->FileName()));
        return false;
    }
    if (!FSession->SaveAs(file->Path)) return false;
    FSavedListState = F.History().ListState();
    F.UpdateCaption();
    return true;
}

void TGeneFileCommands::OpenAnother() {
    if (Modified()) {
        switch (AskSaveChanges(ProgramName, "The gene list has changes that are not saved.\nSave them to " +
                                                FSession->FileName() + " before opening another gene file?")) {
            case TSaveChoice::Save:
                if (!Save()) return;
                break;
            case TSaveChoice::Discard: break;
            case TSaveChoice::Cancel:
                F.ShowAction("No other file opened: the changes are still in the list");
                return;
        }
    }
    // The gene file is offered where the dialog starts beside it; elsewhere (the folder chosen
    // last) no name is.
    const std::filesystem::path geneFile = PathFromUtf8(AbsolutePath(FSession->FileName())).lexically_normal();
    const bool beside = geneFile.parent_path() == PathFromUtf8(Host().FileQuestions().StartFolder());
    const auto file =
        AskFileToOpen({"Open a gene file", beside ? Utf8FromPath(geneFile.filename()) : std::string(), TGeneFileSession::Filters, 0});
    if (!file) {
        F.ShowAction("No other file opened");
        return;
    }
    // The gene file and its list stay until the file chosen was read as a gene file; the grid's
    // steps stay in the history either way, the old list's go with it.
    if (FSession->OpenAnother(file->Path)) {
        F.History().ForgetList();
        FSavedListState = F.History().ListState();
    }
    F.UpdateCaption();
    F.UpdateStatus();
}

bool TGeneFileCommands::MayClose() {
    if (!Modified()) return true;
    switch (AskSaveChanges(ProgramName, "The gene list has changes that are not saved.\nSave them to " +
                                            FSession->FileName() + " before closing?")) {
        case TSaveChoice::Save: return Save();
        case TSaveChoice::Discard: return true;
        case TSaveChoice::Cancel: break;
    }
    F.ShowAction("Not closed: the changes are still in the list");
    return false;
}
