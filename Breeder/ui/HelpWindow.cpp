#include "Breeder/ui/HelpWindow.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "Ui/Host.h"
#include "Ui/Keys.h"

namespace {

constexpr int UsualWidth = 900;
constexpr int UsualHeight = 600;
// Room left around the window for its frame and title bar.
constexpr int FrameAllowance = 40;
// Room left in the list's width for its scroll bar.
constexpr int ScrollBarAllowance = 24;

// aLine as rows of at most aWidth, broken at spaces, the rows after the first indented two more
// than the line; a word wider than aWidth has a row of its own.
std::vector<std::string> WrapLine(const std::string& aLine, int aWidth, const TFont& aFont) {
    const auto fits = [&](const std::string& aRow) { return Host().TextExtent(aFont, aRow).Width <= aWidth; };
    if (fits(aLine)) return {aLine};
    const size_t start = std::min(aLine.find_first_not_of(' '), aLine.size());
    const std::string indent(start + 2, ' ');
    std::vector<std::string> rows;
    std::string row = aLine.substr(0, start);
    bool rowHasWord = false;
    std::istringstream words(aLine.substr(start));
    for (std::string word; words >> word;) {
        if (rowHasWord && !fits(row + " " + word)) {
            rows.push_back(row);
            row = indent + word;
        } else {
            row += (rowHasWord ? " " : "") + word;
        }
        rowHasWord = true;
    }
    rows.push_back(row);
    return rows;
}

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
    // Its usual size where the screen has room, else the screen's work area less room for the
    // frame (a small screen, or a large scale), in the middle of the work area.
    const TRect work = Host().WorkArea();
    const int width = std::max(std::min(UsualWidth, work.Width() - FrameAllowance), 1);
    const int height = std::max(std::min(UsualHeight, work.Height() - FrameAllowance), 1);
    SetBounds(work.Left + (work.Width() - width) / 2, work.Top + (work.Height() - height) / 2, width, height);
    // A line wider than the list goes on in the rows under it, so that all of it can be read.
    const int rowWidth = Lines->ClientWidth() - ScrollBarAllowance;
    Lines->Items().Clear();
    std::istringstream text(aText);
    for (std::string line; std::getline(text, line);)
        for (const std::string& row : WrapLine(line, rowWidth, Lines->Font())) Lines->Items().Add(row);
    Lines->SetItemIndex(Lines->Items().Count() > 0 ? 0 : -1);
    Show();
    SetActiveControl(Lines);
    BringToFront();
}
