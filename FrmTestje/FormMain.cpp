#include "FrmTestje/FormMain.h"

#include "FrmTestje/ViewerStats.h"
#include "Ui/forms/FormReader.h"
#include "Ui/forms/Published.h"
#include "Ui/forms/Resources.h"
#include "resources/TFORMMAIN.h"

TFormMain* FormMain = nullptr;

TFormMain::TFormMain(TComponent* anOwner) : TForm(anOwner) {
    ReadComponentResource(*this, ResourceText("TFORMMAIN"), "TFORMMAIN");
    // The worm mutates at the interval's full rate, also when the loop wakes up late. Its ticks
    // only change what the screen shows, so they may wait for the next frame: the program then
    // wakes up once per frame, not once per tick.
    if (Timer1 != nullptr) {
        Timer1->SetCatchUp(true);
        Timer1->SetPacedToFrames(true);
    }
}

void TFormMain::FormCreate(TObject*) { SetDoubleBuffered(true); }

void TFormMain::FormKeyDown(TObject*, uint16_t&, TShiftState) { Close(); }

void TFormMain::Timer1Timer(TObject*) {
    Worm1->Mutate();
    if (ViewerStats != nullptr) ViewerStats->TickHandled();
}

void TFormMain::Paint() {
    TForm::Paint();
    if (ViewerStats != nullptr) ViewerStats->FramePainted();
}

void RegisterFormMain() {
    RegisterTFORMMAINResource();
    RegisterPropertyTable(TPublished<TFormMain>("TFormMain", "TForm")
                              .Field("Timer1", &TFormMain::Timer1)
                              .Field("Worm1", &TFormMain::Worm1)
                              .Handler("FormCreate", &TFormMain::FormCreate)
                              .Handler("FormKeyDown", &TFormMain::FormKeyDown)
                              .Handler("Timer1Timer", &TFormMain::Timer1Timer)
                              .Release());
}

void UnregisterFormMain() { UnregisterPropertyTable("TFormMain"); }
