// gene-panel: a window with a grid of worms to breed with the mouse and a list to keep genes in.
#include "FormGenePanel.h"
#include "Ui/Application.h"
#include "Ui/qt/QtProgram.h"
#include "Worms/WormsUnitScope.h"

int main(int argc, char** argv) {
    return RunQtProgram(argc, argv, [](TQtHost&) {
        TWormsUnitScope unit;
        RegisterFormGenePanel();
        unit.FinalizeFirst(UnregisterFormGenePanel);
        TApplication application;
        application.CreateForm(FormGenePanel);
        application.Run();
    });
}
