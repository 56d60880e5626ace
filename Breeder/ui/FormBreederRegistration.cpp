// The breeding program's form registered with the form reader: its resource, its published
// fields and handlers, and the classes its description names.
#include "Breeder/ui/FormBreeder.h"
#include "FrmTestje/FormMain.h"
#include "Ui/forms/Published.h"
#include "Ui/forms/Resources.h"
#include "Worms/GeneBoxRegistration.h"
#include "resources/TFORMBREEDER.h"

namespace {

// Whether RegisterFormBreeder registered the viewer's form (a program may have done so itself).
bool ViewerFormRegistered = false;

}  // namespace

void RegisterFormBreeder() {
    RegisterGeneBox();
    // The viewer's form shows a worm wriggling over the whole screen.
    if (FindPropertyTable("TFormMain") == nullptr) {
        RegisterFormMain();
        ViewerFormRegistered = true;
    }
    RegisterTFORMBREEDERResource();
    RegisterPropertyTable(TPublished<TFormBreeder>("TFormBreeder", "TForm")
                              .Field("WormPanel", &TFormBreeder::WormPanel)
                              .Field("ListPanel", &TFormBreeder::ListPanel)
                              .Field("ListLabel", &TFormBreeder::ListLabel)
                              .Field("GeneBox", &TFormBreeder::GeneBox)
                              .Field("SettingsPanel", &TFormBreeder::SettingsPanel)
                              .Field("StatusPanel", &TFormBreeder::StatusPanel)
                              .Field("StatusLabel", &TFormBreeder::StatusLabel)
                              .Field("KeysLabel1", &TFormBreeder::KeysLabel1)
                              .Field("KeysLabel2", &TFormBreeder::KeysLabel2)
                              .Handler("FormCreate", &TFormBreeder::FormCreate)
                              .Handler("FormCloseQuery", &TFormBreeder::FormCloseQuery)
                              .Handler("WormPanelMarkChanged", &TFormBreeder::WormPanelMarkChanged)
                              .Handler("GeneBoxGetGeneName", &TFormBreeder::GeneBoxGetGeneName)
                              .Release());
}

void UnregisterFormBreeder() {
    UnregisterPropertyTable("TFormBreeder");
    if (ViewerFormRegistered) {
        UnregisterFormMain();
        ViewerFormRegistered = false;
    }
    UnregisterGeneBox();
}
