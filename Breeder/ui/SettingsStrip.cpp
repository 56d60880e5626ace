/*
 * Builds the column of setting controls and the legend below it, and keeps the controls and one
 * settings value in step. Each schema entry becomes a row, the Add functions fill in the controls
 * of its kind, and Bind attaches the handlers once the rows are complete. A user's change runs
 * from a control's handler through Changed into FSettings and out by OnChange. Show goes the other
 * way, from given settings to the controls. FShowing is shared by both paths and keeps a control
 * set by the strip from being taken for one moved by the user.
 */
#include "Breeder/ui/SettingsStrip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Breeder/commands/BreederActions.h"
#include "Breeder/ui/LockMark.h"
#include "Ui/ResetOnExit.h"

namespace {

constexpr int Margin = 8;
constexpr int LabelHeight = 17;
constexpr int BarWidth = 150;
constexpr int EditWidth = 64;
constexpr int Gap = 6;
// The settings' rows lie close, so that all of them fit the column of a 1000-pixel-high screen
// at twice the scale: a slider or number box is ControlHeight high, RowGap under the next.
constexpr int ControlHeight = 24;
constexpr int RowGap = 4;
constexpr int TopMargin = 6;
constexpr int SwatchSize = 14;
constexpr int CompactWidth = 64;
// A slider in the legend's heading line: its height (into the gap under the line), where it
// starts (after the heading) and how wide it is.
constexpr int LegendBarHeight = 20;
constexpr int LegendBarLeft = Margin + 50;
constexpr int LegendBarWidth = 56;

constexpr int NumberWidth = 90;
// Where the second number box of a line begins.
constexpr int SecondColumn = Margin + 118;

// A setting's value as a whole number its controls show: a decimal as a count of its steps.
int32_t Shown(const TSetting& aSetting, double aValue) {
    // Rounded, not cut off, because a decimal divided by its step may land just under the whole
    // number: 0.02 in steps of 0.001 has to show as 20. A whole setting shows its value itself,
    // whatever its step.
    return static_cast<int32_t>(std::lround(aSetting.Whole() ? aValue : aValue / aSetting.Step));
}

// The value a control's whole number stands for; a decimal's step is one n-th, and the count
// is divided by n so that 20 steps of 0.001 are exactly 0.02.
double ValueOf(const TSetting& aSetting, int32_t aShown) {
    // This undoes Shown only for a step that is one n-th: 0.001 gives n = 1000, while a step of
    // 0.3 would be counted as one third.
    return aSetting.Whole() ? aShown : aShown / std::round(1.0 / aSetting.Step);
}

// A choice slider shows the chosen caption beside it.
bool ShowsCaption(const TSetting& aSetting) {
    return aSetting.Control == TSettingControl::ChoiceSlider || aSetting.Control == TSettingControl::LegendSlider;
}

std::string ChoiceCaption(const TSetting& aSetting, double aValue) {
    // A value outside the choices takes the nearest one: with 3 choices, 2.6 rounds to 3 and is
    // held at index 2. There must be at least one choice, since the upper bound may not lie below
    // 0.
    const size_t index = static_cast<size_t>(std::clamp<long>(std::lround(aValue), 0, static_cast<long>(aSetting.Choices.size()) - 1));
    return std::string(aSetting.Label) + ": " + aSetting.Choices[index].Caption;
}

}  // namespace

