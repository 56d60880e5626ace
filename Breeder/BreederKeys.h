#pragma once

#include <cstdint>

#include "Ui/ControlTypes.h"

// What a key does in the breeding program.
enum class TBreederCommand {
    None,
    SelectHPrev, SelectHNext, SelectVPrev, SelectVNext,          // move the parent (audible) mark
    ActivateHPrev, ActivateHNext, ActivateVPrev, ActivateVNext,  // move the partner (frozen) mark
    ClearPartner,                                                // no partner from now on
    Mate, FillRandom, Mutate, Morph,
    StrongerMutation, WeakerMutation,  // a step of mutation strength up or down
    ToggleLock,                        // lock or unlock the parent
    AddColumn, RemoveColumn, AddRow, RemoveRow,
    Undo, Redo,
    Save,
    SaveAs,        // the gene list into another file, chosen in the file dialog, which it then is
    Export,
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
    Quit,
};

// The command of a key pressed with aShift. A key means the same wherever the keyboard focus is
// (the grid or the gene list), so that no key changes its meaning unseen: the arrows always
// move the marks, and the list's selection moves with Page Up and Page Down. Keys with Alt, and
// keys without a command, are None (they are left to the focused control).
TBreederCommand BreederCommandForKey(uint16_t aKey, TShiftState aShift);

// The keys, for the status line (two lines as wide as the window; Delete and F2, for a picked
// gene, are told when a gene is picked).
inline constexpr const char* BreederKeysHelp1 =
    "Arrows: parent   Shift+arrows: partner   Shift+Esc: no partner   Enter: mate   F: fill   M: mutate   O: morph   L: lock   S/W: stronger/weaker "
    "mutation   V/Shift+V: parent large/wriggling";
inline constexpr const char* BreederKeysHelp2 =
    "+/-: columns   Ctrl +/-: rows   B: store   PgUp/PgDn: pick stored   Ctrl+F: filter   R: restore   Ctrl+Z/Y: undo/redo   "
    "Ctrl+S: save   Ctrl+Shift+S: save as   Ctrl+O: open   Ctrl+E: export   Ctrl+Q: quit";
