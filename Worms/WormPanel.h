#pragma once

#include <cstdint>
#include <vector>

#include "Ui/Colors.h"
#include "Ui/CustomPanel.h"
#include "Worms/core/Breeding.h"
#include "Worms/core/Percentage.h"
#include "Worms/Worm.h"
#include "Worms/WormLook.h"

// A panel that holds a grid of RowCount x ColCount worms as its own children, laid out row by
// row and sized to fit, and passes its display and breeding settings on to them. It keeps a
// record of the worm that last became audible and the one that last became frozen, moves those
// marks through the grid and breeds the whole grid from the two marked worms.
//
// Each worm in the list carries its index as Tag and reports its marks to the panel. The record
// follows the worms' reports only: writing Audible or Frozen marks a worm, which then reports
// back; nothing clears the record, and its indexes are not renumbered when worms go.
//
// A setting setter does nothing for an unchanged value; otherwise it stores the value and runs
// its action (arrange, pass on to the worms, adjust the worm count). A negative RowCount or
// ColCount is kept as written but counts as 0 rows or columns. In design mode the panel has no
// worms and only sizes itself. The worms' look and breeding parameters start at the defaults of
// TWormLook and TBreedingParams, as a new worm's do.
class TWormPanel : public TCustomPanel {
public:
    // A new panel's gap between its worms, and its grid.
    static constexpr uint8_t DefaultSpacing = 2;
    static constexpr int32_t DefaultRowCount = 2;
    static constexpr int32_t DefaultColCount = 2;

    // 168 x 168 with 2 x 2 default worms (none in design mode), bevels lowered inside raised,
    // caption ".", double buffered, no marks recorded.
    explicit TWormPanel(TComponent* anOwner);
    TWormPanel(const TWormPanel&) = delete;
    TWormPanel& operator=(const TWormPanel&) = delete;
    // Destroys the worms while the list still exists, each leaving it on its removal notice.
    ~TWormPanel() override;

    // Takes the panel's own new worms into the list (appended, numbered, marks bound to the
    // panel) and drops a leaving component from the list and the record by identity. Worms that
    // other components own are not taken in.
    void Notification(TComponent* aComponent, TOperation anOperation) override;

    // Grid size; each change brings the worm count to RowCount x ColCount and arranges.
    // EIntOverflow when the count or the layout does not fit in 32 bits; the value is kept.
    int32_t RowCount() const { return FRowCount; }
    void SetRowCount(int32_t aValue);
    int32_t ColCount() const { return FColCount; }
    void SetColCount(int32_t aValue);

    // The recorded index of the audible (frozen) worm, -1 until a worm reports. Writing i marks
    // worm i when 0 <= i < WormCount(), which then reports back; any other value does nothing.
    int32_t Audible() const { return FAudible; }
    void SetAudible(int32_t aValue);
    int32_t Frozen() const { return FFrozen; }
    void SetFrozen(int32_t aValue);
    // The recorded worms; nullptr until one reports, and again once that worm is destroyed.
    TWorm* AudibleWorm() const { return FAudibleWorm.Worm; }
    TWorm* FrozenWorm() const { return FFrozenWorm.Worm; }

    // Gap between the worms and at the panel's left and top edge.
    uint8_t Spacing() const { return FSpacing; }
    void SetSpacing(uint8_t aValue);
    uint8_t Clearance() const { return FLook.Clearance; }
    void SetClearance(uint8_t aValue);
    uint8_t WormWidth() const { return FWormWidth; }
    void SetWormWidth(uint8_t aValue);
    uint8_t WormHeight() const { return FWormHeight; }
    void SetWormHeight(uint8_t aValue);
    // Each change gives every worm this Size, which refills its gene at random.
    int32_t WormSize() const { return FWormSize; }
    void SetWormSize(int32_t aValue);

    // The worms' look, passed on to every worm.
    TColor BackColor() const { return FLook.BackColor; }
    void SetBackColor(TColor aValue);
    TColor BorderColorNormal() const { return FLook.BorderColorNormal; }
    void SetBorderColorNormal(TColor aValue);
    TColor BorderColorAudible() const { return FLook.BorderColorAudible; }
    void SetBorderColorAudible(TColor aValue);
    TColor BorderColorFrozen() const { return FLook.BorderColorFrozen; }
    void SetBorderColorFrozen(TColor aValue);
    TColor BorderColorBoth() const { return FLook.BorderColorBoth; }
    void SetBorderColorBoth(TColor aValue);
    TColor PenColor() const { return FLook.PenColor; }
    void SetPenColor(TColor aValue);
    bool Transparent() const { return FLook.Transparent; }
    void SetTransparent(bool aValue);
    bool DrawLines() const { return FLook.DrawLines; }
    void SetDrawLines(bool aValue);
    const TWormLook& Look() const { return FLook; }

