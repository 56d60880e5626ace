#pragma once

#include "Ui/forms/PropertyTable.h"

// The written names of the toolkit's enums and sets, for the property tables of the toolkit
// and of the classes built on it.
const TIdentTable& AlignIdents();            // TAlign: alNone ... alClient
const TIdentTable& BorderStyleIdents();      // TBorderStyle: bsNone, bsSingle
const TIdentTable& FormBorderStyleIdents();  // TFormBorderStyle: bsNone ... bsSizeToolWin
const TIdentTable& WindowStateIdents();      // TWindowState: wsNormal, wsMinimized, wsMaximized
const TIdentTable& PositionIdents();         // TPosition: poDesigned ... poScreenCenter
const TIdentTable& BevelCutIdents();         // TBevelCut: bvNone, bvLowered, bvRaised, bvSpace
const TIdentTable& DragModeIdents();         // TDragMode: dmManual, dmAutomatic
const TIdentTable& FontStyleIdents();        // TFontStyles: fsBold, fsItalic, fsUnderline, fsStrikeOut
const TIdentTable& AlignmentIdents();        // TAlignment: taLeftJustify, taRightJustify, taCenter
