#pragma once

class TBreederContext;
class TCommandHandlers;
class THelpWindow;
class TPopupMenu;

// The commands on the window itself: the parent's menu (the Menu key, Shift+F10), the help
// window (F1: every command with its keys, and the mouse), About, and Quit (which closes the
// window, asking first as closing does).
class TWindowCommands {
public:
    explicit TWindowCommands(TBreederContext& aForm) : F(aForm) {}

    void Bind(TCommandHandlers& aHandlers);
    // The menu of a worm, made by the form from the action table; nullptr until it is.
    TPopupMenu* WormMenu() const { return FWormMenu; }
    void SetWormMenu(TPopupMenu* aMenu) { FWormMenu = aMenu; }
    // The help window; nullptr until it was first shown.
    THelpWindow* HelpWindow() const { return FHelp; }

private:
    void OpenWormMenu();
    void ShowHelp();
    void ShowAbout();

    TBreederContext& F;
    TPopupMenu* FWormMenu = nullptr;
    THelpWindow* FHelp = nullptr;
};
