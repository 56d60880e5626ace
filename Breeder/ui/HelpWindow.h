#pragma once

#include <string>

#include "Ui/Form.h"
#include "Ui/ListBox.h"

// A window of help text: its lines in a list that scrolls (the arrows, Page Up and Page Down
// move through it), in a window of its own beside the breeder's. Escape or Enter closes it, as
// its close button does; it is shown again with the next ShowText.
class THelpWindow : public TForm {
public:
    explicit THelpWindow(TComponent* anOwner);

    // Shows aText, a line of the list for each of its lines, under the title aCaption.
    void ShowText(const std::string& aCaption, const std::string& aText);

    TListBox* Lines = nullptr;
};
