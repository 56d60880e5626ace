#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Breeder/model/BreederSettings.h"

// The breeding program's settings as one table: for each setting its name in the files, its
// label and tooltip on the settings strip, its kind of value, range, default and step, the
// control that shows it, how it is read from and written to TBreederSettings, and what the
// status line says after the user changed it. The settings file, the session's "settings", the
// settings strip and the form's answer to a change are all made from these rows; a new setting
// is a member of TBreederSettings and one row here.

// What a setting's value is. A choice's value is the index of its word; every other kind but
// Decimal is a whole number.
enum class TSettingKind { Number, Percentage, Seconds, Decimal, Choice };

// How the settings strip shows a setting. The strip lays its rows out by control: the sliders
// first, then the number boxes two a line, then the check boxes, then the choice sliders, each
// group in the order of the table.
enum class TSettingControl {
    Slider,        // its label above a slider and a number box (a whole number)
    Number,        // its label above a number box; a decimal shows as a whole number of steps
    CheckBox,      // a check box captioned with the label, checked for the first of two choices
    ChoiceSlider,  // a slider over the choices, "label: caption" of the chosen one beside it
    LegendSlider,  // as ChoiceSlider, in the heading line of the marks' legend (how the grid looks)
    Hidden,        // not on the strip: kept in the files only
};

// One word of a choice: as the files write it, and as the strip shows it.
struct TSettingChoice {
    std::string Word;
    std::string Caption;
};

struct TSetting {
    const char* Name;   // in the settings file and the session ("mutation-probability")
    const char* Label;  // on the strip
    const char* Hint;   // the tooltip of its label and controls
    TSettingKind Kind;
    TSettingControl Control;
    // The range, the default and the step of the value (a choice: of the index, step 1); the
    // step is what the strip's keys and buttons move the value by.
    double Min;
    double Max;
    double Default;
    double Step;
    std::vector<TSettingChoice> Choices;
    // The value in aSettings, and aSettings given a value within Min..Max.
    double (*Get)(const TBreederSettings& aSettings);
    void (*Set)(TBreederSettings& aSettings, double aValue);
    // What the status line says after the user changed this setting to aSettings' value.
    std::string (*Said)(const TBreederSettings& aSettings);
    // A change gives the grid new worms (the gene length), as one undoable step.
    bool RefillsGrid = false;

    // Whether the value is a whole number (every kind but Decimal).
    bool Whole() const { return Kind != TSettingKind::Decimal; }
};

// Every setting, in the order the settings file writes them.
const std::vector<TSetting>& SettingsSchema();
// The setting named aName; nullptr for none.
const TSetting* FindSetting(std::string_view aName);
// The settings whose values differ between aBefore and anAfter, in the order of the table.
std::vector<const TSetting*> ChangedSettings(const TBreederSettings& aBefore, const TBreederSettings& anAfter);

// The index of aWord among aSetting's choices; none when it is none of them.
std::optional<int> ChoiceOfWord(const TSetting& aSetting, std::string_view aWord);
// aSetting's choice words for a refusal: "a, b or c", each between aQuote ("\"a\" or \"b\"").
std::string ChoiceWords(const TSetting& aSetting, std::string_view aQuote = {});
// aValue as the settings file writes it: a whole number, the shortest decimal that reads back
// as aValue ("0.02", "1"), or the choice's word.
std::string SettingText(const TSetting& aSetting, double aValue);
// aValue in the shortest decimal digits that read back as the same number ("0.02", "1").
std::string DecimalText(double aValue);
