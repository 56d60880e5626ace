#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Ui/FileQuestion.h"
#include "Ui/PictureOptions.h"
#include "Ui/ProgressHandle.h"
#include "Ui/Rect.h"
#include "Ui/Transfer.h"
#include "Ui/ValuesQuestion.h"

class TCanvas;
class TMenuItem;
struct TFont;
class TWinControl;
class TWindowHandle;
class TTimer;
class TTimerHandle;

// The answer Return gives to a Yes/No question.
enum class TDefaultAnswer { Yes, No };
// The answers to the question whether to save changes before they would be lost.
enum class TSaveChoice { Save, Discard, Cancel };

// The platform under the toolkit: windows, timers, the message loop, message boxes, questions
// to the user, progress windows, text measuring, picture files and the clipboard. The Qt
// host implements it for the screen; THeadlessHost (the default) for tests and for running
// without a display.
class THost {
public:
    THost() = default;
    THost(const THost&) = delete;
    THost& operator=(const THost&) = delete;
    virtual ~THost() = default;

    // A window for aControl, placed in its parent's window when it has a parent.
    virtual std::unique_ptr<TWindowHandle> CreateWindowHandle(TWinControl& aControl) = 0;
    // A running timer that calls aTimer.Tick() every aTimer.Interval() milliseconds (with
    // CatchUp and PacedToFrames as TTimer describes them). Throws EOutOfResources when the platform has no timer to give.
    virtual std::unique_ptr<TTimerHandle> CreateTimer(TTimer& aTimer) = 0;
    // Processes events until QuitLoop is called.
    virtual void RunLoop() = 0;
    virtual void QuitLoop() = 0;
    // An error message.
    virtual void ShowMessage(const std::string& aTitle, const std::string& aText) = 0;
    // A message that reports no error.
    virtual void ShowInformation(const std::string& aTitle, const std::string& aText) = 0;

    // Asks for one line of text, showing aValue first. True with the edited text in aValue when
    // accepted; false and aValue untouched when cancelled.
    virtual bool InputQuery(const std::string& aCaption, const std::string& aPrompt, std::string& aValue) = 0;
    // A Yes/No question; true for Yes. aDefault is the answer Return gives; Escape and closing
    // the question answer No.
    virtual bool Confirm(const std::string& aCaption, const std::string& aText, TDefaultAnswer aDefault) = 0;
    // Asks whether to save changes before they would be lost: Save, Discard or Cancel. Return
    // gives Save; Escape, closing the question and any other way out give Cancel.
    virtual TSaveChoice AskSaveChanges(const std::string& aCaption, const std::string& aText) = 0;
    // The progress window of a long operation described by aText (TProgressHandle); it goes
    // with the handle.
    virtual std::unique_ptr<TProgressHandle> BeginProgress(const std::string& aCaption, const std::string& aText) = 0;

    // Asks for an existing file to open, through the platform's file dialog, starting where
    // FileQuestions() says. The choice, or nullopt when cancelled; the chosen file's folder
    // is where the next file question starts.
    virtual std::optional<TFileChoice> AskFileToOpen(const TFileQuestion& aQuestion) = 0;
    // Asks for a file to save to, likewise. A name chosen without a suffix gets the chosen
    // filter's; a file that exists is chosen only once the user agreed to replace it.
    virtual std::optional<TFileChoice> AskFileToSave(const TFileQuestion& aQuestion) = 0;

    // Asks for several values at once (TValueField: choices and numbers), each shown with its
    // value first. True with the chosen values in aFields when accepted; false and aFields
    // untouched when cancelled.
    virtual bool AskValues(const std::string& aCaption, std::vector<TValueField>& aFields) = 0;

    // Paints a picture of aSize with aPaint (the canvas of the screen's kind, origin at the top
    // left, nothing drawn yet but anOptions' background) and writes it to aPath in anOptions'
    // format (PNG pixels or SVG shapes), replacing a file there as TFileReplacement does (its
    // permissions, owner and links kept). Throws EInOutError (with errno, or EIO when the
    // platform gives none) when it cannot be written, EINVAL for an empty size, EACCES for a
    // read-only file, EMLINK for a file with other names; the file is then as it was.
    virtual void SavePicture(const std::string& aPath, TSize aSize, const TPictureOptions& anOptions,
                             const std::function<void(TCanvas&)>& aPaint) = 0;

    // Puts aTransfer's text and picture on the system's clipboard, in place of what it held.
    // Throws EInOutError (ENOMEM) when the picture cannot be had; the clipboard is then as it was.
    virtual void CopyToClipboard(const TTransfer& aTransfer) = 0;
    // The clipboard's text (UTF-8, as another program or a copy put it there); TooLong, unread,
    // when it has more than aLimit bytes.
    virtual TOfferedText ClipboardText(size_t aLimit) = 0;
    // Hands aTransfer to the platform's drag and drop, for another program to take where the
    // mouse button is released; returns when the drag is over. The mouse press under way ends
    // first (TDragManager::ModalStarted), as for a modal window.
    virtual void DragOut(const TTransfer& aTransfer) = 0;

    // Shows the items of aMenu (as they are now: the caller updated their actions) as a menu at
    // aScreenPoint, and waits until it closes. The command the user picked (never a separator,
    // a submenu or a disabled item); nullptr when the menu was closed without a pick.
    virtual TMenuItem* PopupMenu(TMenuItem& aMenu, TPoint aScreenPoint) = 0;
    // The height of a form's menu bar, which the form keeps free at the top of its client area.
    virtual int MenuBarHeight() = 0;

    // The size of aText drawn in aFont, as the host's canvases measure it.
    virtual TSize TextExtent(const TFont& aFont, const std::string& aText) = 0;

    // The part of the screen that windows may take (the screen without its panels and docks),
    // in screen coordinates.
    virtual TRect WorkArea() = 0;

    // Where file questions start: the last folder chosen, which a program may keep between runs
    // (LastFolder, SetLastFolder), and the folder to use while there is none (SetFallbackFolder).
    TFileQuestionMemory& FileQuestions() { return FFileQuestions; }
    const TFileQuestionMemory& FileQuestions() const { return FFileQuestions; }

private:
    TFileQuestionMemory FFileQuestions;
};

// The host in use: the one installed with SetHost, else a process-wide THeadlessHost.
THost& Host();
// Installs aHost (nullptr: back to the headless default) and returns the one it replaces. The
// caller keeps aHost alive while it is installed.
THost* SetHost(THost* aHost);
