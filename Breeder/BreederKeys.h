#pragma once

#include <cstdint>

#include "Ui/ControlTypes.h"

// What a key does in the breeding program.
enum class TBreederCommand {
    None,
    SelectHPrev, SelectHNext, SelectVPrev, SelectVNext,          // move the audible mark
    ActivateHPrev, ActivateHNext, ActivateVPrev, ActivateVNext,  // move the frozen mark
    Mate, FillRandom, Mutate, Morph,
    AddColumn, RemoveColumn, AddRow, RemoveRow,
    Undo, Redo,
    Save, Export,
    Store,    // the audible worm's gene into the gene list, under a name asked for
    Restore,  // the gene selected in the gene list into the audible worm
    Quit,
};

// The command of a key pressed with aShift. While the gene list has the focus the arrow keys are
// the list's (they move its selection) and Enter restores the selected gene; every other key
// means the same wherever the focus is. Keys with Alt, and keys without a command, are None.
TBreederCommand BreederCommandForKey(uint16_t aKey, TShiftState aShift, bool aListFocused);

// The keys, for the status line.
inline constexpr const char* BreederKeysHelp1 =
    "Arrows: audible   Shift+arrows: frozen   Enter: mate   F: fill   M: mutate   O: morph   B: store";
inline constexpr const char* BreederKeysHelp2 =
    "+/-: columns   Ctrl +/-: rows   Ctrl+Z/Y: undo/redo   Ctrl+S: save   Ctrl+E: export   Tab: list   Ctrl+Q: quit";
