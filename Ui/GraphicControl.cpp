/*
 * Hands the owner on to TControl and sets up nothing else.
 */
#include "Ui/GraphicControl.h"

TGraphicControl::TGraphicControl(TComponent* anOwner) : TControl(anOwner) {}