TSettingsStrip::TSettingsStrip(TComponent& anOwner, TWinControl& aPanel) : FOwner(anOwner), FPanel(aPanel) {
    int top = TopMargin;
    TLabel* heading = AddLabel("Breeding", top);
    TFont bold = heading->Font();
    bold.Style.Include(TFontStyle::fsBold);
    heading->SetFont(bold);
    top += LabelHeight + RowGap;
    // The rows point at the schema's own entries, which therefore have to outlive the strip. All
    // rows are added here, before anything keeps the address of one.
    for (const TSetting& setting : SettingsSchema()) FRows.push_back({&setting});
    // Each call moves top down past its own kind, so the screen groups the settings by control;
    // the schema's order holds only within a group.
    AddSliders(top);
    AddNumbers(top);
    AddCheckBoxes(top);
    AddChoiceSliders(top);
    // Taken before the legend is added; PlaceLegendInStrip later uses it as the legend's top.
    FValuesHeight = top;

    // The legend, in a panel of its own, which the window may place elsewhere when low.
    Legend = Create<TPanel>(&FOwner);
    // The legend has to exist before its slider, swatches and lines are made, as they take it for
    // their parent.
    Legend->SetParent(&FPanel);
    Legend->SetBevelOuter(TBevelCut::bvNone);
    Legend->SetCaption("");
    // Counted from the legend's own top, so that its contents stay in place when the panel is
    // moved elsewhere.
    int row = 0;
    TLabel* legend = AddLabel(*Legend, "Marks", row);
    legend->SetFont(bold);
    // The slider shares the heading's line: row is passed by value and moves on only once, below.
    // Its height of 20 fits the 21 pixels of the label and the gap.
    AddLegendSliders(row);
    row += LabelHeight + RowGap;
    using C = TBreederCommand;
    ParentSwatch = AddLegendItem(
        "parent (left click, " + CompactKeysOf({C::SelectHPrev, C::SelectHNext, C::SelectVPrev, C::SelectVNext}) + ")", row);
    PartnerSwatch = AddLegendItem(
        "partner (right click, " + CompactKeysOf({C::ActivateHPrev, C::ActivateHNext, C::ActivateVPrev, C::ActivateVNext}) + ")", row);
    BothSwatch = AddLegendItem("parent and partner", row);
    LockSample = Create<TLockMark>(&FOwner);
    LockSample->SetParent(Legend);
    LockSample->SetBounds(Margin - 1, row, TLockMark::Size, TLockMark::Size);
    TLabel* locked = AddLabel(*Legend, "locked (" + CompactKeysOf({C::ToggleLock}) + ", middle or Ctrl+click)", row);
    locked->SetLeft(Margin + SwatchSize + Gap);
    locked->SetWidth(Width - 2 * Margin - SwatchSize - Gap);
    row += LabelHeight + 2 * RowGap;
    const std::string mate = CompactKeysOf({C::Mate});
    for (const std::string& line : {mate + ": mate parent and partner", std::string("  (no partner: from the parent)"),
                                    std::string("Drop a worm on a worm: the two"), std::string("  mate (the dragged: partner)")}) {
        AddLabel(*Legend, line, row);
        row += LabelHeight;
    }
    row += Gap;
    Legend->SetBounds(0, top, Width, row);
    // The full height with the legend under the values; it is not worked out again when the legend
    // is placed elsewhere.
    FHeight = top + row;

    // The controls get their first values before they have handlers. The choice sliders' captions,
    // made empty, are filled here too.
    Show(FSettings);
    ShowMarkColours(TWormLook{});
    for (TRowControls& setting : FRows) Bind(setting);
}

TLabel* TSettingsStrip::AddLabel(const std::string& aCaption, int aTop) { return AddLabel(FPanel, aCaption, aTop); }

TLabel* TSettingsStrip::AddLabel(TWinControl& aParent, const std::string& aCaption, int aTop) {
    auto* label = Create<TLabel>(&FOwner);
    label->SetParent(&aParent);
    // Turned off before the caption is set, so that the label keeps the bounds given here whatever
    // the length of its text.
    label->SetAutoSize(false);
    label->SetBounds(Margin, aTop, Width - 2 * Margin, LabelHeight);
    label->SetCaption(aCaption);
    return label;
}

