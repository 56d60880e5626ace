// Reads a worm panel from a form description compiled in as a resource and breeds it: the
// controls, the form reader and worms_add_text_resource, headless.
#include <cstdio>
#include <memory>
#include <vector>

#include "Ui/forms/FormReader.h"
#include "Ui/forms/Resources.h"
#include "Worms/WormPanel.h"
#include "Worms/WormsUnitScope.h"
#include "resources/GRID.h"

int main() {
    RegisterGRIDResource();
    TWormsUnitScope unit;
    auto owner = CreateUnowned<TWinControl>();
    auto* grid = Create<TWormPanel>(owner.get());
    ReadComponentResource(*grid, ResourceText("GRID"), "GRID");
    if (grid->WormCount() != 12) {
        std::fprintf(stderr, "controls_consumer: %d worms, expected 12\n", grid->WormCount());
        return 1;
    }
    grid->SetAudible(0);
    grid->SetFrozen(5);
    std::vector<std::unique_ptr<TGene>> before;
    for (int32_t i = 0; i < grid->WormCount(); ++i) before.push_back(std::make_unique<TGene>(grid->Worm(i)->Gene()));
    grid->Mate();
    // The parent and the partner stay; every other worm is bred anew from them.
    for (int32_t i = 0; i < grid->WormCount(); ++i) {
        const TGene& now = *grid->Worm(i)->Gene();
        const TGene& was = *before[static_cast<size_t>(i)];
        bool same = now.Size() == was.Size();
        for (int32_t k = 0; same && k < now.Size(); ++k) same = now[k] == was[k];
        if (same != (i == 0 || i == 5)) {
            std::fprintf(stderr, "controls_consumer: worm %d %s by mating\n", i, same ? "was not changed" : "was changed");
            return 1;
        }
    }
    std::printf("controls_consumer: ok\n");
    return 0;
}
