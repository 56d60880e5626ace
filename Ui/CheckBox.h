#pragma once

#include "Ui/WinControl.h"

class TValueControlView;

// A box that is checked or not, with its Caption beside it. A click (a left press and release
// on it) or the Space key toggles Checked. OnClick fires after every change of Checked, whether
// code, the mouse, a key or the view made it, and at no other time.
class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* anOwner);
    TCheckBox(const TCheckBox&) = delete;
    TCheckBox& operator=(const TCheckBox&) = delete;
    ~TCheckBox() override;

    bool Checked() const { return FChecked; }
    void SetChecked(bool aValue);

    // Toggles Checked (which fires OnClick).
    void Click() override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    // Space (and the other value keys, IsValueKey) stay with the box.
    bool KeepsKey(uint16_t aKey, TShiftState aShift) const override;

protected:
    // The box (with a tick when checked) and the caption beside it.
    void Paint() override;

private:
    TValueControlView* View() const;

    bool FChecked = false;
};
