#pragma once

#include <functional>
#include <map>

#include "Breeder/commands/BreederActions.h"

class TAction;

// What each command of the action table does: its handler, bound once by the group of commands
// it belongs to (grid, breeding, gene list, gene file, export, views, drawing, clipboard, search,
// drops, window, filter; the form binds the lineage tree, its export and the next look), and,
// for a command whose menu entry shows a state (a check, a caption that names a step), how its
// action is brought up to date. The form's actions run and update through it.
class TCommandHandlers {
public:
    using TRun = std::function<void()>;
    using TUpdate = std::function<void(TAction& anAction)>;

    // EInvalidOperation for a command bound already, or None.
    void Bind(TBreederCommand aCommand, TRun aRun, TUpdate anUpdate = {});
    bool Bound(TBreederCommand aCommand) const { return FHandlers.count(aCommand) > 0; }
    // Runs aCommand's handler; false, and nothing run, for a command without one.
    bool Run(TBreederCommand aCommand) const;
    // Brings anAction up to date as aCommand's update says; nothing without one.
    void Update(TBreederCommand aCommand, TAction& anAction) const;

private:
    struct THandler {
        TRun Run;
        TUpdate Update;
    };
    std::map<TBreederCommand, THandler> FHandlers;
};
