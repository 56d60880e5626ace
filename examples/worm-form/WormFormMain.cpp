// worm-form [ticks]: a window with a worm that wriggles until a key is pressed, or for the given
// number of timer ticks. Then it says how many ticks there were and whether the gene changed.
#include <charconv>
#include <cstdio>
#include <cstring>

#include "FormWorm.h"
#include "Ui/Application.h"      // TApplication
#include "Ui/qt/QtProgram.h"     // RunQtProgram
#include "Worms/WormsUnitScope.h"
#include "Worms/core/Gene.h"

int main(int argc, char** argv) {
    int ticks = 0;
    const char* end = argc == 2 ? argv[1] + std::strlen(argv[1]) : nullptr;
    if (argc > 2 || (argc == 2 && (std::from_chars(argv[1], end, ticks).ptr != end || ticks <= 0))) {
        std::fprintf(stderr, "usage: worm-form [ticks]\n");
        return 2;
    }
    // RunQtProgram opens the display (or says in one line why it cannot), installs the Qt host
    // and runs the body; an exception that leaves the body is shown and gives 1.
    return RunQtProgram(argc, argv, [ticks](TQtHost&) {
        TWormsUnitScope unit;  // the library's classes, registered for the run
        RegisterFormWorm();
        unit.FinalizeFirst(UnregisterFormWorm);
        // The program makes its own application object; its forms go with it.
        TApplication application;
        application.CreateForm(FormWorm);
        FormWorm->TicksToRun = ticks;
        const TGene before(FormWorm->Worm1->Gene());
        application.Run();
        bool changed = before.Size() != FormWorm->Worm1->Gene()->Size();
        for (int32_t i = 0; !changed && i < before.Size(); ++i) changed = before[i] != (*FormWorm->Worm1->Gene())[i];
        std::printf("worm-form: %d ticks, the gene %s\n", FormWorm->Ticks(), changed ? "changed" : "did not change");
    });
}
