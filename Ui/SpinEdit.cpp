/*
 * Holds a whole number within a range and keeps the host's view in step with it. Range changes,
 * steps and the arrow and page keys all end in SetValue, which clamps, tells the view, repaints
 * and fires OnChange only when the value really changed. Paint draws the text and the two step
 * buttons inside a sunken field.
 */
#include "Ui/SpinEdit.h"

#include <algorithm>

#include "Rtl/Exceptions.h"
#include "Ui/Keys.h"
#include "Ui/SunkenField.h"
#include "Ui/ValueControlView.h"
#include "Ui/KeyKinds.h"

namespace {

// The width of the column of buttons at the right.
constexpr int ButtonWidth = 16;

}  // namespace

TSpinEdit::TSpinEdit(TComponent* anOwner) : TWinControl(anOwner) {
    SetBounds(0, 0, 121, 24);
}

TSpinEdit::~TSpinEdit() {
    // The view reads the control: it goes first.
    DestroyHandle();
}

TValueControlView* TSpinEdit::View() const { return dynamic_cast<TValueControlView*>(Handle()); }

void TSpinEdit::SettleTyping() {
    // Without such a view there is no typing to settle, and the call does nothing.
    if (TValueControlView* view = View()) view->SettleTyping();
}

// A minimum above the maximum pulls the maximum along: on 0..10, a new minimum of 20 gives 20..20.
// The limits thus stay in order, as std::clamp in SetValue requires; SetRange throws for a
// reversed pair instead.
void TSpinEdit::SetMinValue(int32_t aValue) { RangeChanged(aValue, std::max(aValue, FMaxValue)); }

void TSpinEdit::SetMaxValue(int32_t aValue) { RangeChanged(std::min(aValue, FMinValue), aValue); }

void TSpinEdit::SetRange(int32_t aMin, int32_t aMax) {
    if (aMin > aMax) throw ERangeError();
    RangeChanged(aMin, aMax);
}

void TSpinEdit::RangeChanged(int32_t aMin, int32_t aMax) {
    if (aMin == FMinValue && aMax == FMaxValue) return;
    FMinValue = aMin;
    FMaxValue = aMax;
    if (TValueControlView* view = View()) view->RangeChanged();
    // The limits are stored and the view knows them before the value is moved inside, so OnChange
    // handlers already see the new range.
    SetValue(FValue);
}

void TSpinEdit::SetValue(int32_t aValue) {
    const int32_t value = std::clamp(aValue, FMinValue, FMaxValue);
    if (value == FValue) return;
    // Stored before the view and OnChange are called, so both find the new value; setting it again
    // from there returns at the test above.
    FValue = value;
    if (TValueControlView* view = View()) view->ValueChanged();
    Invalidate();
    FireEvent(OnChange, this);
}

void TSpinEdit::SetIncrement(int32_t aValue) {
    if (aValue < 1) throw ERangeError();
    if (aValue == FIncrement) return;
    FIncrement = aValue;
    if (TValueControlView* view = View()) view->RangeChanged();
}

void TSpinEdit::StepBy(int32_t aSteps) {
    // In 64 bits, since both the product and the sum can pass the ends of int32_t; the clamp
    // brings the result back before narrowing.
    const int64_t value = int64_t{FValue} + int64_t{aSteps} * FIncrement;
    SetValue(static_cast<int32_t>(std::clamp<int64_t>(value, FMinValue, FMaxValue)));
}

void TSpinEdit::KeyDown(uint16_t& Key, TShiftState Shift) {
    // The base class gets the key first and by reference, so a key it sets to 0 makes no step
    // here.
    TWinControl::KeyDown(Key, Shift);
    switch (Key) {
        case vkUp: StepBy(1); break;
        case vkDown: StepBy(-1); break;
        case vkPrior: StepBy(10); break;
        case vkNext: StepBy(-10); break;
        default: return;
    }
    // Marks the key as used, even when the value already stood at its limit; other keys have
    // returned above with Key untouched.
    Key = 0;
}

void TSpinEdit::Paint() {
    const TSunkenField field(*this);
    const TRect& client = field.Client();
    TCanvas& canvas = Canvas();
    const std::string text = Text();
    // With a clear brush TextOut draws the glyphs without filling their box.
    canvas.Brush().Style = TBrushStyle::bsClear;
    canvas.TextOut(2, (client.Height() - canvas.TextHeight(text)) / 2, text);
    // The buttons: the upper half steps up, the lower half down.
    const int left = client.Right - ButtonWidth;
    // An odd height gives its spare row to the lower button: 21 rows split into 0..9 and 10..20.
    const int half = client.Height() / 2;
    for (TRect button : {TRect{left, 0, client.Right, half}, TRect{left, half, client.Right, client.Bottom}}) {
        canvas.Frame3D(button, clBtnHighlight, clBtnShadow, 1);
        canvas.Brush().Style = TBrushStyle::bsSolid;
        canvas.Brush().Color = clBtnFace;
        canvas.FillRect(button);
    }
}

bool TSpinEdit::KeepsKey(uint16_t aKey, TShiftState aShift) const { return IsValueKey(aKey, aShift) || IsTypingKey(aKey, aShift); }
