/*
 * Runs a program's body with Qt and the toolkit's host set up around it, and turns an exception
 * into a message and an exit code. The application is declared outside the inner block, so the
 * host is destroyed before it.
 */
#include "Ui/qt/QtProgram.h"

#include <QApplication>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "Ui/Host.h"
#include "Ui/qt/QtDisplayCheck.h"
#include "Ui/qt/QtHost.h"

int RunQtProgram(int& argc, char** argv, const std::function<void(TQtHost& aHost)>& aBody) {
    if (const auto problem = DisplayProblem()) {
        std::fprintf(stderr, "cannot open a display: %s\n", problem->c_str());
        return 1;
    }
    std::unique_ptr<QApplication> application;
    if (QCoreApplication::instance() == nullptr) application = std::make_unique<QApplication>(argc, argv);
    int exitCode = 0;
    {
        TQtHost host;
        THost* previous = SetHost(&host);
        bool failed = false;
        std::string failure;
        try {
            aBody(host);
        } catch (const std::exception& e) {
            failed = true;
            // The text is copied because what() lasts no longer than the exception, and the
            // message is shown after the handlers, while the host is still installed.
            failure = e.what();
        } catch (...) {
            failed = true;
            failure = "Unknown exception";
        }
        if (failed) {
            exitCode = 1;
            std::fprintf(stderr, "%s\n", failure.c_str());
            host.ShowMessage("Error", failure);
        }
        SetHost(previous);
        // Widgets whose controls went while an event of theirs was handled.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return exitCode;
}
