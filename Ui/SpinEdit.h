#pragma once

#include <cstdint>
#include <string>

#include "Ui/WinControl.h"

class TValueControlView;

// An edit box for a whole number within MinValue..MaxValue, with up and down buttons. Value
// always lies within the range: a new range moves it in. OnChange fires after every change of
// Value, whether code, a key or the view made it.
//
// Keys: Up and Down step by Increment, Page Up and Page Down by ten increments; a key it uses
// is set to 0. Typing is the view's: the host's view edits the text and reports the number the
// user settled on (Enter, or leaving the box) through SetValue, and shows the buttons.
class TSpinEdit : public TWinControl {
public:
    explicit TSpinEdit(TComponent* anOwner);
    TSpinEdit(const TSpinEdit&) = delete;
    TSpinEdit& operator=(const TSpinEdit&) = delete;
    ~TSpinEdit() override;

    int32_t MinValue() const { return FMinValue; }
    // Raises MaxValue to aValue when it lies below.
    void SetMinValue(int32_t aValue);
    int32_t MaxValue() const { return FMaxValue; }
    // Lowers MinValue to aValue when it lies above.
    void SetMaxValue(int32_t aValue);
    // Both at once; ERangeError when aMin > aMax (nothing changes).
    void SetRange(int32_t aMin, int32_t aMax);

    int32_t Value() const { return FValue; }
    // Clamped to MinValue..MaxValue.
    void SetValue(int32_t aValue);
    // The step of the buttons and keys; at least 1 (ERangeError below).
    int32_t Increment() const { return FIncrement; }
    void SetIncrement(int32_t aValue);
    // Value moved by aSteps increments, kept within the range.
    void StepBy(int32_t aSteps);
    // The number typed into the view and not settled on yet becomes Value now (OnChange fires
    // when it differs), as Enter in the box would do.
    void SettleTyping();

    // The value as the box shows it.
    std::string Text() const { return std::to_string(FValue); }

    TNotifyEvent OnChange;

    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    // Typing and its steps (IsTypingKey, IsValueKey) stay with the box.
    bool KeepsKey(uint16_t aKey, TShiftState aShift) const override;
    int BorderSize() const override { return 2; }

protected:
    // A sunken box with the number, and the two buttons at the right.
    void Paint() override;

private:
    TValueControlView* View() const;
    void RangeChanged(int32_t aMin, int32_t aMax);

    int32_t FMinValue = 0;
    int32_t FMaxValue = 100;
    int32_t FValue = 0;
    int32_t FIncrement = 1;
};
