/*
 * Builds the form from its registered description and binds each worm's double click by hand.
 * RegisterFormGenePanel has to run before a form is made, because the constructor reads the
 * resource it registers and needs the published table to fill Panel1.
 */
#include "FormGenePanel.h"

#include "Ui/forms/FormReader.h"
#include "Ui/forms/Published.h"
#include "Ui/forms/Resources.h"
#include "Worms/GeneBoxRegistration.h"
#include "Worms/Worm.h"
#include "resources/FORMGENEPANEL.h"

TFormGenePanel* FormGenePanel = nullptr;

TFormGenePanel::TFormGenePanel(TComponent* anOwner) : TForm(anOwner) {
    ReadComponentResource(*this, ResourceText("FORMGENEPANEL"), "FORMGENEPANEL");
    // Panel1 is null until the reading above sets it, so this loop has to come second.
    for (int32_t i = 0; i < Panel1->WormCount(); ++i)
        Panel1->Worm(i)->OnDblClick = [this](TObject* Sender) { WormDblClick(Sender); };
}

void TFormGenePanel::Genes1GetGeneName(TObject*, TGene*, std::string& aName) {
    // Counts before naming, so a fresh form gives worm1 first and no number comes twice.
    aName = "worm" + std::to_string(++FKept);
}

// The first click of the double click has made the worm the parent already.
void TFormGenePanel::WormDblClick(TObject*) { Panel1->Mate(); }

void RegisterFormGenePanel() {
    RegisterFORMGENEPANELResource();
    RegisterGeneBox();
    RegisterPropertyTable(TPublished<TFormGenePanel>("TFormGenePanel", "TForm")
                              .Field("Panel1", &TFormGenePanel::Panel1)
                              .Field("Genes1", &TFormGenePanel::Genes1)
                              .Field("Hint1", &TFormGenePanel::Hint1)
                              .Handler("Genes1GetGeneName", &TFormGenePanel::Genes1GetGeneName));
}

void UnregisterFormGenePanel() {
    UnregisterPropertyTable("TFormGenePanel");
    UnregisterGeneBox();
}