    // The breeding parameters, passed on to every worm.
    TPercentage CrossOverProbability() const { return FBreeding.CrossOverProbability; }
    void SetCrossOverProbability(TPercentage aValue);
    TPercentage MutationProbability() const { return FBreeding.MutationProbability; }
    void SetMutationProbability(TPercentage aValue);
    uint8_t MutationRange() const { return FBreeding.MutationRange; }
    void SetMutationRange(uint8_t aValue);
    TPercentage MorphPercentage() const { return FBreeding.MorphPercentage; }
    void SetMorphPercentage(TPercentage aValue);
    const TBreedingParams& Breeding() const { return FBreeding; }

    // Passes the settings on to every worm (look, breeding parameters, WormWidth and
    // WormHeight; not WormSize) and arranges the grid. A worm that a larger grid added keeps a
    // new worm's defaults until then.
    void PassSettingsOn();

    int32_t WormCount() const { return static_cast<int32_t>(FWorms.size()); }
    // The worm at anIndex in the list; nullptr outside 0..WormCount() - 1.
    TWorm* Worm(int32_t anIndex) const;
    TWorm* operator[](int32_t anIndex) const { return Worm(anIndex); }
    // Byte dIndex of worm wIndex's gene; 0 when there is no such worm. The byte index is the
    // gene's to check (ERangeError).
    uint8_t Data(int32_t wIndex, int32_t dIndex) const;

    // Every worm except the recorded frozen index gets a random gene (is mutated).
    void FillRandom();
    void Mutate();
    // Every worm except the two recorded indexes first becomes a copy of the audible worm, then
    // mates with the frozen worm. A recorded index that names no worm leaves its pass undone.
    void Mate();
    // The recorded audible worm moves towards the recorded frozen worm.
    void Morph();
    // The recorded audible worm reports its gene (while it still carries the mark).
    void TriggerChange();

    // Move the audible mark (Select) or the frozen mark (Activate) from the recorded index:
    // H steps through the worms in index order, V down the columns; both wrap around.
    void SelectHPrev();
    void SelectHNext();
    void SelectVPrev();
    void SelectVNext();
    void ActivateHPrev();
    void ActivateHNext();
    void ActivateVPrev();
    void ActivateVNext();

    // Sender is the panel. OnWormChanged gets the temporary copy of the changed worm's gene.
    TNotifyEvent OnAudible;
    TNotifyEvent OnFrozen;
    TOnWormChanged OnWormChanged;

private:
    // A worm together with its address as a component, taken while the worm was whole: a
    // removal notice comes from the component's destructor, when only that part is left.
    struct TWormRef {
        TWorm* Worm = nullptr;
        const TComponent* Identity = nullptr;
    };

    enum class TStep { HPrev, HNext, VPrev, VNext };

    bool Designing() const { return ComponentState().Contains(TComponentStateFlag::csDesigning); }
    // The number of rows (columns) the grid has: a negative count counts as none.
    int32_t GridRows() const;
    int32_t GridCols() const;

    void UpdateWorms();
    void ArrangeWorms();
    void AddWorm();
    void RemoveLastWorm();
    void AdjustWormCount();
    void NumberWorms();
    // The index a move from anIndex leads to; only asked while there are worms (the horizontal
    // steps divide by their number).
    int32_t StepTarget(TStep aStep, int32_t anIndex) const;
    void SelectStep(TStep aStep);
    void ActivateStep(TStep aStep);

    void PanelResize(TObject* Sender);
    void WormAudible(TObject* Sender);
    void WormFrozen(TObject* Sender);
    void WormChanged(TObject* aSender, TGene* aGene);

    std::vector<TWormRef> FWorms;
    int32_t FRowCount = 0;
    int32_t FColCount = 0;
    uint8_t FSpacing = 0;
    uint8_t FWormWidth = 0;
    uint8_t FWormHeight = 0;
    int32_t FWormSize = 0;
    TWormLook FLook;
    TBreedingParams FBreeding;
    TWormRef FAudibleWorm;
    TWormRef FFrozenWorm;
    int32_t FAudible = -1;
    int32_t FFrozen = -1;
};
