// The breeding program's window laid out: its size at the start within the screen, and the grid's
// cells as large as the room beside the list and the settings allows.
#include <algorithm>
#include <string>

#include "Breeder/ui/FittedLine.h"
#include "Breeder/ui/FormBreeder.h"
#include "Breeder/ui/GridLayout.h"
#include "Ui/Host.h"

namespace {

// The gene list stays at least this high when the grid is low.
constexpr int MinListHeight = 240;
// The cell the window is sized for at the start, when the screen has room for it.
constexpr int StartCell = 120;
// Room left on the screen for the window's frame and title.
constexpr int FrameAllowance = 40;

}  // namespace

void TFormBreeder::FitToScreen() {
    // The window is as wide as the keys' whole lines where the screen has room.
    int keysWidth = 0;
    for (const std::string& line : BreederKeyHintLines())
        keysWidth = std::max(keysWidth, Host().TextExtent(KeysLabel1->Font(), line).Width);
    const int margins = 2 * StatusPanel->BorderWidth();
    StatusPanel->SetHeight(StatusLabel->Height() + KeysLabel1->Height() + KeysLabel2->Height() + margins);
    const int spacing = WormPanel->Spacing();
    const int sides = ListPanel->Width() + SettingsPanel->Width();
    // The height of the columns beside the grid when they show anAlbumRows stored genes (under
    // the list's heading and filter, above the picked gene) and aGenerationRows generations
    // (under the settings).
    const auto besideHeight = [&](int anAlbumRows, int aGenerationRows) {
        int listColumn = anAlbumRows * GeneBox->ItemHeight() + 2 * GeneBox->BorderSize();
        for (int i = 0; i < ListPanel->ControlCount(); ++i)
            if (ListPanel->Controls(i) != GeneBox) listColumn += ListPanel->Controls(i)->Height();
        return std::max({MinListHeight, listColumn, FStrip->Height() + GenerationsHeight(aGenerationRows)});
    };
    // The window a grid of aRows x aCols with cells of aCell needs beside columns aBeside high.
    const auto clientFor = [&](int aCell, int32_t aRows, int32_t aCols, int aBeside) {
        const TSize grid = TGridLayout::PanelSize(aCell, aRows, aCols, spacing);
        return TSize{std::max(grid.Width + sides, keysWidth + margins),
                     MenuBarHeight() + std::max(grid.Height, aBeside) + StatusPanel->Height()};
    };
    const TRect work = Host().WorkArea();
    const TSize room{std::max(work.Width() - FrameAllowance, 1), std::max(work.Height() - 2 * FrameAllowance, 1)};
    // The smallest window holds the largest grid at its smallest cells; the largest fills the room.
    const TSize smallest = clientFor(TGridLayout::MinCell, MaxRows, MaxColumns, besideHeight(MinAlbumRows, MinGenerationRows));
    SetConstraints({std::min(smallest.Width, room.Width), std::min(smallest.Height, room.Height), 0, 0});
    if (WindowState() != TWindowState::wsNormal) return;
    // The grid as high as the columns beside it, so that no room is left below it where the
    // screen is wide enough.
    const int32_t rows = WormPanel->RowCount();
    const int32_t cols = WormPanel->ColCount();
    const int beside = besideHeight(StartAlbumRows, StartGenerationRows);
    const int asHigh = TGridLayout::Fit({TGridLayout::PanelSize(TGridLayout::MaxCell, rows, cols, spacing).Width, beside}, rows, cols, spacing).Cell;
    const TSize wanted = clientFor(std::max(StartCell, asHigh), rows, cols, beside);
    SetClientWidth(std::clamp(wanted.Width, std::min(smallest.Width, room.Width), room.Width));
    SetClientHeight(std::clamp(wanted.Height, std::min(smallest.Height, room.Height), room.Height));
}

void TFormBreeder::LayoutGrid() {
    if (WormPanel == nullptr || SettingsPanel == nullptr || StatusPanel == nullptr || ListPanel == nullptr) return;
    // The grid lies under the menu bar, beside the list and the settings, above the status lines.
    const int top = MenuBarHeight();
    // A window too low for the settings, their legend and the generations in one column has the
    // legend under the grid and the generations under the stored genes (LayoutGenerations).
    const bool low = FStrip && LineageLabel != nullptr && LineageBox != nullptr &&
                     ClientHeight() - top - StatusPanel->Height() < FStrip->Height() + GenerationsHeight(MinGenerationRows);
    if (FStrip) {
        if (low && FStrip->Legend->Parent() != this) FStrip->Legend->SetParent(this);
        if (!low && FStrip->Legend->Parent() != SettingsPanel) FStrip->PlaceLegendInStrip();
    }
    const int legend = low ? FStrip->Legend->Height() : 0;
    const TSize space{ClientWidth() - ListPanel->Width() - SettingsPanel->Width(),
                      ClientHeight() - top - StatusPanel->Height() - legend};
    const TGridLayout layout = TGridLayout::Fit(space, WormPanel->RowCount(), WormPanel->ColCount(), WormPanel->Spacing());
    WormPanel->SetWormWidth(static_cast<uint8_t>(layout.Cell));
    WormPanel->SetWormHeight(static_cast<uint8_t>(layout.Cell));
    WormPanel->SetBounds(layout.Panel.Left, top + layout.Panel.Top, layout.Panel.Width(), layout.Panel.Height());
    if (low) FStrip->Legend->SetBounds(layout.Panel.Left, top + layout.Panel.Bottom, TSettingsStrip::Width, legend);
    if (FLocks) FLocks->Sync();
    FCommands->Drawing.WatchStrokes();
    LayoutGenerations();
    FitStatusLines();
}
