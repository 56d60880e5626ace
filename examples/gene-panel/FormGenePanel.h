#pragma once

#include <string>

#include "Ui/Form.h"
#include "Ui/Label.h"
#include "Worms/GeneBox.h"
#include "Worms/WormPanel.h"
#include "Worms/core/Gene.h"

// A grid of worms bred with the mouse, beside a list of kept genes. A left click on a worm makes
// it the parent, a right click the partner; a double click makes that worm the parent and breeds
// every other worm from it and the partner (TWormPanel::Mate). A worm dragged onto the list is
// kept there as "worm1", "worm2", ...; a gene dragged from the list onto a worm gives the worm
// that gene. The layout comes from the description FormGenePanel.frm (the resource
// FORMGENEPANEL), which the constructor reads.
class TFormGenePanel : public TForm {
public:
    explicit TFormGenePanel(TComponent* anOwner);

    TWormPanel* Panel1 = nullptr;
    TGeneBox* Genes1 = nullptr;
    TLabel* Hint1 = nullptr;

    // The list's OnGetGeneName: names a dropped worm's gene.
    void Genes1GetGeneName(TObject* Sender, TGene* aGene, std::string& aName);
    // Every worm's OnDblClick, bound by the constructor (the panel makes its worms itself).
    void WormDblClick(TObject* Sender);

private:
    int FKept = 0;
};

extern TFormGenePanel* FormGenePanel;

// Registers the resource FORMGENEPANEL, the gene box (which the library's unit leaves out) and
// the published fields and handlers of TFormGenePanel, once, after the library's unit is
// initialised; UnregisterFormGenePanel undoes it.
void RegisterFormGenePanel();
void UnregisterFormGenePanel();
