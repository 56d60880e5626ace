#pragma once

#include <string>
#include <vector>

#include "Ui/ShortCut.h"

// What the user can tell the breeding program to do.
enum class TBreederCommand {
    None,
    SelectHPrev, SelectHNext, SelectVPrev, SelectVNext,          // move the parent (audible) mark
    ActivateHPrev, ActivateHNext, ActivateVPrev, ActivateVNext,  // move the partner (frozen) mark
    ClearPartner,                                                // no partner from now on
    Mate, FillRandom, Mutate, Morph,
    StrongerMutation, WeakerMutation,  // a step of mutation strength up or down
    ToggleLock,                        // lock or unlock the parent
    Draw,                              // the drawing mode on or off
    Search,                            // breeds the grid toward the partner or the picked stored gene
    AddColumn, RemoveColumn, AddRow, RemoveRow,
    Undo, Redo,
    Copy,          // the parent to other programs: its gene line as text, and a picture
    Paste,         // gene text from other programs: one gene to the parent, several into the list
    Save,
    SaveAs,        // the gene list into another file, chosen in the file dialog, which it then is
    Export,
    ExportLineageTree,  // the whole lineage tree as an SVG picture
    OpenFile,      // another gene file, asking first about unsaved changes
    Store,         // the audible worm's gene into the gene list, under a name asked for
    Restore,       // the gene selected in the gene list into the audible worm
    DeleteGene,    // the gene selected in the gene list out of it
    RenameGene,    // the gene selected in the gene list under a name asked for
    PreviousGene,  // select the gene above in the gene list
    NextGene,      // select the gene below
    MoveGeneUp,    // the selected gene one place up in the gene list
    MoveGeneDown,  // one place down
    DuplicateGene, // a copy of the selected gene under a name asked for, below it
    FindGene,      // the keys to the filter box above the gene list
    ViewLarge,     // the parent large and still over the whole screen
    ViewWriggling, // the parent wriggling over the whole screen, as the viewer shows a worm
    WormMenu,      // the menu of the parent worm, opened over it
    LineageTree,   // the lineage as a tree in a window of its own
    NextLook,      // the worms' figures on the screen in the next look: line, walk colour, gene colour
    HelpKeys,      // the help window: every command with its keys, and the mouse
    About,         // the program's name, version and what it does
    Quit,
};

// The menu of the menu bar a command is in.
enum class TBreederMenu { None, File, Edit, Breed, View, Help };

// One command of the program, the single place its keys, menu entry, hint and name are given.
struct TBreederAction {
    TBreederCommand Command;
    TBreederMenu Menu;      // the bar's menu that has it (None: the keys only)
    bool LineBefore;        // a separator above it in its menu
    bool OnWormMenu;        // also in the menu of a worm (the Menu key, Shift+F10)
    const char* Caption;    // the menu entry, '&' before its letter
    const char* Name;       // the step's name in the status line and in Undo and Redo ("Mate")
    std::vector<TShortCut> Keys;
    const char* Hint;       // what it does: the menu's tooltip and the help window's line
    const char* KeyHint;    // its word in the status line's key hints; empty: not there.
                            // Rows next to each other with the same word are told together.
};

// Every command, in the order of the menus and of the help window.
const std::vector<TBreederAction>& BreederActions();
// The row of aCommand. Throws EInvalidOperation for a command without one (None).
const TBreederAction& BreederAction(TBreederCommand aCommand);

// The bar's menus in order, with their captions ("&File", ...).
struct TBreederMenuTitle {
    TBreederMenu Menu;
    const char* Caption;
};
const std::vector<TBreederMenuTitle>& BreederMenus();

// The command of a key pressed with aShift: the row that has the key; Shift with a key that has no
// command of its own is the key alone (Shift+M mutates); None without one. A key
// means the same wherever the keyboard focus is (the grid or the gene list), so that no key
// changes its meaning unseen: the arrows always move the marks, and the list's selection
// moves with Page Up and Page Down.
TBreederCommand BreederCommandForKey(uint16_t aKey, TShiftState aShift);

// The keys of a group of rows as people read them: the four arrows as "arrows" (with their
// modifiers: "Shift+arrows"), each other key by its name (ShortCutToText), each name once.
std::vector<std::string> KeyNames(const std::vector<TShortCut>& aKeys);
// KeyNames joined by ", ".
std::string KeysText(const std::vector<TShortCut>& aKeys);

// The first keys of aCommands' rows, as the status line's hints write them: "S/W", "Ctrl+Z/Y",
// "arrows" for the four arrows, "Shift+arrows".
std::string CompactKeysOf(const std::vector<TBreederCommand>& aCommands);

// A group of rows told together (the same KeyHint next to each other, or one row), with the keys
// of all of them.
struct TBreederKeyGroup {
    std::vector<const TBreederAction*> Rows;
    std::vector<TShortCut> Keys;
    const TBreederAction& First() const { return *Rows.front(); }
};
// Every row with keys, grouped so.
std::vector<TBreederKeyGroup> BreederKeyGroups();
// The status line's key hints ("arrows: parent   Enter: mate   ..."), split into two lines of
// about equal length.
std::vector<std::string> BreederKeyHintLines();
// The help window's text: every command with its keys and its menu entry on a line, what it does
// on the next (the four arrows of a mark told once), then the mouse's gestures.
std::string BreederHelpText();
