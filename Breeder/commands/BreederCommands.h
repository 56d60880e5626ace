#pragma once

#include <string>

#include "Breeder/commands/BreedingCommands.h"
#include "Breeder/commands/ClipboardCommands.h"
#include "Breeder/commands/DrawingCommands.h"
#include "Breeder/commands/DropCommands.h"
#include "Breeder/commands/ExportCommands.h"
#include "Breeder/commands/FilterCommands.h"
#include "Breeder/commands/GeneFileCommands.h"
#include "Breeder/commands/GeneListCommands.h"
#include "Breeder/commands/GridCommands.h"
#include "Breeder/commands/SearchCommands.h"
#include "Breeder/commands/ViewCommands.h"
#include "Breeder/commands/WindowCommands.h"

class TBreederContext;
class TCommandHandlers;

// Every group of the breeding program's commands, each grouped by what it acts on and made on
// the one context the form gives them; Bind gives each command of theirs its handler.
struct TBreederCommands {
    // The gene file starts as aGeneFile (not read until opened).
    TBreederCommands(TBreederContext& aForm, const std::string& aGeneFile);

    void Bind(TCommandHandlers& aHandlers);

    TGridCommands Grid;
    TBreedingCommands Breeding;
    TGeneListCommands GeneList;
    TGeneFileCommands GeneFile;
    TExportCommands Export;
    TViewCommands Views;
    TDrawingCommands Drawing;
    TClipboardCommands Clipboard;
    TSearchCommands Search;
    TDropCommands Drops;
    TWindowCommands Window;
    TFilterCommands Filter;
};
