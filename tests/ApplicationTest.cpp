/*
 * Exercises the application object's life on a headless host: creating forms, running the loop,
 * reporting exceptions and shutting down. Constructing a TApplication sets the global Application
 * pointer and destroying it clears that pointer, which CallGuarded depends on to have somewhere to
 * report. The host scope is declared before the application, so it is destroyed after it and can
 * still be asked about timers and messages. A form that closes itself from a timer lets Run end
 * without user input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessHostScope.h"
#include "Ui/Application.h"
#include "Ui/Timer.h"

namespace {

using Log = std::vector<std::string>;

// A form with a timer that closes it after a number of ticks.
class TTickingForm : public TForm {
public:
    explicit TTickingForm(TComponent* anOwner) : TForm(anOwner) {
        Ticker = Create<TTimer>(this);
        Ticker->SetInterval(1);
        // The timer belongs to the form, so the captured this stays valid for as long as the
        // callback can fire. Ticks goes 1, 2, 3, and the third tick closes the form.
        Ticker->SetOnTimer([this](TObject*) {
            if (++Ticks == 3) Close();
        });
    }
    TTickingForm(const TTickingForm&) = delete;
    TTickingForm& operator=(const TTickingForm&) = delete;
    ~TTickingForm() override {
        if (DestroyLog != nullptr) DestroyLog->push_back("form destroyed, application " +
                                                         std::string(Application != nullptr ? "alive" : "gone"));
    }
    TTimer* Ticker = nullptr;
    int Ticks = 0;
    // Not owned. Null means the destructor logs nothing; otherwise the log must outlive the form.
    Log* DestroyLog = nullptr;
};

}  // namespace

TEST(Application, TheFirstFormIsTheMainFormAndRunLoopsUntilItCloses) {
    THeadlessHostScope host;
    TApplication application;
    EXPECT_EQ(&application, Application);
    TTickingForm* main = nullptr;
    TForm* second = nullptr;
    application.CreateForm(main);
    application.CreateForm(second);
    ASSERT_NE(nullptr, main);
    EXPECT_EQ(main, application.MainForm());
    EXPECT_EQ(&application, main->Owner());
    EXPECT_EQ(&application, second->Owner());

    application.Run();

    EXPECT_EQ(3, main->Ticks);
    EXPECT_TRUE(application.Terminated());
    // Closing the main form ends the loop but neither hides it nor frees its handle. The second
    // form was created but not shown by Run.
    EXPECT_TRUE(main->Visible());
    EXPECT_TRUE(main->HandleAllocated());
    EXPECT_FALSE(second->Visible());
}

TEST(Application, RunReturnsAtOnceWithoutMainFormOrWhenTerminated) {
    THeadlessHostScope host;
    TApplication application;
    application.Run();
    TForm* main = nullptr;
    application.CreateForm(main);
    application.Terminate();
    application.Run();
    EXPECT_FALSE(main->Visible());
}

TEST(Application, ExceptionsFromHandlersAreShownAndTheCallerGoesOn) {
    THeadlessHostScope host;
    TApplication application;
    application.SetTitle("Viewer");

    CallGuarded([] { throw EInOutError(2); });
    // An int is not a std::exception, so there is no what() to show and a fixed text stands in.
    CallGuarded([] { throw 42; });
    EXPECT_EQ((std::vector<std::string>{EInOutError(2).what(), "Unknown exception"}), host.Host().Messages());

    Log shown;
    application.SetMessageDisplay([&](const std::string& aMessage) { shown.push_back("display: " + aMessage); });
    CallGuarded([] { throw Exception("first"); });
    application.OnException = [&](TObject* Sender, const std::exception& e) {
        shown.push_back(std::string("hook: ") + e.what() + (Sender == &application ? " from the application" : ""));
        // An exception thrown by the hook itself goes to the message display, without calling the
        // hook again.
        if (std::string(e.what()) == "second") throw Exception("hook failed");
    };
    CallGuarded([] { throw Exception("second"); });
    EXPECT_EQ((Log{"display: first", "hook: second from the application", "display: hook failed"}), shown);
    // Still the two from before: once a display is set, messages no longer reach the host.
    EXPECT_EQ(2u, host.Host().Messages().size());
}

TEST(Application, WithoutAnApplicationAGuardedExceptionPassesOn) {
    ASSERT_EQ(nullptr, Application);
    EXPECT_THROW(CallGuarded([] { throw Exception("nobody to show it"); }), Exception);
}

TEST(Application, DestroysItsFormsAtShutDownWhileStillInstalled) {
    THeadlessHostScope host;
    Log log;
    {
        TApplication application;
        TTickingForm* main = nullptr;
        application.CreateForm(main);
        main->DestroyLog = &log;
        TTickingForm* other = nullptr;
        application.CreateForm(other);
        other->DestroyLog = &log;
        delete application.Components(1);  // the second form, destroyed from outside
        EXPECT_EQ(main, application.MainForm());
        EXPECT_EQ(1, application.ComponentCount());
        // Two ticking forms started two timers; deleting one form took its timer along, leaving 1.
        EXPECT_EQ(1, host.Host().RunningTimers());
    }
    // The first entry comes from the explicit delete, the second from the application's destructor
    // at the end of the block.
    EXPECT_EQ((Log{"form destroyed, application alive", "form destroyed, application alive"}), log);
    EXPECT_EQ(nullptr, Application);
    EXPECT_EQ(0, host.Host().RunningTimers());
}

TEST(Application, ADestroyedMainFormIsForgotten) {
    THeadlessHostScope host;
    TApplication application;
    TForm* main = nullptr;
    application.CreateForm(main);
    delete application.Components(0);
    EXPECT_EQ(nullptr, application.MainForm());
    application.Run();  // nothing to show
}
