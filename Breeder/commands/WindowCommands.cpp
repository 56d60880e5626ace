// The breeding program's commands on its window: the parent's menu, the help window, About and
// Quit.
#include "Breeder/commands/WindowCommands.h"

#include <string>

#include "Breeder/commands/BreederContext.h"
#include "Breeder/commands/CommandHandlers.h"
#include "Breeder/ui/BreederText.h"
#include "Breeder/ui/HelpWindow.h"
#include "Ui/Form.h"
#include "Ui/Host.h"
#include "Ui/Menu.h"
#include "Worms/WormPanel.h"
#include "Worms/core/Version.h"

// Each handler captures this object by pointer, so it has to stay at the same address for as long
// as aHandlers may call them.
void TWindowCommands::Bind(TCommandHandlers& aHandlers) {
    using C = TBreederCommand;
    aHandlers.Bind(C::WormMenu, [this] { OpenWormMenu(); });
    aHandlers.Bind(C::HelpKeys, [this] { ShowHelp(); });
    aHandlers.Bind(C::About, [this] { ShowAbout(); });
    aHandlers.Bind(C::Quit, [this] { F.Window().Close(); });
}

// The parent is the worm the panel has marked audible. It is looked up at each call, since the
// mark may have moved since the last one.
void TWindowCommands::OpenWormMenu() {
    const TWormPanel& panel = F.Panel();
    TWorm* parent = panel.Worm(panel.Audible());
    // Without a parent there is nothing to open the menu on, and the menu itself is nullptr until
    // SetWormMenu was called; either way the user gets the hint.
    if (parent == nullptr || FWormMenu == nullptr) {
        F.ShowAction("Worm menu: mark a parent first (left click or the arrow keys)");
        return;
    }
    F.ShowAction("The menu of parent " + MarkText(panel, panel.Audible()));
    FWormMenu->PopupAt(*parent);
}

void TWindowCommands::ShowHelp() {
    // Made at the first call with the window as its owner, then used again; the text is set at
    // each showing.
    if (FHelp == nullptr) FHelp = Create<THelpWindow>(&F.Window());
    FHelp->ShowText("Keys and mouse - " + std::string(ProgramName), BreederHelpText());
}

void TWindowCommands::ShowAbout() {
    Host().ShowInformation("About " + std::string(ProgramName),
                           std::string("worms-breeder ") + WormsVersion +
                               "\n\nBreeds worms by hand: a grid of worms, bred from a marked parent and partner, and a "
                               "list of named genes kept in the gene file.\n\nF1 (Help > Keys and mouse) tells every "
                               "command with its keys; the manual page is worms-breeder(1).");
}
