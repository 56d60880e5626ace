#include "Worms/WormPanel.h"

#include <algorithm>

#include "Rtl/CheckedMath.h"

namespace {

// Stores aValue and runs anAction, unless nothing changes.
template <class V, class A>
void Change(V& aField, const V& aValue, A anAction) {
    if (aField == aValue) return;
    aField = aValue;
    anAction();
}

}  // namespace

TWormPanel::TWormPanel(TComponent* anOwner) : TCustomPanel(anOwner) {
    OnResize = [this](TObject* Sender) { PanelResize(Sender); };
    SetDoubleBuffered(true);
    SetBevelInner(TBevelCut::bvLowered);
    SetBevelOuter(TBevelCut::bvRaised);
    SetCaption(".");
    SetHeight(167);
    SetWidth(167);
    // The look and the breeding parameters hold their defaults already; no worm exists yet.
    SetSpacing(DefaultSpacing);
    SetWormWidth(TWorm::DefaultWidth);
    SetWormHeight(TWorm::DefaultHeight);
    SetWormSize(TWorm::DefaultSize);
    SetRowCount(DefaultRowCount);
    SetColCount(DefaultColCount);
}

TWormPanel::~TWormPanel() {
    Destroying();
    DestroyComponents();
}

void TWormPanel::Notification(TComponent* aComponent, TOperation anOperation) {
    TCustomPanel::Notification(aComponent, anOperation);
    if (anOperation == TOperation::opInsert) {
        // Notices of the owner's components pass through here too; only the panel's own
        // worms belong in the grid.
        auto* worm = dynamic_cast<TWorm*>(aComponent);
        if (worm == nullptr || worm->Owner() != this) return;
        FWorms.push_back({worm, worm});
        worm->OnAudible = [this](TObject* Sender) { WormAudible(Sender); };
        worm->OnFrozen = [this](TObject* Sender) { WormFrozen(Sender); };
    } else {
        // The recorded indexes stay: the moves start from them.
        if (FAudibleWorm.Identity == aComponent) FAudibleWorm = {};
        if (FFrozenWorm.Identity == aComponent) FFrozenWorm = {};
        const auto it = std::find_if(FWorms.begin(), FWorms.end(),
                                     [aComponent](const TWormRef& aRef) { return aRef.Identity == aComponent; });
        if (it == FWorms.end()) return;
        FWorms.erase(it);
    }
    NumberWorms();
}

void TWormPanel::NumberWorms() {
    for (int32_t i = 0; i < WormCount(); ++i) FWorms[static_cast<size_t>(i)].Worm->SetTag(i);
}

TWorm* TWormPanel::Worm(int32_t anIndex) const {
    if (anIndex < 0 || anIndex >= WormCount()) return nullptr;
    return FWorms[static_cast<size_t>(anIndex)].Worm;
}

uint8_t TWormPanel::Data(int32_t wIndex, int32_t dIndex) const {
    const TWorm* worm = Worm(wIndex);
    return worm != nullptr ? worm->Data(dIndex) : 0;
}

int32_t TWormPanel::GridRows() const { return std::max(FRowCount, 0); }

int32_t TWormPanel::GridCols() const { return std::max(FColCount, 0); }

// ---- Settings

void TWormPanel::SetRowCount(int32_t aValue) {
    Change(FRowCount, aValue, [this] { AdjustWormCount(); });
}

void TWormPanel::SetColCount(int32_t aValue) {
    Change(FColCount, aValue, [this] { AdjustWormCount(); });
}

void TWormPanel::SetSpacing(uint8_t aValue) {
    Change(FSpacing, aValue, [this] { ArrangeWorms(); });
}

void TWormPanel::SetClearance(uint8_t aValue) {
    Change(FLook.Clearance, aValue, [this] { PassSettingsOn(); });
}

void TWormPanel::SetWormWidth(uint8_t aValue) {
    Change(FWormWidth, aValue, [this] { PassSettingsOn(); });
}

void TWormPanel::SetWormHeight(uint8_t aValue) {
    Change(FWormHeight, aValue, [this] { PassSettingsOn(); });
}

void TWormPanel::SetWormSize(int32_t aValue) {
    Change(FWormSize, aValue, [this] {
        // By index, re-reading the count: an audible worm reports its refill to handlers.
        for (int32_t i = 0; i < WormCount(); ++i) Worm(i)->SetSize(FWormSize);
    });
}

