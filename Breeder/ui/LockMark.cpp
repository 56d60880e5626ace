/*
 * Draws a disabled 16 by 16 padlock from fixed pixel positions.
 */
#include "Breeder/ui/LockMark.h"

TLockMark::TLockMark(TComponent* anOwner) : TGraphicControl(anOwner) {
    SetBounds(0, 0, Size, Size);
    SetEnabled(false);
}

void TLockMark::Paint() {
    TCanvas& canvas = Canvas();
    // The shackle, then the body over its ends, then the keyhole.
    canvas.Pen().Color = clBlack;
    canvas.Pen().Width = 2;
    canvas.MoveTo(5, 8);
    canvas.LineTo(5, 4);
    canvas.LineTo(7, 2);
    canvas.LineTo(9, 2);
    canvas.LineTo(11, 4);
    canvas.LineTo(11, 8);
    canvas.Pen().Width = 1;
    canvas.Brush().Color = Color;
    // Starts at row 7 to cover the shackle's ends at row 8; right and bottom are exclusive, so the
    // last column is 14 and the last row 15.
    canvas.Rectangle(2, 7, 15, 16);
    canvas.Brush().Color = clBlack;
    canvas.FillRect({7, 10, 10, 13});
}
