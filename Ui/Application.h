#pragma once

#include <exception>
#include <functional>
#include <string>

#include "Ui/Component.h"
#include "Ui/Form.h"

// The application object: owns the forms made with CreateForm (the first is the main form),
// runs the host's message loop, and reports exceptions that leave event handlers.
class TApplication : public TComponent {
public:
    // Installs itself as the global Application when none is installed.
    TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;
    ~TApplication() override;

    // Makes a form of class T owned by the application, sets aReference to it, and makes it
    // the main form when it is the first form. OnCreate has fired by then.
    template <class T>
    void CreateForm(T*& aReference) {
        T* form = Create<T>(this);
        aReference = form;
        if (FMainForm == nullptr) FMainForm = dynamic_cast<TForm*>(form);
    }

    TForm* MainForm() const { return FMainForm; }

    // Shows the main form and runs the host's loop until Terminate. Returns at once when there
    // is no main form or Terminate was already called.
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }

    // Shows the exception's message through the message display (the host's message box by
    // default) and returns.
    void ShowException(const std::exception& anException);
    // What the host calls for an exception that left a handler: OnException when assigned,
    // else ShowException.
    void HandleException(const std::exception& anException);

    // Replaces the message display; an empty function restores the host's message box.
    void SetMessageDisplay(std::function<void(const std::string& aMessage)> aDisplay);

    std::string Title() const { return FTitle; }
    void SetTitle(const std::string& aValue) { FTitle = aValue; }

    std::function<void(TObject* Sender, const std::exception& anException)> OnException;

    void Notification(TComponent* aComponent, TOperation anOperation) override;

private:
    TForm* FMainForm = nullptr;
    bool FTerminated = false;
    bool FRunning = false;
    std::string FTitle;
    std::function<void(const std::string&)> FMessageDisplay;
};

// The program's application object, set by the program entry (TApplication's constructor).
extern TApplication* Application;

// Runs an event handler for the host: an exception that leaves it goes to
// Application->HandleException and the caller goes on. Without an application object the
// exception passes on.
void CallGuarded(const std::function<void()>& aHandler);
