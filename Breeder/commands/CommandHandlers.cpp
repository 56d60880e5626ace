/*
 * Stores one handler per command in a map; Bind throws on a misuse, while Run and Update tolerate
 * a command that has none.
 */
#include "Breeder/commands/CommandHandlers.h"

#include <string>
#include <utility>

#include "Ui/UiErrors.h"

void TCommandHandlers::Bind(TBreederCommand aCommand, TRun aRun, TUpdate anUpdate) {
    if (aCommand == TBreederCommand::None || !aRun) throw EInvalidOperation("A command handler needs a command and a function");
    // An existing entry is left in place by try_emplace, so a second binding throws and the first
    // handler stays.
    if (!FHandlers.try_emplace(aCommand, THandler{std::move(aRun), std::move(anUpdate)}).second)
        throw EInvalidOperation(std::string("The command '") + BreederAction(aCommand).Name + "' has a handler already");
}

bool TCommandHandlers::Run(TBreederCommand aCommand) const {
    const auto found = FHandlers.find(aCommand);
    if (found == FHandlers.end()) return false;
    found->second.Run();
    return true;
}

void TCommandHandlers::Update(TBreederCommand aCommand, TAction& anAction) const {
    const auto found = FHandlers.find(aCommand);
    if (found != FHandlers.end() && found->second.Update) found->second.Update(anAction);
}
