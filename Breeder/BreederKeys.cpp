/*
 * Maps a key and its modifiers to a breeder command by plain lookup, with no state. The modifiers
 * choose the table: Alt rules a command out, Ctrl has its own table, and the rest tries the
 * arrows, then the keys where Shift matters, then the plain keys. The order of these tests decides
 * what a combination means.
 */
#include "Breeder/BreederKeys.h"

#include "Ui/Keys.h"

namespace {

// Relies on the function keys having consecutive codes.
constexpr uint16_t vkF2 = vkF1 + 1;

TBreederCommand ArrowCommand(uint16_t aKey, bool aShift) {
    switch (aKey) {
        case vkLeft: return aShift ? TBreederCommand::ActivateHPrev : TBreederCommand::SelectHPrev;
        case vkRight: return aShift ? TBreederCommand::ActivateHNext : TBreederCommand::SelectHNext;
        case vkUp: return aShift ? TBreederCommand::ActivateVPrev : TBreederCommand::SelectVPrev;
        case vkDown: return aShift ? TBreederCommand::ActivateVNext : TBreederCommand::SelectVNext;
        default: return TBreederCommand::None;
    }
}

TBreederCommand ControlCommand(uint16_t aKey, bool aShift) {
    switch (aKey) {
        // Letter keys are compared by their key code, the capital letter, whether or not Shift is
        // held. Ctrl+Shift+Z thus arrives as 'Z' and gives Redo, the same as Ctrl+Y.
        case 'Z': return aShift ? TBreederCommand::Redo : TBreederCommand::Undo;
        case 'Y': return TBreederCommand::Redo;
        case 'S': return aShift ? TBreederCommand::SaveAs : TBreederCommand::Save;
        case 'E': return TBreederCommand::Export;
        case 'O': return TBreederCommand::OpenFile;
        case 'Q': return TBreederCommand::Quit;
        case 'D': return TBreederCommand::DuplicateGene;
        case 'F': return TBreederCommand::FindGene;
        case vkUp: return TBreederCommand::MoveGeneUp;
        case vkDown: return TBreederCommand::MoveGeneDown;
        // The main keyboard's key and the number pad's act alike, here and in PlainCommand.
        case vkOemPlus:
        case vkAdd: return TBreederCommand::AddRow;
        case vkOemMinus:
        case vkSubtract: return TBreederCommand::RemoveRow;
        default: return TBreederCommand::None;
    }
}

TBreederCommand PlainCommand(uint16_t aKey) {
    switch (aKey) {
        case vkReturn: return TBreederCommand::Mate;
        case 'F': return TBreederCommand::FillRandom;
        case 'M': return TBreederCommand::Mutate;
        case 'O': return TBreederCommand::Morph;
        case 'S': return TBreederCommand::StrongerMutation;
        case 'W': return TBreederCommand::WeakerMutation;
        case 'L': return TBreederCommand::ToggleLock;
        case 'B': return TBreederCommand::Store;
        case 'R': return TBreederCommand::Restore;
        case vkPrior: return TBreederCommand::PreviousGene;
        case vkNext: return TBreederCommand::NextGene;
        case vkDelete: return TBreederCommand::DeleteGene;
        case vkF2: return TBreederCommand::RenameGene;
        case vkOemPlus:
        case vkAdd: return TBreederCommand::AddColumn;
        case vkOemMinus:
        case vkSubtract: return TBreederCommand::RemoveColumn;
        default: return TBreederCommand::None;
    }
}

}  // namespace

TBreederCommand BreederCommandForKey(uint16_t aKey, TShiftState aShift) {
    if (aShift.Contains(TShift::ssAlt)) return TBreederCommand::None;
    const bool shift = aShift.Contains(TShift::ssShift);
    // Returns even when the result is None, so Ctrl never falls through to a plain meaning: Ctrl+M
    // does nothing, Ctrl+Up moves a gene and not the mark, and Ctrl+Left is None.
    if (aShift.Contains(TShift::ssCtrl)) return ControlCommand(aKey, shift);
    if (const TBreederCommand arrow = ArrowCommand(aKey, shift); arrow != TBreederCommand::None) return arrow;
    if (aKey == 'V') return shift ? TBreederCommand::ViewWriggling : TBreederCommand::ViewLarge;
    if (aKey == vkEscape && shift) return TBreederCommand::ClearPartner;
    // Shift is dropped from here on, so Shift+M mutates as M does, and plus works on layouts that
    // need Shift to type it. Escape without Shift ends here as None.
    return PlainCommand(aKey);
}
