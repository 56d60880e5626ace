/*
 * Resolves a tooltip by falling through: a child with an empty hint does not end the search, which
 * then climbs from the window itself.
 */
#include "Ui/Hint.h"

#include "Ui/WinControl.h"

std::string HintAt(const TWinControl& aWindow, TPoint aClientPoint) {
    if (const TControl* child = aWindow.ControlAtPos(aClientPoint, true); child != nullptr && !child->Hint().empty())
        return child->Hint();
    for (const TControl* control = &aWindow; control != nullptr; control = control->Parent())
        if (!control->Hint().empty()) return control->Hint();
    return {};
}
