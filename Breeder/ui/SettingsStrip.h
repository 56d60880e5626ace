#pragma once

#include <functional>
#include <string>

#include "Breeder/model/BreederSettings.h"
#include "Ui/CheckBox.h"
#include "Ui/Label.h"
#include "Ui/Panel.h"
#include "Ui/SpinEdit.h"
#include "Ui/TrackBar.h"
#include "Worms/WormLook.h"

class TLockMark;

// The breeding settings on screen, in a column of its own: a slider with its number for each of
// the four breeding values, the gene length of new worms, the way a morph goes, and a legend of
// the marks in the grid. The strip shows settings given to it (Show) and reports what the user
// changes (OnChange, with the settings as they were before); a slider and its number follow each
// other.
class TSettingsStrip {
public:
    // The width the strip needs, its margins included.
    static constexpr int Width = 240;

    // One breeding value: its name, a slider and the number.
    struct TValueRow {
        TLabel* Label = nullptr;
        TTrackBar* Bar = nullptr;
        TSpinEdit* Edit = nullptr;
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

    TValueRow MutationProbability;
    TValueRow MutationRange;
    TValueRow CrossOverProbability;
    TValueRow MorphPercentage;
    TLabel* GeneLengthLabel = nullptr;
    TSpinEdit* GeneLength = nullptr;
    TCheckBox* ShortWayMorph = nullptr;
    // How children are made: a slider over the kinds (described, shape steps, mixed), its
    // name beside it.
    TTrackBar* Kind = nullptr;
    TLabel* KindName = nullptr;
    // Candidates per bred cell.
    TLabel* CandidatesLabel = nullptr;
    TSpinEdit* Candidates = nullptr;
    // The legend of the marks and gestures: a panel as wide as the strip, under the values
    // unless the window places it elsewhere.
    TPanel* Legend = nullptr;
    TPanel* ParentSwatch = nullptr;
    TPanel* PartnerSwatch = nullptr;
    TPanel* BothSwatch = nullptr;
    TLockMark* LockSample = nullptr;

private:
    TLabel* AddLabel(const std::string& aCaption, int aTop);
    TLabel* AddLabel(TWinControl& aParent, const std::string& aCaption, int aTop);
    // A label, a slider and a number over 0..aMax, each with aHint as its tooltip.
    TValueRow AddValueRow(const std::string& aCaption, const std::string& aHint, int32_t aMax, int& aTop);
    TPanel* AddLegendItem(const std::string& aCaption, int& aTop);
    // The user changed a control: the settings follow it and OnChange fires.
    void Changed(const std::function<void(TBreederSettings&)>& aChange);
    void BindRow(TValueRow& aRow, const std::function<void(TBreederSettings&, int32_t)>& aStore);

    TComponent& FOwner;
    TWinControl& FPanel;
    TBreederSettings FSettings;
    // While the strip itself sets its controls, their change events are its own.
    bool FShowing = false;
    int FHeight = 0;
    int FValuesHeight = 0;
};
