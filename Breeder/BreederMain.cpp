#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "Breeder/FormBreeder.h"
#include "Ui/Application.h"
#include "Ui/qt/QtHost.h"
#include "Ui/qt/QtProgram.h"
#include "Worms/WormsUnitScope.h"

namespace {

constexpr const char* Usage = "usage: worms-breeder [gene file]   (default: genes.txt in the current folder)";

void RunBreeder(const std::string& aGeneFile) {
    TWormsUnitScope unit;
    RegisterFormBreeder();
    unit.FinalizeFirst(UnregisterFormBreeder);
    TApplication application;
    application.SetTitle("Breeder");
    application.CreateForm(FormBreeder);
    // Shown first, so that a message about the gene file appears over the window.
    FormBreeder->Show();
    FormBreeder->OpenGeneFile(aGeneFile);
    application.Run();
    // Closed by the window's close button: unsaved genes are offered for saving first.
    if (FormBreeder != nullptr) FormBreeder->SaveBeforeExit();
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::puts(Usage);
            return 0;
        }
    }
    return RunQtProgram(argc, argv, [&argc, argv](TQtHost&) {
        // Qt has taken its own options out by now.
        if (argc > 2) throw std::invalid_argument(Usage);
        RunBreeder(argc == 2 ? argv[1] : TFormBreeder::DefaultGeneFile);
    });
}
