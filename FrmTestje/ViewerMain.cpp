/*
 * Runs the viewer: main answers the command-line options first, then registers the icon and hands
 * RunViewer to the Qt host. RunViewer registers the form, creates it and stays in the
 * application's loop until that ends. Its locals are destroyed in reverse order, so the
 * application goes first, then the statistics scope, then the unit scope.
 */
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "FrmTestje/FormMain.h"
#include "FrmTestje/ViewerStats.h"
#include "Rtl/ProgramAbout.h"
#include "Ui/Application.h"
#include "Ui/forms/Resources.h"
#include "Ui/qt/QtHost.h"
#include "Ui/qt/QtProgram.h"
#include "Worms/WormsUnitScope.h"
#include "Worms/core/Version.h"
#include "resources/MAINICON.h"

namespace {

constexpr TProgramAbout About{"worms-viewer", WormsVersion,
                              "usage: worms-viewer [--help | --version]\n"
                              "Shows one worm over the whole screen that wriggles without pause.\n"
                              "A left click marks it (yellow border), a right click too (blue; both: lime);\n"
                              "any key ends the program.\n"};

// Counts ticks and frames for as long as it lives, when the environment asks for it, and
// prints them at the end.
class TStatsScope {
public:
    TStatsScope() {
        if (TViewerStats::WantedByEnvironment()) ViewerStats = &FStats.emplace();
    }
    // ViewerStats points into FStats, so a copy would leave the pointer on the other object.
    TStatsScope(const TStatsScope&) = delete;
    TStatsScope& operator=(const TStatsScope&) = delete;
    ~TStatsScope() {
        if (!FStats) return;
        ViewerStats = nullptr;
        FStats->Report(stderr);
    }

private:
    std::optional<TViewerStats> FStats;
};

void RunViewer(TQtHost& aHost) {
    TWormsUnitScope unit;
    RegisterFormMain();
    unit.FinalizeFirst(UnregisterFormMain);
    TQtHost::SetWindowIcon(std::string(ResourceText("MAINICON")));
    // Declared before the application, so that the counter outlives the form whose ticks and
    // paints use it.
    const TStatsScope stats;
    // The application's components (FormMain with Timer1 and Worm1) go with it, before the
    // unit finalizations.
    TApplication application;
    application.CreateForm(FormMain);
    // Comes after CreateForm, since the form's constructor loads Timer1 and turns both settings
    // on.
    if (TViewerStats::EveryTickWanted()) {
        aHost.SetFrameInterval(std::chrono::nanoseconds(0));
        FormMain->Timer1->SetCatchUp(false);
        FormMain->Timer1->SetPacedToFrames(false);
    }
    application.Run();
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto answered = AnswerAboutOptions({argv + 1, argv + argc}, About, stdout)) return *answered;
    RegisterMAINICONResource();
    return RunQtProgram(argc, argv, [](TQtHost& aHost) { RunViewer(aHost); });
}
