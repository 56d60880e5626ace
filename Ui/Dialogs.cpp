/*
 * Puts the program's questions, progress windows, messages and picture files through whatever
 * Host() returns at the moment of the call. The functions keep no state and hand arguments and
 * results on unchanged. Only ShowMessage and the shorter SavePicture supply something themselves:
 * a title and default picture options.
 */
#include "Ui/Dialogs.h"

#include "Rtl/ProgramName.h"
#include "Ui/Application.h"
#include "Ui/Host.h"

namespace {

// Takes the first name that isn't empty: the application's title, then the program's name, then a
// fixed word. Application may be null, so it is tested before its title is read.
std::string MessageTitle() {
    if (Application != nullptr && !Application->Title().empty()) return Application->Title();
    // The name the program was started under, as a window manager shows it.
    if (std::string name = ProgramName(); !name.empty()) return name;
    return "Message";
}

}  // namespace

bool InputQuery(const std::string& aCaption, const std::string& aPrompt, std::string& aValue) {
    return Host().InputQuery(aCaption, aPrompt, aValue);
}

bool Confirm(const std::string& aCaption, const std::string& aText, TDefaultAnswer aDefault) {
    return Host().Confirm(aCaption, aText, aDefault);
}

TSaveChoice AskSaveChanges(const std::string& aCaption, const std::string& aText) {
    return Host().AskSaveChanges(aCaption, aText);
}

std::unique_ptr<TProgressHandle> BeginProgress(const std::string& aCaption, const std::string& aText) {
    return Host().BeginProgress(aCaption, aText);
}

std::optional<TFileChoice> AskFileToOpen(const TFileQuestion& aQuestion) { return Host().AskFileToOpen(aQuestion); }

std::optional<TFileChoice> AskFileToSave(const TFileQuestion& aQuestion) { return Host().AskFileToSave(aQuestion); }

void ShowMessage(const std::string& aText) { Host().ShowInformation(MessageTitle(), aText); }

void SavePicture(const std::string& aPath, TSize aSize, const std::function<void(TCanvas&)>& aPaint) {
    // Default-constructed options stand in for the argument the caller left out.
    Host().SavePicture(aPath, aSize, TPictureOptions{}, aPaint);
}

void SavePicture(const std::string& aPath, TSize aSize, const TPictureOptions& anOptions,
                 const std::function<void(TCanvas&)>& aPaint) {
    Host().SavePicture(aPath, aSize, anOptions, aPaint);
}

bool AskValues(const std::string& aCaption, std::vector<TValueField>& aFields) {
    return Host().AskValues(aCaption, aFields);
}
