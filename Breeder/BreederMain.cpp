#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

#include "Breeder/io/AnimationExport.h"
#include "Breeder/ui/FormBreeder.h"
#include "Breeder/io/SessionFile.h"
#include "Breeder/io/SettingsFile.h"
#include "Render/AnimationWriter.h"
#include "Rtl/ProgramAbout.h"
#include "Rtl/ProgramArguments.h"
#include "Ui/Application.h"
#include "Ui/forms/Resources.h"
#include "Ui/qt/QtHost.h"
#include "Ui/qt/QtProgram.h"
#include "Worms/WormsUnitScope.h"
#include "Worms/core/Version.h"
#include "resources/MAINICON.h"

namespace {

constexpr const char* Usage =
    "usage: worms-breeder [--fresh] [--] [gene file]   (default: the last run's, else genes.txt in the current folder)";

constexpr TProgramAbout About{"worms-breeder", WormsVersion,
                              "usage: worms-breeder [--fresh] [--] [gene file]   (default: the last run's, else genes.txt in the current folder)\n"
                              "       worms-breeder --help | --version\n"
                              "Breeds worms by hand: a grid of worms, bred from a marked parent and partner,\n"
                              "and a list of named genes kept in the gene file. The grid, its marks, locks and\n"
                              "settings, the gene file, the window's place and the picture choices are kept on\n"
                              "quitting and come back at the next start, from\n"
                              "$XDG_STATE_HOME/worms-breeder/session.json (default ~/.local/state/...).\n"
                              "One window at a time keeps it: a second one started meanwhile writes nothing there.\n"
                              "  --fresh   start afresh instead, as a first start (the kept session is replaced on quitting)\n"
                              "Mouse: a left click marks the parent, a right click the partner, a middle click or\n"
                              "Ctrl+click locks; a worm dragged onto a worm mates the two (the dragged one the partner);\n"
                              "in the drawing mode (D, left with Escape) a left stroke on a worm draws it.\n"
                              "Keys: arrows and Shift+arrows move the parent and partner marks, Shift+Escape clears the\n"
                              "partner, Enter mates; every key is shown at the window's foot and described, with the\n"
                              "mouse, in the manual page, worms-breeder(1).\n"};

struct TCommandLine {
    // The gene file named; none: the last run's (kept with the session), else the default.
    std::optional<std::string> GeneFile;
    bool Fresh = false;
};

// The arguments after the program's name (Qt's own options taken out): --fresh, then the gene
// file; "--" ends the options, for a file whose name starts with "--".
TCommandLine ReadCommandLine(int argc, char** argv) {
    TCommandLine line;
    bool options = true;
    int files = 0;
    for (const std::string& argument : ProgramArguments(argc, argv)) {
        if (options && argument == "--") {
            options = false;
        } else if (options && argument == "--fresh") {
            line.Fresh = true;
        } else if (options && argument.size() > 1 && argument[0] == '-' && argument[1] == '-') {
            throw std::invalid_argument("unknown option " + argument + "\n" + Usage);
        } else if (++files > 1) {
            throw std::invalid_argument(Usage);
        } else {
            line.GeneFile = argument;
        }
    }
    return line;
}

void RunBreeder(const TCommandLine& aLine) {
    TWormsUnitScope unit;
    RegisterFormBreeder();
    SetAnimationWriter(WriteAnimationFile);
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
    const auto session = SessionFile::DefaultPath();
    if (aLine.GeneFile) {
        FormBreeder->OpenGeneFile(*aLine.GeneFile);
    } else {
        // A look at the session, which is read (and set aside when damaged) only below.
        std::string remembered;
        if (session && !aLine.Fresh)
            if (const auto kept = SessionFile::Read(*session, SessionFile::TDamagedFile::Leave).Session) remembered = kept->GeneFile;
        FormBreeder->OpenRememberedGeneFile(remembered);
    }
    if (const auto settings = SettingsFile::DefaultPath()) FormBreeder->UseSettingsFile(*settings);
    if (session) FormBreeder->UseSessionFile(*session, aLine.Fresh);
    // Ctrl+Q and the window's close button both ask the form first (Save / Discard / Cancel).
    application.Run();
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto answered = AnswerAboutOptions({argv + 1, argv + argc}, About, stdout)) return *answered;
    RegisterMAINICONResource();
    return RunQtProgram(argc, argv, [&argc, argv](TQtHost&) {
        // Qt has taken its own options out by now.
        RunBreeder(ReadCommandLine(argc, argv));
    });
}