void TSettingsStrip::AddSliders(int& aTop) {
    for (TRowControls& row : FRows) {
        const TSetting& setting = *row.Setting;
        if (setting.Control != TSettingControl::Slider) continue;
        row.Label = AddLabel(setting.Label, aTop);
        row.Label->SetHint(setting.Hint);
        aTop += LabelHeight;
        const int32_t min = Shown(setting, setting.Min);
        const int32_t max = Shown(setting, setting.Max);
        row.Bar = Create<TTrackBar>(&FOwner);
        row.Bar->SetParent(&FPanel);
        row.Bar->SetBounds(Margin, aTop, BarWidth, ControlHeight);
        row.Bar->SetRange(min, max);
        // The range is counted in steps, not in the setting's units: 0 to 0.2 by 0.001 is 200
        // steps and pages by 16, while 199 steps page by 10.
        row.Bar->SetPageSize(max - min >= 200 ? 16 : 10);
        row.Bar->SetHint(setting.Hint);
        // The box takes its range from the same Shown values as the slider, so Bind can copy
        // numbers between the two without converting them.
        row.Edit = AddNumberBox(setting, Margin + BarWidth + Gap, aTop, EditWidth);
        aTop += ControlHeight + RowGap;
    }
}

void TSettingsStrip::AddNumbers(int& aTop) {
    // Two a line, each with its name above it.
    bool second = false;
    for (TRowControls& row : FRows) {
        const TSetting& setting = *row.Setting;
        if (setting.Control != TSettingControl::Number) continue;
        const int left = second ? SecondColumn : Margin;
        row.Label = AddLabel(setting.Label, aTop);
        row.Label->SetLeft(left);
        // The left label ends a gap before the second column (126 - 8 - 6 = 112 wide); the right
        // one runs to the margin (240 - 8 - 126 = 106).
        row.Label->SetWidth(second ? Width - Margin - SecondColumn : SecondColumn - Margin - Gap);
        row.Label->SetHint(setting.Hint);
        row.Edit = AddNumberBox(setting, left, aTop + LabelHeight, NumberWidth);
        // Only the second box of a line moves aTop down, by 17 + 24 + 4 = 45; the first leaves it
        // for its neighbour.
        if (second) aTop += LabelHeight + ControlHeight + RowGap;
        second = !second;
    }
    // With an odd number of boxes the last line is half full and has not been counted yet; without
    // this the next controls would lie over it.
    if (second) aTop += LabelHeight + ControlHeight + RowGap;
}

void TSettingsStrip::AddCheckBoxes(int& aTop) {
    for (TRowControls& row : FRows) {
        const TSetting& setting = *row.Setting;
        if (setting.Control != TSettingControl::CheckBox) continue;
        row.Check = Create<TCheckBox>(&FOwner);
        row.Check->SetParent(&FPanel);
        row.Check->SetCaption(setting.Label);
        row.Check->SetHint(setting.Hint);
        row.Check->SetBounds(Margin, aTop, Width - 2 * Margin, 20);
        aTop += 20 + RowGap;
    }
}

void TSettingsStrip::AddLegendSliders(int aTop) {
    // Right of the heading, a short slider and the chosen caption beside it.
    for (TRowControls& row : FRows) {
        const TSetting& setting = *row.Setting;
        if (setting.Control != TSettingControl::LegendSlider) continue;
        row.Bar = Create<TTrackBar>(&FOwner);
        row.Bar->SetParent(Legend);
        row.Bar->SetBounds(LegendBarLeft, aTop, LegendBarWidth, LegendBarHeight);
        // A position is the index of a choice, so the last one is the number of choices less one.
        row.Bar->SetRange(0, static_cast<int32_t>(setting.Choices.size()) - 1);
        row.Bar->SetPageSize(1);
        row.Bar->SetHint(setting.Hint);
        row.Label = AddLabel(*Legend, "", aTop + 2);
        row.Label->SetLeft(LegendBarLeft + LegendBarWidth + Gap);
        // Depends on the left edge set just before: 240 - 8 - 120 leaves 112 pixels up to the
        // margin.
        row.Label->SetWidth(Width - Margin - row.Label->Left());
        row.Label->SetHint(setting.Hint);
        return;
    }
}

