/*
 * Settles unsaved changes before asking for another gene file, then leaves the loading to
 * OpenGeneFile. Cancelling either question, or a save that does not succeed, keeps the list on
 * screen.
 */
#include "Breeder/BreederText.h"
#include "Breeder/FormBreeder.h"
#include "Ui/Dialogs.h"
#include "Ui/FileQuestion.h"

void TFormBreeder::OpenAnotherGeneFile() {
    if (Modified()) {
        switch (AskSaveChanges(ProgramName, "The gene list has changes that are not saved.\nSave them to " +
                                                GeneFileName() + " before opening another gene file?")) {
            case TSaveChoice::Save:
                if (!Save()) return;
                break;
            // Nothing is dropped yet: OpenGeneFile clears the list, so cancelling the file
            // question still keeps the changes.
            case TSaveChoice::Discard: break;
            case TSaveChoice::Cancel:
                ShowAction("No other file opened: the changes are still in the list");
                return;
        }
    }
    const auto file = AskFileToOpen({"Open a gene file", GeneFileName(), {{"Gene files", {"*.txt"}}}, 0});
    if (!file) {
        ShowAction("No other file opened");
        return;
    }
    OpenGeneFile(file->Path);
}
