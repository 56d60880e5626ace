/*
 * Runs the host's message loop for the main form and gives exceptions that leave event handlers
 * one place to end. CallGuarded catches them and passes them to HandleException of the global
 * Application, which calls OnException or shows a message. Run and Terminate work together through
 * FTerminated and FRunning.
 */
#include "Ui/Application.h"

#include "Rtl/Exceptions.h"
#include "Ui/Host.h"
#include "Ui/ResetOnExit.h"

TApplication* Application = nullptr;

TApplication::TApplication() : TComponent(nullptr) {
    // A further application object leaves the first one installed, and the destructor clears the
    // pointer only if it is its own.
    if (Application == nullptr) Application = this;
}

TApplication::~TApplication() {
    Destroying();
    // The forms go while this is still an application, so that the main form's removal is
    // heard and nothing reaches a destroyed form through MainForm.
    DestroyComponents();
    if (Application == this) Application = nullptr;
}

void TApplication::Run() {
    if (FMainForm == nullptr || FTerminated) return;
    FMainForm->Show();
    // Terminate may have been called while the form was being shown. FRunning was still false
    // then, so the loop was not told to quit and must not be started.
    if (FTerminated) return;
    const TResetOnExit<bool> running(FRunning, true, false);
    Host().RunLoop();
}

void TApplication::Terminate() {
    FTerminated = true;
    if (FRunning) Host().QuitLoop();
}

void TApplication::ShowException(const std::exception& anException) {
    const std::string message = anException.what();
    if (FMessageDisplay)
        FMessageDisplay(message);
    else
        Host().ShowMessage(FTitle.empty() ? std::string("Error") : FTitle, message);
}

void TApplication::HandleException(const std::exception& anException) {
    if (!OnException) {
        ShowException(anException);
        return;
    }
    try {
        FireEvent(OnException, this, anException);
    } catch (const std::exception& inner) {
        // Shown directly, because passing it to HandleException would call the failing OnException
        // again.
        ShowException(inner);
    }
}

void TApplication::SetMessageDisplay(std::function<void(const std::string&)> aDisplay) {
    FMessageDisplay = std::move(aDisplay);
}

void TApplication::Notification(TComponent* aComponent, TOperation anOperation) {
    // Without this, MainForm and Run would use a destroyed form.
    if (anOperation == TOperation::opRemove && aComponent == FMainForm) FMainForm = nullptr;
    TComponent::Notification(aComponent, anOperation);
}

void CallGuarded(const std::function<void()>& aHandler) {
    try {
        aHandler();
    } catch (const std::exception& e) {
        if (Application == nullptr) throw;
        Application->HandleException(e);
    } catch (...) {
        if (Application == nullptr) throw;
        Application->HandleException(Exception("Unknown exception"));
    }
}