void TWormPanel::SetBackColor(TColor aValue) { Change(FLook.BackColor, aValue, [this] { UpdateWorms(); }); }
void TWormPanel::SetBorderColorNormal(TColor aValue) {
    Change(FLook.BorderColorNormal, aValue, [this] { UpdateWorms(); });
}
void TWormPanel::SetBorderColorAudible(TColor aValue) {
    Change(FLook.BorderColorAudible, aValue, [this] { UpdateWorms(); });
}
void TWormPanel::SetBorderColorFrozen(TColor aValue) {
    Change(FLook.BorderColorFrozen, aValue, [this] { UpdateWorms(); });
}
void TWormPanel::SetBorderColorBoth(TColor aValue) { Change(FLook.BorderColorBoth, aValue, [this] { UpdateWorms(); }); }
void TWormPanel::SetPenColor(TColor aValue) { Change(FLook.PenColor, aValue, [this] { UpdateWorms(); }); }
void TWormPanel::SetTransparent(bool aValue) { Change(FLook.Transparent, aValue, [this] { UpdateWorms(); }); }
void TWormPanel::SetDrawLines(bool aValue) { Change(FLook.DrawLines, aValue, [this] { UpdateWorms(); }); }
void TWormPanel::SetCrossOverProbability(TPercentage aValue) {
    Change(FBreeding.CrossOverProbability, aValue, [this] { UpdateWorms(); });
}
void TWormPanel::SetMutationProbability(TPercentage aValue) {
    Change(FBreeding.MutationProbability, aValue, [this] { UpdateWorms(); });
}
void TWormPanel::SetMutationRange(uint8_t aValue) { Change(FBreeding.MutationRange, aValue, [this] { UpdateWorms(); }); }
void TWormPanel::SetMorphPercentage(TPercentage aValue) {
    Change(FBreeding.MorphPercentage, aValue, [this] { UpdateWorms(); });
}

// ---- The grid

void TWormPanel::PassSettingsOn() {
    UpdateWorms();
    ArrangeWorms();
}

// Size, marks and position are left alone. Each worm repaints only where a value changes.
void TWormPanel::UpdateWorms() {
    for (int32_t i = 0; i < WormCount(); ++i) {
        TWorm& worm = *Worm(i);
        worm.SetLook(FLook);
        worm.SetBreeding(FBreeding);
        worm.SetWidth(FWormWidth);
        worm.SetHeight(FWormHeight);
    }
}

// The panel's size comes from the settings and leaves one pixel per column and row beyond the
// worms and gaps; each worm is placed by its own width and height. With a window, the size
// change calls PanelResize, which runs this again from within and finds the same size.
void TWormPanel::ArrangeWorms() {
    const int32_t rows = GridRows();
    const int32_t cols = GridCols();
    const int32_t spacing = FSpacing;
    SetWidth(CheckedAdd(CheckedMul(FWormWidth + spacing + 1, cols), spacing));
    SetHeight(CheckedAdd(CheckedMul(FWormHeight + spacing + 1, rows), spacing));
    if (Designing()) return;
    // Cells beyond the list (a worm destroyed from outside) have no worm to place.
    const int32_t cells = std::min(CheckedMul(rows, cols), WormCount());
    int32_t c = 0;
    int32_t r = 0;
    for (int32_t k = 0; k < cells; ++k) {
        TWorm* worm = Worm(k);
        if (worm == nullptr) break;
        worm->SetLeft(CheckedAdd(spacing, CheckedMul(CheckedAdd(spacing, worm->Width()), c)));
        worm->SetTop(CheckedAdd(spacing, CheckedMul(CheckedAdd(spacing, worm->Height()), r)));
        if (++c >= cols) {
            c = 0;
            ++r;
        }
    }
}

// The opInsert notice puts the new worm in the list and binds its marks before it is returned.
void TWormPanel::AddWorm() {
    TWorm* worm = Create<TWorm>(this);
    worm->SetParent(this);
    worm->OnWormChanged = [this](TObject* aSender, TGene* aGene) { WormChanged(aSender, aGene); };
}

// The worm's removal notice takes it out of the list.
void TWormPanel::RemoveLastWorm() {
    if (FWorms.empty()) return;
    delete FWorms.back().Worm;  // an owned component leaves its owner in its destructor
}

void TWormPanel::AdjustWormCount() {
    if (!Designing()) {
        const int32_t target = CheckedMul(GridRows(), GridCols());
        while (WormCount() < target) AddWorm();
        while (WormCount() > target) RemoveLastWorm();
    }
    ArrangeWorms();
}

void TWormPanel::PanelResize(TObject*) { ArrangeWorms(); }

// ---- Marks