void TSettingsStrip::AddChoiceSliders(int& aTop) {
    // The slider at the left, the chosen caption beside it.
    for (TRowControls& row : FRows) {
        const TSetting& setting = *row.Setting;
        if (setting.Control != TSettingControl::ChoiceSlider) continue;
        row.Bar = Create<TTrackBar>(&FOwner);
        row.Bar->SetParent(&FPanel);
        row.Bar->SetBounds(Margin, aTop, CompactWidth, ControlHeight);
        row.Bar->SetRange(0, static_cast<int32_t>(setting.Choices.size()) - 1);
        row.Bar->SetPageSize(1);
        row.Bar->SetHint(setting.Hint);
        // Centres the label on the slider: (24 - 17) / 2 puts it 3 pixels lower.
        row.Label = AddLabel("", aTop + (ControlHeight - LabelHeight) / 2);
        row.Label->SetLeft(Margin + CompactWidth + Gap);
        row.Label->SetWidth(Width - 2 * Margin - CompactWidth - Gap);
        row.Label->SetHint(setting.Hint);
        aTop += ControlHeight + RowGap;
    }
}

TSpinEdit* TSettingsStrip::AddNumberBox(const TSetting& aSetting, int aLeft, int aTop, int aWidth) {
    auto* edit = Create<TSpinEdit>(&FOwner);
    edit->SetParent(&FPanel);
    edit->SetBounds(aLeft, aTop, aWidth, ControlHeight);
    edit->SetRange(Shown(aSetting, aSetting.Min), Shown(aSetting, aSetting.Max));
    // A decimal's box counts steps, so one click is 1; a whole setting with a step of 5 moves by
    // 5.
    edit->SetIncrement(aSetting.Whole() ? static_cast<int32_t>(std::lround(aSetting.Step)) : 1);
    edit->SetHint(aSetting.Hint);
    return edit;
}

TPanel* TSettingsStrip::AddLegendItem(const std::string& aCaption, int& aTop) {
    auto* swatch = Create<TPanel>(&FOwner);
    swatch->SetParent(Legend);
    swatch->SetBevelOuter(TBevelCut::bvNone);
    swatch->SetBorderStyle(TBorderStyle::bsSingle);
    swatch->SetCaption("");
    swatch->SetBounds(Margin, aTop + (LabelHeight - SwatchSize) / 2, SwatchSize, SwatchSize);
    TLabel* label = AddLabel(*Legend, aCaption, aTop);
    label->SetLeft(Margin + SwatchSize + Gap);
    label->SetWidth(Width - 2 * Margin - SwatchSize - Gap);
    aTop += LabelHeight + 3;
    return swatch;
}

void TSettingsStrip::Bind(TRowControls& aRow) {
    const TSetting& setting = *aRow.Setting;
    TTrackBar* bar = aRow.Bar;
    TSpinEdit* edit = aRow.Edit;
    TLabel* label = aRow.Label;
    // The handlers keep this address and the strip's own, so FRows may not grow or be reordered
    // once a row is bound.
    const TRowControls* row = &aRow;
    if (TCheckBox* check = aRow.Check)
        check->OnClick = [this, row, check](TObject*) {
            // A ticked box stands for the value 0 and an empty one for 1, the reverse of the usual
            // reading; ShowRow follows the same rule.
            if (!FShowing) Changed(*row, check->Checked() ? 0 : 1);
        };
    if (bar != nullptr)
        bar->OnChange = [this, row, &setting, bar, edit, label](TObject*) {
            if (FShowing) return;
            {
                // A slider's number and a choice's caption follow the slider.
                const TResetOnExit<bool> showing(FShowing, true, false);
                // Setting the number may fire the box's own handler, which returns at once while
                // FShowing is set. Without that, one move of the slider could be handled twice.
                if (edit != nullptr) edit->SetValue(bar->Position());
                if (ShowsCaption(setting))
                    label->SetCaption(ChoiceCaption(setting, ValueOf(setting, bar->Position())));
            }
            // Called after the guard's block has ended, so that FShowing is down again when the
            // owner's OnChange runs.
            Changed(*row, ValueOf(setting, bar->Position()));
        };
    if (edit != nullptr)
        edit->OnChange = [this, row, &setting, bar, edit](TObject*) {
            if (FShowing) return;
            if (bar != nullptr) {
                const TResetOnExit<bool> showing(FShowing, true, false);
                // The same link the other way: the slider follows the number while its handler is
                // held off. A number box without a slider skips this.
                bar->SetPosition(edit->Value());
            }
            Changed(*row, ValueOf(setting, edit->Value()));
        };
}

