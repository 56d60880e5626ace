#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "Breeder/ui/GridLayout.h"
#include "BreederFixture.h"
#include "HeadlessHostScope.h"

namespace {

using BreederLayout = Breeder;

// The rows a list box shows whole.
int RowsShown(const TCustomListBox& aBox) { return aBox.ClientHeight() / aBox.ItemHeight(); }

}  // namespace

// The columns beside the grid at a few window sizes: the stored genes and the generations show
// at least so many rows, the picked gene's preview is there whole under the stored genes, the
// generations lie under the settings, and the grid has the cells the space left to it gives
// (the largest that fit). As the window starts, the grid is as high as the columns where the
// screen is wide enough for it.
TEST_F(BreederLayout, TheColumnsShareTheWindowsHeight) {
    struct Case {
        const char* what = "";
        TSize screen;
        // The window's client size; none: as it starts; {0, 0}: its smallest size.
        std::optional<TSize> client;
        int albumRows = 0;
        int generationRows = 0;
    };
    const Case cases[] = {
        {"start on 1920 x 1080", {1920, 1080}, std::nullopt, TFormBreeder::StartAlbumRows, TFormBreeder::StartGenerationRows},
        {"start on 1280 x 1024", {1280, 1024}, std::nullopt, TFormBreeder::StartAlbumRows, TFormBreeder::StartGenerationRows},
        // Where the screen is too low, the menu bar takes a generation's row.
        {"start on 1280 x 800, a 2560 x 1600 screen at twice the scale", {1280, 800}, std::nullopt,
         TFormBreeder::StartAlbumRows, TFormBreeder::StartGenerationRows - 1},
        {"start on 1024 x 768", {1024, 768}, std::nullopt, TFormBreeder::StartAlbumRows, 2},
        {"smallest", {1920, 1080}, TSize{0, 0}, TFormBreeder::MinAlbumRows, TFormBreeder::MinGenerationRows},
        {"wide and low", {1920, 1080}, TSize{1800, 700}, TFormBreeder::MinAlbumRows, TFormBreeder::MinGenerationRows},
        {"large", {1920, 1080}, TSize{1800, 1000}, 15, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FApplication.reset();
        THeadlessHostScope host(c.screen);
        MakeForm();
        if (c.client) {
            const TSizeConstraints limits = Form->Constraints();
            Form->SetClientWidth(std::max(c.client->Width, limits.MinWidth));
            Form->SetClientHeight(std::max(c.client->Height, limits.MinHeight));
            ASSERT_EQ(std::max(c.client->Height, limits.MinHeight), Form->ClientHeight());
        }
        EXPECT_GE(RowsShown(*Box), c.albumRows);
        EXPECT_GE(RowsShown(*Form->LineageBox), c.generationRows);

        // The album's column: heading, filter, stored genes, the picked gene's heading and preview.
        EXPECT_LE(Form->FilterEdit->BoundsRect().Bottom, Box->Top());
        EXPECT_LE(Box->BoundsRect().Bottom, Form->PreviewLabel->Top());
        EXPECT_LE(Form->PreviewLabel->BoundsRect().Bottom, Form->GenePreview->Top());
        EXPECT_EQ(Form->ListPanel->ClientHeight(), Form->GenePreview->BoundsRect().Bottom);
        EXPECT_GE(Form->GenePreview->Height(), 100);
        // The settings' column: the settings, then the generations' heading and strip.
        ASSERT_EQ(Form->SettingsPanel, Form->GenerationsPanel->Parent());
        EXPECT_GE(Form->GenerationsPanel->Top(), Form->Strip().Height());
        EXPECT_EQ(Form->SettingsPanel->ClientHeight(), Form->GenerationsPanel->BoundsRect().Bottom);
        EXPECT_LE(Form->LineageLabel->BoundsRect().Bottom, Form->LineageBox->Top());

        // The grid: the largest cells that fit the space beside the columns, under the menu bar and
        // above the status lines.
        const TSize space{Form->ClientWidth() - Form->ListPanel->Width() - Form->SettingsPanel->Width(),
                          Form->ClientHeight() - Form->MenuBarHeight() - Form->StatusPanel->Height()};
        EXPECT_EQ(Form->MenuBarHeight(), Panel->Top());
        EXPECT_EQ(TGridLayout::Fit(space, Panel->RowCount(), Panel->ColCount(), Panel->Spacing()).Cell, Form->CellSize());
        EXPECT_LE(Panel->BoundsRect().Right, Form->ListPanel->Left());
        EXPECT_LE(Panel->BoundsRect().Bottom, Form->StatusPanel->Top());
        if (!c.client) {
            EXPECT_LE(Form->Width(), c.screen.Width);
            EXPECT_LE(Form->Height(), c.screen.Height);
            EXPECT_GE(Form->CellSize(), 120) << "a worm's usual size at least";
            const bool wideEnough = Form->ClientWidth() + 100 < c.screen.Width;
            if (wideEnough) {
                EXPECT_LT(space.Height - Panel->Height(), Panel->RowCount()) << "no room left below the grid";
            }
        }
        FApplication.reset();
    }
}

// A status line or a keys' line wider than the window shows as much as fits, with a mark of the
// cut, and the whole line as its tooltip; a line that fits is shown whole, without one.
TEST_F(BreederLayout, LinesTooLongForTheWindowShowWholeAsTooltips) {
    FApplication.reset();
    THeadlessHostScope host({800, 500});
    MakeForm();
    const std::string longName = Folder.File(std::string(120, 'g') + ".txt");
    Form->OpenGeneFile(longName);
    for (TLabel* label : {Form->StatusLabel, Form->KeysLabel1, Form->KeysLabel2}) {
        ASSERT_TRUE(label->Caption().ends_with(" ...")) << label->Caption();
        EXPECT_LE(label->Width(), Form->StatusPanel->ClientWidth());
        EXPECT_TRUE(label->Hint().starts_with(label->Caption().substr(0, label->Caption().size() - 4))) << label->Hint();
        EXPECT_EQ(label->Hint(), host.Host().HoverAt(*Form->StatusPanel, {label->Left() + 5, label->Top() + label->Height() / 2}));
    }
    EXPECT_TRUE(Contains(Form->StatusLabel->Hint(), longName)) << Form->StatusLabel->Hint();

    // A short note fits: no cut, no tooltip.
    Press('Z', Ctrl);
    EXPECT_TRUE(Form->StatusLabel->Caption().ends_with("|   Nothing to undo")) << Form->StatusLabel->Caption();
    EXPECT_TRUE(Form->StatusLabel->Hint().empty());
    FApplication.reset();
}

// A window too low for the settings, their legend and the generations in one column (a 1600 x
// 1000 screen at twice the scale) shows all of them: the legend under the grid, the generations
// under the stored genes in place of the picked gene's preview. A higher window puts them back.
TEST_F(BreederLayout, ALowWindowShowsTheLegendAndTheGenerationsWhole) {
    FApplication.reset();
    THeadlessHostScope host({800, 500});
    MakeForm();
    TPanel& legend = *Form->Strip().Legend;
    const int columns = Form->StatusPanel->Top();
    ASSERT_EQ(Form, legend.Parent());
    EXPECT_GE(legend.Top(), Panel->BoundsRect().Bottom);
    EXPECT_LE(legend.BoundsRect().Bottom, columns);
    EXPECT_LE(legend.BoundsRect().Right, Form->ListPanel->Left());
    EXPECT_GE(legend.Height(), Form->Strip().Height() - Form->Strip().ValuesHeight());
    // Every setting's controls lie whole in the column.
    for (const TSettingsStrip::TRowControls& row : Form->Strip().Rows())
        for (const TControl* control : std::initializer_list<const TControl*>{row.Label, row.Bar, row.Edit, row.Check})
            if (control != nullptr) {
                EXPECT_LE(control->BoundsRect().Bottom, Form->SettingsPanel->ClientHeight()) << row.Setting->Name;
            }
    ASSERT_EQ(Form->ListPanel, Form->GenerationsPanel->Parent());
    EXPECT_LE(Form->GenerationsPanel->BoundsRect().Bottom, Form->ListPanel->ClientHeight());
    EXPECT_GE(RowsShown(*Form->LineageBox), TFormBreeder::MinGenerationRows);
    EXPECT_GE(RowsShown(*Box), TFormBreeder::MinAlbumRows);
    EXPECT_LE(Box->BoundsRect().Bottom, Form->GenerationsPanel->Top());
    EXPECT_FALSE(Form->GenePreview->Visible());
    EXPECT_GE(Form->CellSize(), TGridLayout::MinCell);

    Form->SetClientWidth(1800);
    Form->SetClientHeight(1000);
    EXPECT_EQ(Form->SettingsPanel, legend.Parent());
    EXPECT_EQ(Form->Strip().ValuesHeight(), legend.Top());
    EXPECT_EQ(Form->SettingsPanel, Form->GenerationsPanel->Parent());
    EXPECT_GE(Form->GenerationsPanel->Top(), Form->Strip().Height());
    EXPECT_TRUE(Form->GenePreview->Visible());
    FApplication.reset();
}

// The picked gene's line under the stored genes, too long for the column (a long name, a gene
// too long for a worm), shows as much as fits with a mark of the cut, and the whole line as its
// tooltip.
TEST_F(BreederLayout, APickedGenesLineTooLongForTheColumnShowsWholeAsTooltip) {
    FApplication.reset();
    MakeForm();
    const std::string name(60, 'n');
    Store(name);
    TLabel& label = *Form->PreviewLabel;
    ASSERT_TRUE(label.Caption().ends_with(" ...")) << label.Caption();
    EXPECT_LE(Host().TextExtent(label.Font(), label.Caption()).Width, label.Width());
    EXPECT_TRUE(Contains(label.Hint(), name + " (120 bytes)")) << label.Hint();

    // A short name fits: no cut, no tooltip.
    Store("short");
    EXPECT_EQ(" Picked: short (120 bytes)", label.Caption());
    EXPECT_TRUE(label.Hint().empty());
    FApplication.reset();
}
