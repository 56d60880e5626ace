#pragma once

#include <cstdint>

#include "Ui/ControlTypes.h"
#include "Ui/Form.h"
#include "Ui/Timer.h"
#include "Worms/Worm.h"

// The viewer's one window: a borderless, maximized form filled by Worm1, whose gene Timer1
// mutates on every tick; any key closes it. Everything else comes from the form's stored
// description, the resource TFORMMAIN, which the constructor reads; then it has Timer1 catch
// up on ticks that a late wakeup missed, so that the worm mutates at the interval's rate.
class TFormMain : public TForm {
public:
    // Throws EResourceNotFound without RegisterFormMain, EFormError for a bad description.
    explicit TFormMain(TComponent* anOwner);

    TTimer* Timer1 = nullptr;
    TWorm* Worm1 = nullptr;

    void FormCreate(TObject* Sender);
    void FormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
    void Timer1Timer(TObject* Sender);

protected:
    void Paint() override;
};

// The program's main form, set by Application->CreateForm.
extern TFormMain* FormMain;

// Registers the resource TFORMMAIN and the published fields and handlers of TFormMain (the
// toolkit's and the worm's classes must be registered first: InitializeWormsUnit). Once per
// process; UnregisterFormMain removes the class's table again.
void RegisterFormMain();
void UnregisterFormMain();
