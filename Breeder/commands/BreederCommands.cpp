/*
 * Makes the groups of command handlers on one shared context and lets them enter their handlers in
 * one table.
 */
#include "Breeder/commands/BreederCommands.h"

// Members are made in the order the struct declares them: Breeding and Clipboard must stay above
// Drops, which is given both.
TBreederCommands::TBreederCommands(TBreederContext& aForm, const std::string& aGeneFile)
    : Grid(aForm),
      Breeding(aForm),
      GeneList(aForm),
      GeneFile(aForm, aGeneFile),
      Export(aForm),
      Views(aForm),
      Drawing(aForm),
      Clipboard(aForm),
      Search(aForm),
      Drops(aForm, Breeding, Clipboard),
      Window(aForm),
      Filter(aForm) {}

void TBreederCommands::Bind(TCommandHandlers& aHandlers) {
    Grid.Bind(aHandlers);
    Breeding.Bind(aHandlers);
    GeneList.Bind(aHandlers);
    GeneFile.Bind(aHandlers);
    Export.Bind(aHandlers);
    Views.Bind(aHandlers);
    Drawing.Bind(aHandlers);
    Clipboard.Bind(aHandlers);
    Search.Bind(aHandlers);
    Window.Bind(aHandlers);
    Filter.Bind(aHandlers);
}
