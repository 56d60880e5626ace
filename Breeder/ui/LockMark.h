#pragma once

#include "Ui/GraphicControl.h"

// The marking of a locked worm: a small orange padlock, placed over the worm's top-right
// corner inside its border. It takes no mouse input (it is disabled), so that a click on it
// reaches the worm beneath.
class TLockMark : public TGraphicControl {
public:
    static constexpr int Size = 16;
    // Orange, unlike any of the worms' border colours.
    static constexpr TColor Color = 0x0080FF;

    explicit TLockMark(TComponent* anOwner);

protected:
    void Paint() override;
};
