#include <cstdio>
#include <stdexcept>
#include <string>

#include "Breeder/FormBreeder.h"
#include "Breeder/SettingsFile.h"
#include "Rtl/ProgramAbout.h"
#include "Ui/Application.h"
#include "Ui/forms/Resources.h"
#include "Ui/qt/QtHost.h"
#include "Ui/qt/QtProgram.h"
#include "Worms/WormsUnitScope.h"
#include "Worms/core/Version.h"
#include "resources/MAINICON.h"

namespace {

constexpr const char* Usage = "usage: worms-breeder [gene file]   (default: genes.txt in the current folder)";

constexpr TProgramAbout About{"worms-breeder", WormsVersion,
                              "usage: worms-breeder [gene file]   (default: genes.txt in the current folder)\n"
                              "       worms-breeder --help | --version\n"
                              "Breeds worms by hand: a grid of worms, bred from a marked parent and partner,\n"
                              "and a list of named genes kept in the gene file. The keys and the mouse are\n"
                              "described in the manual page, worms-breeder(1).\n"};

void RunBreeder(const std::string& aGeneFile) {
    TWormsUnitScope unit;
    RegisterFormBreeder();
    unit.FinalizeFirst(UnregisterFormBreeder);
    TQtHost::SetWindowIcon(std::string(ResourceText("MAINICON")));
    TApplication application;
    application.SetTitle("Breeder");
    application.CreateForm(FormBreeder);
    // Shown first, so that a message about the gene file appears over the window.
    FormBreeder->Show();
    // The keys start as the grid's: the list takes the focus (it leaves every key to the form),
    // not the first slider of the settings.
    FormBreeder->SetActiveControl(FormBreeder->GeneBox);
    FormBreeder->OpenGeneFile(aGeneFile);
    if (const auto settings = SettingsFile::DefaultPath()) FormBreeder->UseSettingsFile(*settings);
    // Ctrl+Q and the window's close button both ask the form first (Save / Discard / Cancel).
    application.Run();
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto answered = AnswerAboutOptions({argv + 1, argv + argc}, About, stdout)) return *answered;
    RegisterMAINICONResource();
    return RunQtProgram(argc, argv, [&argc, argv](TQtHost&) {
        // Qt has taken its own options out by now.
        if (argc > 2) throw std::invalid_argument(Usage);
        RunBreeder(argc == 2 ? argv[1] : TFormBreeder::DefaultGeneFile);
    });
}
