#include "Breeder/HelpWindow.h"

#include <algorithm>
#include <sstream>

#include "Ui/Host.h"
#include "Ui/Keys.h"

namespace {

constexpr int UsualWidth = 900;
constexpr int UsualHeight = 600;
// Room left around the window for its frame and title bar.
constexpr int FrameAllowance = 40;

}  // namespace

THelpWindow::THelpWindow(TComponent* anOwner) : TForm(anOwner) {
    SetPosition(TPosition::poDesigned);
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
    // Its usual size where the screen has room, else the screen's work area less room for the
    // frame (a small screen, or a large scale), in the middle of the work area.
    const TRect work = Host().WorkArea();
    const int width = std::max(std::min(UsualWidth, work.Width() - FrameAllowance), 1);
    const int height = std::max(std::min(UsualHeight, work.Height() - FrameAllowance), 1);
    SetBounds(work.Left + (work.Width() - width) / 2, work.Top + (work.Height() - height) / 2, width, height);
    Show();
    SetActiveControl(Lines);
    BringToFront();
}
