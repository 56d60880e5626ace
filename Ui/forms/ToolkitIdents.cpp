/*
 * Pairs the enumerators of the toolkit's enums with their written names, one table per enum. Each
 * function keeps its table in a local static, so the table is built on the first call, later calls
 * hand out the same object, and the reference stays good until statics are destroyed at program
 * exit. The functions share no state and can be called in any order. Nothing ties a table to its
 * enum: an enumerator added to the enum has no written name until a pair is added here.
 */
#include "Ui/forms/ToolkitIdents.h"

#include "Ui/Canvas.h"
#include "Ui/ControlTypes.h"
#include "Ui/CustomPanel.h"
#include "Ui/Form.h"
#include "Ui/Label.h"

const TIdentTable& AlignIdents() {
    // Being local to the function, the table is ready even for a caller that runs during another
    // file's static initialisation, and the language builds it once even if two threads make the
    // first call together.
    static const TIdentTable idents = MakeIdents<TAlign>({{TAlign::alNone, "alNone"},
                                                          {TAlign::alTop, "alTop"},
                                                          {TAlign::alBottom, "alBottom"},
                                                          {TAlign::alLeft, "alLeft"},
                                                          {TAlign::alRight, "alRight"},
                                                          {TAlign::alClient, "alClient"}});
    return idents;
}

const TIdentTable& BorderStyleIdents() {
    static const TIdentTable idents = MakeIdents<TBorderStyle>({{TBorderStyle::bsNone, "bsNone"}, {TBorderStyle::bsSingle, "bsSingle"}});
    return idents;
}

const TIdentTable& FormBorderStyleIdents() {
    // bsNone and bsSingle are also names in the TBorderStyle table. The same text stands for a
    // value of a different type in each, so a property needs the table of its own enum.
    static const TIdentTable idents = MakeIdents<TFormBorderStyle>({{TFormBorderStyle::bsNone, "bsNone"},
                                                                    {TFormBorderStyle::bsSingle, "bsSingle"},
                                                                    {TFormBorderStyle::bsSizeable, "bsSizeable"},
                                                                    {TFormBorderStyle::bsDialog, "bsDialog"},
                                                                    {TFormBorderStyle::bsToolWindow, "bsToolWindow"},
                                                                    {TFormBorderStyle::bsSizeToolWin, "bsSizeToolWin"}});
    return idents;
}

const TIdentTable& WindowStateIdents() {
    static const TIdentTable idents = MakeIdents<TWindowState>({{TWindowState::wsNormal, "wsNormal"},
                                                                {TWindowState::wsMinimized, "wsMinimized"},
                                                                {TWindowState::wsMaximized, "wsMaximized"}});
    return idents;
}

const TIdentTable& PositionIdents() {
    // The text is a literal of its own, so renaming an enumerator in the C++ code leaves the
    // written name as it was.
    static const TIdentTable idents = MakeIdents<TPosition>({{TPosition::poDesigned, "poDesigned"},
                                                             {TPosition::poDefault, "poDefault"},
                                                             {TPosition::poDefaultPosOnly, "poDefaultPosOnly"},
                                                             {TPosition::poDefaultSizeOnly, "poDefaultSizeOnly"},
                                                             {TPosition::poScreenCenter, "poScreenCenter"}});
    return idents;
}

const TIdentTable& BevelCutIdents() {
    static const TIdentTable idents = MakeIdents<TBevelCut>({{TBevelCut::bvNone, "bvNone"},
                                                             {TBevelCut::bvLowered, "bvLowered"},
                                                             {TBevelCut::bvRaised, "bvRaised"},
                                                             {TBevelCut::bvSpace, "bvSpace"}});
    return idents;
}

const TIdentTable& DragModeIdents() {
    static const TIdentTable idents = MakeIdents<TDragMode>({{TDragMode::dmManual, "dmManual"}, {TDragMode::dmAutomatic, "dmAutomatic"}});
    return idents;
}

const TIdentTable& FontStyleIdents() {
    // These are the names of single members of a set: fsBold and fsItalic can hold together,
    // whereas a TAlign has one value at a time.
    static const TIdentTable idents = MakeIdents<TFontStyle>({{TFontStyle::fsBold, "fsBold"},
                                                              {TFontStyle::fsItalic, "fsItalic"},
                                                              {TFontStyle::fsUnderline, "fsUnderline"},
                                                              {TFontStyle::fsStrikeOut, "fsStrikeOut"}});
    return idents;
}

const TIdentTable& AlignmentIdents() {
    static const TIdentTable idents = MakeIdents<TAlignment>({{TAlignment::taLeftJustify, "taLeftJustify"},
                                                              {TAlignment::taRightJustify, "taRightJustify"},
                                                              {TAlignment::taCenter, "taCenter"}});
    return idents;
}
