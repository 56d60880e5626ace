#include <cstdio>
#include <optional>
#include <string>

#include "FrmTestje/FormMain.h"
#include "FrmTestje/ViewerStats.h"
#include "Ui/Application.h"
#include "Ui/forms/Resources.h"
#include "Ui/qt/QtHost.h"
#include "Ui/qt/QtProgram.h"
#include "Worms/WormsUnitScope.h"
#include "resources/MAINICON.h"

namespace {

// Counts ticks and frames for as long as it lives, when the environment asks for it, and
// prints them at the end.
class TStatsScope {
public:
    TStatsScope() {
        if (TViewerStats::WantedByEnvironment()) ViewerStats = &FStats.emplace();
    }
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

void RunViewer() {
    TWormsUnitScope unit;
    RegisterFormMain();
    unit.FinalizeFirst(UnregisterFormMain);
    TQtHost::SetWindowIcon(std::string(ResourceText("MAINICON")));
    const TStatsScope stats;
    // The application's components (FormMain with Timer1 and Worm1) go with it, before the
    // unit finalizations.
    TApplication application;
    application.CreateForm(FormMain);
    application.Run();
}

}  // namespace

int main(int argc, char** argv) {
    RegisterMAINICONResource();
    return RunQtProgram(argc, argv, [](TQtHost&) { RunViewer(); });
}
