/*
 * Keeps one checked flag and draws it as a box, a tick and the caption. The mouse, the Space key
 * and code all end in SetChecked, which stores the flag, tells the view if there is one, asks for
 * a repaint and fires OnClick last, so a handler already reads the new value.
 */
#include "Ui/CheckBox.h"

#include "Ui/Keys.h"
#include "Ui/ValueControlView.h"
#include "Ui/KeyKinds.h"

namespace {

constexpr int BoxSize = 13;

}  // namespace

TCheckBox::TCheckBox(TComponent* anOwner) : TWinControl(anOwner) {
    SetColor(clBtnFace);
    // Must follow SetColor, which switches ParentColor off.
    SetParentColor(true);
    SetBounds(0, 0, 97, 17);
}

TCheckBox::~TCheckBox() {
    // The view reads the control: it goes first.
    DestroyHandle();
}

TValueControlView* TCheckBox::View() const { return dynamic_cast<TValueControlView*>(Handle()); }

void TCheckBox::SetChecked(bool aValue) {
    if (aValue == FChecked) return;
    FChecked = aValue;
    if (TValueControlView* view = View()) view->ValueChanged();
    Invalidate();
    // The qualified call only fires the event; the virtual Click would toggle the box again.
    TWinControl::Click();
}

void TCheckBox::Click() { SetChecked(!FChecked); }

void TCheckBox::KeyDown(uint16_t& Key, TShiftState Shift) {
    TWinControl::KeyDown(Key, Shift);
    if (Key != vkSpace) return;
    Key = 0;
    Click();
}

void TCheckBox::Paint() {
    TCanvas& canvas = Canvas();
    canvas.Brush().Color = Color();
    canvas.FillRect(ClientRect());
    const int top = (Height() - BoxSize) / 2;
    // At height 17, top is 2 and the box spans 2 to 15; Frame3D then shrinks it to (1, 3)-(12,
    // 14).
    TRect box{0, top, BoxSize, top + BoxSize};
    canvas.Frame3D(box, clBtnShadow, clBtnHighlight, 1);
    canvas.Brush().Color = clWindow;
    canvas.FillRect(box);
    if (FChecked) {
        // A tick: down from the left, then up to the right.
        canvas.Pen().Color = clWindowText;
        canvas.Pen().Width = 2;
        canvas.MoveTo(box.Left + 2, box.Top + 5);
        canvas.LineTo(box.Left + 4, box.Bottom - 2);
        canvas.LineTo(box.Right - 2, box.Top + 1);
    }
    if (Caption().empty()) return;
    canvas.Brush().Style = TBrushStyle::bsClear;
    canvas.TextOut(BoxSize + 4, (Height() - canvas.TextHeight(Caption())) / 2, Caption());
}

bool TCheckBox::KeepsKey(uint16_t aKey, TShiftState aShift) const { return IsValueKey(aKey, aShift); }
