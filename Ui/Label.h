#pragma once

#include "Ui/GraphicControl.h"

// Where a line of text sits across its box.
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// One line of text (the Caption) in the control's Font, placed across the box by Alignment and
// centred vertically. Unless Transparent, the box is filled with Color first. It takes its
// parent's colour (ParentColor) until given one of its own.
//
// AutoSize (on by default) fits the box to the caption's text extent whenever the caption or
// the font changes, or AutoSize is switched on: the width and the height, except the sides that
// an alignment fixes (alTop and alBottom keep the width, alLeft and alRight the height, alClient
// both). While the label is read from a form description it fits once, when loaded.
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* anOwner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment aValue);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool aValue);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool aValue);

protected:
    void Paint() override;
    void CaptionChanged() override;
    void FontChanged() override;
    void Loaded() override;

private:
    void AdjustSize();

    TAlignment FAlignment = TAlignment::taLeftJustify;
    bool FTransparent = false;
    bool FAutoSize = true;
};
