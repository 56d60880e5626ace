#include <filesystem>
#include <string>

#include "Breeder/ui/BreederText.h"
#include "Breeder/ui/FormBreeder.h"
#include "Rtl/Utf8Path.h"
#include "Ui/Dialogs.h"
#include "Ui/FileQuestion.h"
#include "Ui/Host.h"

void TFormBreeder::OpenAnotherGeneFile() {
    if (Modified()) {
        switch (AskSaveChanges(ProgramName, "The gene list has changes that are not saved.\nSave them to " +
                                                GeneFileName() + " before opening another gene file?")) {
            case TSaveChoice::Save:
                if (!Save()) return;
                break;
            case TSaveChoice::Discard: break;
            case TSaveChoice::Cancel:
                ShowAction("No other file opened: the changes are still in the list");
                return;
        }
    }
    // The gene file is offered where the dialog starts beside it; elsewhere (the folder chosen
    // last) no name is.
    const std::filesystem::path geneFile = PathFromUtf8(AbsolutePath(GeneFileName())).lexically_normal();
    const bool beside = geneFile.parent_path() == PathFromUtf8(Host().FileQuestions().StartFolder());
    const auto file =
        AskFileToOpen({"Open a gene file", beside ? Utf8FromPath(geneFile.filename()) : std::string(), TGeneFileSession::Filters, 0});
    if (!file) {
        ShowAction("No other file opened");
        return;
    }
    // The gene file and its list stay until the file chosen was read as a gene file; the grid's
    // steps stay in the history either way, the old list's go with it.
    if (FSession->OpenAnother(file->Path)) {
        FHistory.ForgetList();
        FSavedListState = FHistory.ListState();
    }
    UpdateCaption();
    UpdateStatus();
}
