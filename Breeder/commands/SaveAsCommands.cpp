/*
 * Saves the gene list to a file the user picks; the list counts as saved only after the session's
 * save succeeds, so a cancelled dialog or failed save leaves that mark alone.
 */
#include "Breeder/ui/FormBreeder.h"
#include "Breeder/ui/BreederText.h"
#include "Ui/Dialogs.h"
#include "Ui/FileQuestion.h"

bool TFormBreeder::SaveAs() {
    const auto file = AskFileToSave({"Save the gene list as", FileNameOnly(GeneFileName()), TGeneFileSession::Filters, 0});
    if (!file) {
        ShowAction("Save as: nothing saved (the dialog was cancelled); the gene file is still " + FileNameOnly(GeneFileName()));
        return false;
    }
    if (!FSession->SaveAs(file->Path)) return false;
    FSavedListState = FHistory.ListState();
    UpdateCaption();
    return true;
}
