#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Ui/Colors.h"
#include "Ui/GraphicControl.h"
#include "Worms/core/Breeding.h"
#include "Worms/core/Gene.h"
#include "Worms/core/Percentage.h"
#include "Worms/WormLook.h"

// Called with a temporary copy of the worm's gene after a change; the copy belongs to the
// caller and is freed when the handler returns.
using TOnWormChanged = std::function<void(TObject* aSender, TGene* aGene)>;

// The worm control: owns one gene, carries the breeding parameters, paints the gene's figure
// inside a border whose colour shows the audible and frozen marks, and takes part in
// drag-and-drop. Among the worms under one parent at most one is audible and at most one is
// frozen (as long as the marks change through their setters).
//
// A plain setter does nothing for an unchanged value and requests a repaint otherwise. The
// breeding parameters are stored and nothing else. Writing Size always refills the gene.
// The look and the breeding parameters are also read and written whole (Look, Breeding), with
// the defaults of TWormLook and TBreedingParams.
class TWorm : public TGraphicControl {
public:
    // A new worm's gene size, width and height.
    static constexpr int32_t DefaultSize = 120;
    static constexpr int DefaultWidth = 80;
    static constexpr int DefaultHeight = 80;

    // 80 x 80, a random gene of 120 bytes drawn as a black polyline on white in a gray border.
    // Draws 2 x 120 values from the process-wide generator.
    explicit TWorm(TComponent* anOwner);
    TWorm(const TWorm&) = delete;
    TWorm& operator=(const TWorm&) = delete;
    // Frees the gene without a refill or a notification.
    ~TWorm() override;

    // The gene's size. Writing resizes the gene and, unless the worm is being destroyed, fills
    // it anew at random (FillRandom), also for an unchanged value.
    int32_t Size() const { return FGene->Size(); }
    void SetSize(int32_t aValue);

    // The worm's own gene, never nullptr while the worm lives.
    const TGene* Gene() const { return FGene.get(); }
    // The gene's byte at anIndex; ERangeError outside 0..Size() - 1.
    uint8_t Data(int32_t anIndex) const { return FGene->GetData(anIndex); }
    uint8_t operator[](int32_t anIndex) const { return Data(anIndex); }

    // The marks. Gaining one takes it off every other TWorm under the same parent first, then
    // fires OnAudible / OnFrozen; losing one fires nothing. Each change requests a repaint.
    bool Audible() const { return FAudible; }
    void SetAudible(bool aValue);
    bool Frozen() const { return FFrozen; }
    void SetFrozen(bool aValue);

    uint8_t Clearance() const { return FLook.Clearance; }
    void SetClearance(uint8_t aValue);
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
    // Stored only; the paint always fills the background.
    bool Transparent() const { return FLook.Transparent; }
    void SetTransparent(bool aValue);
    // True: the figure is a polyline; False: a row of small circles.
    bool DrawLines() const { return FLook.DrawLines; }
    void SetDrawLines(bool aValue);
    // The whole look. Writing it goes through the setters above in their order (Clearance to
    // Transparent, then DrawLines): one repaint request per value that changes.
    const TWormLook& Look() const { return FLook; }
    void SetLook(const TWormLook& aLook);

    // The breeding parameters, read by the operators when they run. Writing one stores it and
    // does nothing else; a percentage above 100 raises ERangeError and keeps the old value.
    TPercentage CrossOverProbability() const { return FBreeding.CrossOverProbability; }
    void SetCrossOverProbability(TPercentage aValue) { FBreeding.CrossOverProbability = aValue; }
    TPercentage MutationProbability() const { return FBreeding.MutationProbability; }
    void SetMutationProbability(TPercentage aValue) { FBreeding.MutationProbability = aValue; }
    uint8_t MutationRange() const { return FBreeding.MutationRange; }
    void SetMutationRange(uint8_t aValue) { FBreeding.MutationRange = aValue; }
    TPercentage MorphPercentage() const { return FBreeding.MorphPercentage; }
    void SetMorphPercentage(TPercentage aValue) { FBreeding.MorphPercentage = aValue; }
    const TBreedingParams& Breeding() const { return FBreeding; }
    void SetBreeding(const TBreedingParams& aBreeding) { FBreeding = aBreeding; }

    // The breeding operators on the worm's gene, each ending with the change notification.
    // A nullptr partner makes MateWith, MorphTo, MorphShortWayTo and CopyFrom(const TWorm*) do
    // nothing at all.
    void FillRandom();
    void Mutate();
    // Crossover with aWorm's gene, then Mutate.
    void MateWith(const TWorm* aWorm);
    void MorphTo(const TWorm* aWorm);
    // Like MorphTo, with each byte turned towards aWorm's along the shorter way round the
    // circle of directions (MorphShortWay), so that repeated morphs reach aWorm's gene.
    void MorphShortWayTo(const TWorm* aWorm);
    // Size := aGene's size (a refill that notifies), then the bytes are copied from aGene as
    // it is at that moment, then a second notification. With nullptr only the notification.
    void CopyFrom(const TGene* aGene);
    void CopyFrom(const TWorm* aWorm);
    // The notification alone; the gene is unchanged.
    void TriggerChange();

    TNotifyEvent OnAudible;
    TNotifyEvent OnFrozen;
    // Not published: bound by code (a worm panel), not by a form description.
    TOnWormChanged OnWormChanged;

protected:
    void Paint() override;

private:
    // While audible, hands OnWormChanged a copy of the gene (freed also when the handler
    // throws); then requests a repaint.
    void DoWormChanged();
    void ClearSiblingsAudible();
    void ClearSiblingsFrozen();
    TColor BorderColor() const;

    // Bound to the worm's own mouse and drag events by the constructor.
    void WormMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void WormDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void WormDragDrop(TObject* Sender, TObject* Source, int X, int Y);
    void WormEndDrag(TObject* Sender, TObject* Target, int X, int Y);

    std::unique_ptr<TGene> FGene;
    bool FAudible = false;
    bool FFrozen = false;
    TWormLook FLook;
    TBreedingParams FBreeding;
};

// A new gene with aWorm's size and bytes; an empty gene for nullptr.
std::unique_ptr<TGene> CopyOfGene(const TWorm* aWorm);