void TWormPanel::SetAudible(int32_t aValue) {
    if (TWorm* worm = Worm(aValue)) worm->SetAudible(true);
}

void TWormPanel::SetFrozen(int32_t aValue) {
    if (TWorm* worm = Worm(aValue)) worm->SetFrozen(true);
}

void TWormPanel::WormAudible(TObject* Sender) {
    auto* worm = dynamic_cast<TWorm*>(Sender);
    if (worm == nullptr) return;
    FAudibleWorm = {worm, worm};
    FAudible = worm->Tag();
    FireEvent(OnAudible, this);
    TriggerChange();
}

void TWormPanel::WormFrozen(TObject* Sender) {
    auto* worm = dynamic_cast<TWorm*>(Sender);
    if (worm == nullptr) return;
    FFrozenWorm = {worm, worm};
    FFrozen = worm->Tag();
    FireEvent(OnFrozen, this);
}

void TWormPanel::WormChanged(TObject*, TGene* aGene) { FireEvent(OnWormChanged, this, aGene); }

// ---- Breeding

void TWormPanel::FillRandom() {
    for (int32_t i = 0; i < WormCount(); ++i)
        if (i != FFrozen) Worm(i)->FillRandom();
}

void TWormPanel::Mutate() {
    for (int32_t i = 0; i < WormCount(); ++i)
        if (i != FFrozen) Worm(i)->Mutate();
}

// Every copy is made before the first mating. Each pass reads the count once; the worms are
// looked up by index, so one that a handler destroyed meanwhile is passed over.
void TWormPanel::Mate() {
    const int32_t copies = WormCount();
    for (int32_t i = 0; i < copies; ++i) {
        if (i == FAudible || i == FFrozen) continue;
        if (TWorm* worm = Worm(i)) worm->CopyFrom(Worm(FAudible));
    }
    const int32_t matings = WormCount();
    for (int32_t i = 0; i < matings; ++i) {
        if (i == FAudible || i == FFrozen) continue;
        if (TWorm* worm = Worm(i)) worm->MateWith(Worm(FFrozen));
    }
}

void TWormPanel::Morph() {
    if (FAudibleWorm.Worm != nullptr && FFrozenWorm.Worm != nullptr) FAudibleWorm.Worm->MorphTo(FFrozenWorm.Worm);
}

void TWormPanel::TriggerChange() {
    if (FAudibleWorm.Worm != nullptr) FAudibleWorm.Worm->TriggerChange();
}

// ---- Moves

// % truncates toward zero, as the moves expect: from -1 with one worm HNext gives 0.
int32_t TWormPanel::StepTarget(TStep aStep, int32_t anIndex) const {
    const int32_t n = WormCount();
    const int32_t c = FColCount;
    const int32_t a = anIndex;
    switch (aStep) {
        case TStep::HNext:
            return CheckedAdd(a, 1) % n;
        case TStep::HPrev:
            return CheckedSub(CheckedAdd(n, a), 1) % n;
        case TStep::VNext:
            if (a == n - 1) return 0;
            if (CheckedAdd(a, c) >= n) return CheckedAdd(CheckedSub(CheckedAdd(a, c), n), 1);
            return CheckedAdd(a, c);
        case TStep::VPrev:
            if (a == 0) return n - 1;
            if (CheckedSub(a, c) < 0) return CheckedSub(CheckedSub(CheckedAdd(n, a), c), 1);
            return CheckedSub(a, c);
    }
    return -1;
}

// With no worms no worm can take a mark, and the horizontal steps would divide by zero.
void TWormPanel::SelectStep(TStep aStep) {
    if (WormCount() > 0) SetAudible(StepTarget(aStep, FAudible));
}

void TWormPanel::ActivateStep(TStep aStep) {
    if (WormCount() > 0) SetFrozen(StepTarget(aStep, FFrozen));
}

void TWormPanel::SelectHPrev() { SelectStep(TStep::HPrev); }
void TWormPanel::SelectHNext() { SelectStep(TStep::HNext); }
void TWormPanel::SelectVPrev() { SelectStep(TStep::VPrev); }
void TWormPanel::SelectVNext() { SelectStep(TStep::VNext); }
void TWormPanel::ActivateHPrev() { ActivateStep(TStep::HPrev); }
void TWormPanel::ActivateHNext() { ActivateStep(TStep::HNext); }
void TWormPanel::ActivateVPrev() { ActivateStep(TStep::VPrev); }
void TWormPanel::ActivateVNext() { ActivateStep(TStep::VNext); }
