// gene-panel-check: the gene panel's form under the headless host, with no display, driven with
// the mouse as a person would: a left click marks the parent and a right click the partner, a
// double click breeds, a worm dragged onto the list is kept there and a kept gene dragged onto a
// worm gives it back. Says what went wrong and returns 1, or prints "gene-panel-check: ok".
#include <cstdio>
#include <cstdlib>

#include "FormGenePanel.h"
#include "Ui/Application.h"
#include "Ui/DragManager.h"
#include "Ui/HeadlessHost.h"
#include "Worms/Worm.h"
#include "Worms/WormsUnitScope.h"

namespace {

void Require(bool aCondition, const char* aWhat) {
    if (aCondition) return;
    std::fprintf(stderr, "gene-panel-check: %s\n", aWhat);
    std::exit(1);
}

// The middle of a control, on the screen.
TPoint Middle(const TControl& aControl) { return aControl.ClientToScreen({aControl.Width() / 2, aControl.Height() / 2}); }

// The mouse as the screen's host gives it to the toolkit.
class TMouse {
public:
    explicit TMouse(TForm& aForm) : FManager([&aForm](TPoint aPoint) { return aForm.ControlAtScreenPos(aPoint); }) {}

    void Click(TPoint aPoint, TMouseButton aButton = TMouseButton::mbLeft) {
        FManager.MouseDown(aButton, {}, aPoint);
        FManager.MouseUp(aButton, {}, aPoint);
    }
    void DoubleClick(TPoint aPoint) {
        // The second press of a double click comes as the double click, then a press.
        Click(aPoint);
        FManager.DoubleClick(TMouseButton::mbLeft, {TShift::ssDouble}, aPoint);
        FManager.MouseDown(TMouseButton::mbLeft, {TShift::ssDouble}, aPoint);
        FManager.MouseUp(TMouseButton::mbLeft, {}, aPoint);
    }
    void Drag(TPoint aFrom, TPoint aTo) {
        FManager.MouseDown(TMouseButton::mbLeft, {}, aFrom);
        FManager.MouseMove({}, {aFrom.X + TDragManager::DefaultThreshold + 1, aFrom.Y});
        FManager.MouseMove({}, aTo);
        FManager.MouseUp(TMouseButton::mbLeft, {}, aTo);
    }

private:
    TDragManager FManager;
};

}  // namespace

int main() {
    THeadlessHost host;
    SetHost(&host);
    TWormsUnitScope unit;
    RegisterFormGenePanel();
    unit.FinalizeFirst(UnregisterFormGenePanel);
    TApplication application;
    application.CreateForm(FormGenePanel);
    FormGenePanel->Show();
    TWormPanel& panel = *FormGenePanel->Panel1;
    TGeneBox& genes = *FormGenePanel->Genes1;
    Require(panel.WormCount() == 9, "the panel has not 3 x 3 worms");
    TMouse mouse(*FormGenePanel);

    mouse.Click(Middle(*panel.Worm(4)), TMouseButton::mbRight);
    Require(panel.Frozen() == 4, "a right click did not make worm 4 the partner");
    mouse.Click(Middle(*panel.Worm(0)));
    Require(panel.Audible() == 0, "a left click did not make worm 0 the parent");

    const TGene partner(panel.Worm(4)->Gene());
    const TGene other(panel.Worm(8)->Gene());
    mouse.DoubleClick(Middle(*panel.Worm(2)));
    Require(panel.Audible() == 2, "a double click did not make worm 2 the parent");
    Require(partner.SameBytes(*panel.Worm(4)->Gene()), "breeding changed the partner");
    Require(!other.SameBytes(*panel.Worm(8)->Gene()), "a double click did not breed worm 8");

    mouse.Drag(Middle(*panel.Worm(8)), Middle(genes));
    Require(genes.Count() == 1 && genes.Items().Strings(0) == "worm1", "the worm dragged onto the list was not kept as worm1");
    Require(genes.GeneAt(0)->SameBytes(*panel.Worm(8)->Gene()), "the list did not keep the dragged worm's gene");

    const TGene kept(genes.GeneAt(0));
    mouse.Drag(genes.ClientToScreen({10, 6}), Middle(*panel.Worm(1)));
    Require(kept.SameBytes(*panel.Worm(1)->Gene()), "the gene dragged onto worm 1 was not given to it");
    std::printf("gene-panel-check: ok\n");
    return 0;
}