void TSettingsStrip::Changed(const TRowControls& aRow, double aValue) {
    // A full copy, needed both to tell whether the setting really changed and to hand the owner
    // the old settings.
    const TBreederSettings before = FSettings;
    aRow.Setting->Set(FSettings, aValue);
    // Setting a value that leaves the settings equal, such as a return to the current choice, is
    // not reported.
    if (FSettings == before) return;
    // An unset handler is allowed; calling an empty std::function would throw.
    if (OnChange) OnChange(before);
}

void TSettingsStrip::ShowRow(const TRowControls& aRow) {
    const TSetting& setting = *aRow.Setting;
    const double value = setting.Get(FSettings);
    // The slider and the number box both show the count of steps, so a value of 0.02 by 0.001 puts
    // both at 20.
    if (aRow.Bar != nullptr) aRow.Bar->SetPosition(Shown(setting, value));
    if (aRow.Edit != nullptr) aRow.Edit->SetValue(Shown(setting, value));
    if (aRow.Check != nullptr) aRow.Check->SetChecked(std::lround(value) == 0);
    if (ShowsCaption(setting)) aRow.Label->SetCaption(ChoiceCaption(setting, value));
}

void TSettingsStrip::Show(const TBreederSettings& aSettings) {
    // Held for the whole loop: otherwise the handlers could take each control set here for a
    // user's change and write it back into settings that are only partly shown.
    const TResetOnExit<bool> showing(FShowing, true, false);
    // Stored before the loop, because ShowRow reads the values from FSettings.
    FSettings = aSettings;
    for (const TRowControls& row : FRows) ShowRow(row);
}

const TSettingsStrip::TRowControls& TSettingsStrip::Row(std::string_view aName) const {
    for (const TRowControls& row : FRows)
        if (aName == row.Setting->Name) return row;
    // The view is copied into a string because std::string cannot be joined to a string_view with
    // the plus operator here.
    throw std::out_of_range("no setting " + std::string(aName));
}

void TSettingsStrip::ShowMarkColours(const TWormLook& aLook) {
    // The colours are handed to the swatches and the look is not kept, so a changed look has to be
    // passed in again.
    ParentSwatch->SetColor(aLook.BorderColorAudible);
    PartnerSwatch->SetColor(aLook.BorderColorFrozen);
    BothSwatch->SetColor(aLook.BorderColorBoth);
}

void TSettingsStrip::PlaceLegendInStrip() {
    Legend->SetParent(&FPanel);
    // Position and width are set anew, since the window may have changed them; the height is
    // whatever the legend has at the moment.
    Legend->SetBounds(0, FValuesHeight, Width, Legend->Height());
}

bool TSettingsStrip::TakesKeys(const TControl* aControl) const {
    // Needed for more than speed: a row's unused controls are null, so a null aControl would match
    // the first row that lacks one.
    if (aControl == nullptr) return false;
    // The legend's slider belongs to a row as well, so it counts even while the legend is placed
    // outside the strip.
    for (const TRowControls& row : FRows)
        if (aControl == row.Bar || aControl == row.Edit || aControl == row.Check) return true;
    return false;
}
