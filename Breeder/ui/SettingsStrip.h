#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Breeder/model/BreederSettings.h"
#include "Breeder/model/SettingsSchema.h"
#include "Ui/CheckBox.h"
#include "Ui/Label.h"
#include "Ui/Panel.h"
#include "Ui/SpinEdit.h"
#include "Ui/TrackBar.h"
#include "Worms/WormLook.h"

class TLockMark;

// The breeding settings on screen, in a column of its own: the controls of every setting of
// SettingsSchema (a slider with its number, a number box, a check box or a slider over choices,
// as its row says, with its label and tooltip), and a legend of the marks in the grid. The strip
// shows settings given to it (Show) and reports what the user changes (OnChange, with the
// settings as they were before); a slider and its number follow each other.
class TSettingsStrip {
public:
    // The width the strip needs, its margins included.
    static constexpr int Width = 240;

    // The controls of one setting: those its kind of control has, the others null. Label is the
    // name above a slider or a number box, or the chosen caption beside a choice slider.
    struct TRowControls {
        const TSetting* Setting = nullptr;
        TLabel* Label = nullptr;
        TTrackBar* Bar = nullptr;
        TSpinEdit* Edit = nullptr;
        TCheckBox* Check = nullptr;
    };

    // Makes the controls, owned by anOwner, in aPanel.
    TSettingsStrip(TComponent& anOwner, TWinControl& aPanel);
    TSettingsStrip(const TSettingsStrip&) = delete;
    TSettingsStrip& operator=(const TSettingsStrip&) = delete;
    ~TSettingsStrip() = default;

    // Shows aSettings; OnChange does not fire.
    void Show(const TBreederSettings& aSettings);
    const TBreederSettings& Settings() const { return FSettings; }
    // The legend shows the marks in aLook's colours.
    void ShowMarkColours(const TWormLook& aLook);

    // The height the controls take from the panel's top, the legend included; without it.
    int Height() const { return FHeight; }
    int ValuesHeight() const { return FValuesHeight; }
    // Puts the legend back in the strip's panel, under the values.
    void PlaceLegendInStrip();
    // Whether aControl is one of the strip's controls that take keys (a slider, a number or the
    // check box).
    bool TakesKeys(const TControl* aControl) const;

    // After the user changed a setting; Settings() holds the new ones.
    std::function<void(const TBreederSettings& aBefore)> OnChange;

    // The controls of the setting named aName; std::out_of_range for a name of no setting.
    const TRowControls& Row(std::string_view aName) const;
    // Every setting's controls, in the order of SettingsSchema.
    const std::vector<TRowControls>& Rows() const { return FRows; }

    // The legend of the marks and gestures, the look's slider in its heading line: a panel as
    // wide as the strip, under the values
    // unless the window places it elsewhere.
    TPanel* Legend = nullptr;
    TPanel* ParentSwatch = nullptr;
    TPanel* PartnerSwatch = nullptr;
    TPanel* BothSwatch = nullptr;
    TLockMark* LockSample = nullptr;

private:
    TLabel* AddLabel(const std::string& aCaption, int aTop);
    TLabel* AddLabel(TWinControl& aParent, const std::string& aCaption, int aTop);
    TSpinEdit* AddNumberBox(const TSetting& aSetting, int aLeft, int aTop, int aWidth);
    TPanel* AddLegendItem(const std::string& aCaption, int& aTop);
    // The controls of each kind, laid out from aTop down (aTop ends below them).
    void AddSliders(int& aTop);
    void AddNumbers(int& aTop);
    void AddCheckBoxes(int& aTop);
    void AddChoiceSliders(int& aTop);
    // The legend's slider (the first LegendSlider row: the heading line has room for one), in
    // its heading line at aTop.
    void AddLegendSliders(int aTop);
    // The row's controls report the user's changes.
    void Bind(TRowControls& aRow);
    void ShowRow(const TRowControls& aRow);
    // The user set aRow's setting to aValue: the settings follow and OnChange fires.
    void Changed(const TRowControls& aRow, double aValue);

    std::vector<TRowControls> FRows;
    TComponent& FOwner;
    TWinControl& FPanel;
    TBreederSettings FSettings;
    // While the strip itself sets its controls, their change events are its own.
    bool FShowing = false;
    int FHeight = 0;
    int FValuesHeight = 0;
};
