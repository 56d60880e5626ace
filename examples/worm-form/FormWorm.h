#pragma once

#include <cstdint>

#include "Ui/ControlTypes.h"
#include "Ui/Form.h"
#include "Ui/Timer.h"
#include "Worms/Worm.h"

// The program's window: Worm1 fills it, and Timer1 mutates the worm's gene on every tick, so
// that the figure wriggles. Any key closes the window, and so does tick number TicksToRun when
// it is above 0. Everything else comes from the description FormWorm.frm (the resource
// FORMWORM), which the constructor reads.
class TFormWorm : public TForm {
public:
    explicit TFormWorm(TComponent* anOwner);

    // Set by the form reader from the description's objects of the same names.
    TWorm* Worm1 = nullptr;
    TTimer* Timer1 = nullptr;

    int TicksToRun = 0;
    int Ticks() const { return FTicks; }

    // The handlers the description names (OnKeyDown = FormKeyDown, OnTimer = Timer1Timer).
    void FormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
    void Timer1Timer(TObject* Sender);

private:
    int FTicks = 0;
};

// The main form, set by Application->CreateForm.
extern TFormWorm* FormWorm;

// Registers the resource FORMWORM and the published fields and handlers of TFormWorm, once,
// after the library's unit is initialised; UnregisterFormWorm removes the class's table again.
void RegisterFormWorm();
void UnregisterFormWorm();
