#pragma once

#include "Ui/CustomListBox.h"

// The list box that form descriptions place: a TCustomListBox with the list box's properties
// published.
class TListBox : public TCustomListBox {
public:
    using TCustomListBox::TCustomListBox;
};
