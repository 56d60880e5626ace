#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Ui/FileQuestion.h"
#include "Ui/Host.h"
#include "Ui/Rect.h"

class TCanvas;

// Questions, messages and picture files for programs, through the host in use (Host()).

// Asks for one line of text, showing aValue first. True with the edited text in aValue when
// accepted; false and aValue untouched when cancelled.
bool InputQuery(const std::string& aCaption, const std::string& aPrompt, std::string& aValue);
// A Yes/No question; true for Yes. Return answers aDefault; Escape and closing answer No.
bool Confirm(const std::string& aCaption, const std::string& aText, TDefaultAnswer aDefault = TDefaultAnswer::Yes);
// Save / Discard / Cancel before changes would be lost: Return saves, Escape and closing cancel.
TSaveChoice AskSaveChanges(const std::string& aCaption, const std::string& aText);
// The progress window of a long operation (TProgressHandle): shown only when the operation takes
// longer than a moment; it goes with the handle.
std::unique_ptr<TProgressHandle> BeginProgress(const std::string& aCaption, const std::string& aText);
// Asks for an existing file to open, or for a file to save to (asking before one is replaced),
// through the platform's file dialog; nullopt when cancelled (THost::AskFileToOpen,
// AskFileToSave).
std::optional<TFileChoice> AskFileToOpen(const TFileQuestion& aQuestion);
std::optional<TFileChoice> AskFileToSave(const TFileQuestion& aQuestion);
// A message that reports no error, titled with the application's title (the program's name
// when it has none).
void ShowMessage(const std::string& aText);
// Paints a picture of aSize with aPaint and writes it to aPath as PNG; throws EInOutError when
// it cannot be written, leaving no half-written file (THost::SavePicture).
void SavePicture(const std::string& aPath, TSize aSize, const std::function<void(TCanvas&)>& aPaint);
// The same in anOptions' format and background.
void SavePicture(const std::string& aPath, TSize aSize, const TPictureOptions& anOptions,
                 const std::function<void(TCanvas&)>& aPaint);
// Several values in one question; true with the values chosen in aFields (THost::AskValues).
bool AskValues(const std::string& aCaption, std::vector<TValueField>& aFields);
