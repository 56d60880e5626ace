#include "Breeder/HelpWindow.h"

#include <sstream>

#include "Ui/Keys.h"

THelpWindow::THelpWindow(TComponent* anOwner) : TForm(anOwner) {
    SetPosition(TPosition::poScreenCenter);
    SetBounds(0, 0, 900, 600);
    SetKeyPreview(true);
    Lines = Create<TListBox>(this);
    Lines->SetParent(this);
    Lines->SetAlign(TAlign::alClient);
    OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState Shift) {
        if ((Key == vkEscape || Key == vkReturn) && Shift.Empty()) {
            Key = 0;
            Close();
        }
    };
}

void THelpWindow::ShowText(const std::string& aCaption, const std::string& aText) {
    SetCaption(aCaption);
    Lines->Items().Clear();
    std::istringstream text(aText);
    for (std::string line; std::getline(text, line);) Lines->Items().Add(line);
    Lines->SetItemIndex(Lines->Items().Count() > 0 ? 0 : -1);
    Show();
    SetActiveControl(Lines);
    BringToFront();
}
