#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <memory>
#include <string>
#include <vector>

#include "Ui/Application.h"
#include "Ui/Form.h"
#include "Ui/Host.h"
#include "Ui/qt/QtHost.h"

// A TQtHost installed for the test and an application object. At the end the application
// object goes with its forms, the deletions that Qt deferred run, and the previous host is put
// back.
class QtHostFixture : public ::testing::Test {
public:
    QtHostFixture() : FPrevious(SetHost(&Host)) {}
    QtHostFixture(const QtHostFixture&) = delete;
    QtHostFixture& operator=(const QtHostFixture&) = delete;
    ~QtHostFixture() override {
        App.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetHost(FPrevious);
    }

protected:
    struct TBounds {
        int Left, Top, Width, Height;
    };

    // A form without a border at aBounds, made by the application object; not shown yet.
    TForm* MakeForm(TBounds aBounds) {
        TForm* form = nullptr;
        App->CreateForm(form);
        form->SetBorderStyle(TFormBorderStyle::bsNone);
        form->SetBounds(aBounds.Left, aBounds.Top, aBounds.Width, aBounds.Height);
        return form;
    }

    // The host's messages go to Messages instead of message boxes.
    void CollectMessages() {
        Host.SetMessageHook([this](const std::string&, const std::string& aText) { Messages.push_back(aText); });
    }

    TQtHost Host;

private:
    THost* FPrevious;

protected:
    std::vector<std::string> Messages;
    std::unique_ptr<TApplication> App = std::make_unique<TApplication>();
};
