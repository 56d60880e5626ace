#include "Breeder/ui/SettingsStrip.h"

#include <algorithm>

#include "Breeder/commands/BreederActions.h"
#include "Breeder/ui/LockMark.h"
#include "Ui/ResetOnExit.h"

namespace {

constexpr int Margin = 8;
constexpr int LabelHeight = 17;
constexpr int BarWidth = 150;
constexpr int EditWidth = 64;
constexpr int RowHeight = 28;
constexpr int Gap = 6;
constexpr int SwatchSize = 14;
constexpr int CompactWidth = 64;

// The kinds in the order of the slider.
constexpr TBreedingKind KindsInOrder[] = {TBreedingKind::Described, TBreedingKind::Shape, TBreedingKind::Mixed};

TBreedingKind KindAt(int aPosition) { return KindsInOrder[std::clamp(aPosition, 0, 2)]; }

// The kind's name beside its slider, short enough for the strip (the hint tells the rest).
std::string KindCaption(TBreedingKind aKind) {
    switch (aKind) {
        case TBreedingKind::Described: return "children: mutation";
        case TBreedingKind::Shape: return "children: shape steps";
        case TBreedingKind::Mixed: return "children: mixed";
    }
    return {};
}

int PositionOf(TBreedingKind aKind) {
    for (int i = 0; i < 3; ++i)
        if (KindsInOrder[i] == aKind) return i;
    return 0;
}

}  // namespace

TSettingsStrip::TSettingsStrip(TComponent& anOwner, TWinControl& aPanel) : FOwner(anOwner), FPanel(aPanel) {
    int top = Margin;
    TLabel* heading = AddLabel("Breeding", top);
    TFont bold = heading->Font();
    bold.Style.Include(TFontStyle::fsBold);
    heading->SetFont(bold);
    top += LabelHeight + Gap;
    MutationProbability = AddValueRow("Mutation probability (% of bytes)",
                                      "How many of a gene's bytes a mutation changes, in percent (S and W step it with the range)",
                                      100, top);
    MutationRange = AddValueRow("Mutation range (largest step)",
                                "The largest step a mutation moves a byte (a direction of the walk) by", 255, top);
    CrossOverProbability = AddValueRow("Crossover probability (%)",
                                       "The chance at each byte that mating switches between copying the parent's and the "
                                       "partner's gene, in percent",
                                       100, top);
    MorphPercentage = AddValueRow("Morph step (% of the way)",
                                  "How far a morph takes the parent towards the partner, in percent of the way", 100, top);

    // The gene length and the candidates side by side, each with its name above it.
    constexpr int second = Margin + 118;
    GeneLengthLabel = AddLabel("Gene length", top);
    GeneLengthLabel->SetWidth(second - Margin - Gap);
    const char* lengthHint = "The bytes of the worms that fill a new grid; a new length refills the grid (but the partner "
                             "and the locked worms), as a step undo takes back";
    GeneLengthLabel->SetHint(lengthHint);
    const char* candidatesHint = "Children made for each cell a breeding step fills; the set kept is the one whose "
                                 "figures differ most from each other and from the kept worms (1: each cell bred once)";
    CandidatesLabel = AddLabel("Candidates", top);
    CandidatesLabel->SetLeft(second);
    CandidatesLabel->SetWidth(Width - Margin - second);
    CandidatesLabel->SetHint(candidatesHint);
    top += LabelHeight;
    GeneLength = Create<TSpinEdit>(&FOwner);
    GeneLength->SetParent(&FPanel);
    GeneLength->SetBounds(Margin, top, 90, RowHeight - 4);
    GeneLength->SetRange(TBreederSettings::MinGeneLength, TBreederSettings::MaxGeneLength);
    GeneLength->SetIncrement(TBreederSettings::GeneLengthStep);
    GeneLength->SetHint(lengthHint);
    Candidates = Create<TSpinEdit>(&FOwner);
    Candidates->SetParent(&FPanel);
    Candidates->SetBounds(second, top, CompactWidth, RowHeight - 4);
    Candidates->SetRange(kFewestCandidates, kMostCandidates);
    Candidates->SetHint(candidatesHint);
    top += RowHeight + Gap;

    ShortWayMorph = Create<TCheckBox>(&FOwner);
    ShortWayMorph->SetParent(&FPanel);
    ShortWayMorph->SetCaption("Morph the short way round");
    ShortWayMorph->SetHint("A morph turns each byte the short way round the 0/255 seam (checked) or blends the numbers in a "
                           "straight line");
    ShortWayMorph->SetBounds(Margin, top, Width - 2 * Margin, 20);
    top += 20 + Gap;

    // How children are made: the slider at the left, the kind's name beside it.
    const char* kindHint = "How a bred child is made from its parent: the described mutation (with crossover when "
                           "there is a partner), shape steps (bends, curls, arcs, corners, smoothing, stretches: "
                           "the figure changes as a whole; S and W set their strength), or shape steps with crossover";
    Kind = Create<TTrackBar>(&FOwner);
    Kind->SetParent(&FPanel);
    Kind->SetBounds(Margin, top, CompactWidth, RowHeight - 2);
    Kind->SetRange(0, 2);
    Kind->SetPageSize(1);
    Kind->SetHint(kindHint);
    KindName = AddLabel("", top + 5);
    KindName->SetLeft(Margin + CompactWidth + Gap);
    KindName->SetWidth(Width - 2 * Margin - CompactWidth - Gap);
    KindName->SetHint(kindHint);
    top += RowHeight - 2 + Gap;
    FValuesHeight = top;

    // The legend, in a panel of its own, which the window may place elsewhere when low.
    Legend = Create<TPanel>(&FOwner);
    Legend->SetParent(&FPanel);
    Legend->SetBevelOuter(TBevelCut::bvNone);
    Legend->SetCaption("");
    int row = 0;
    TLabel* legend = AddLabel(*Legend, "Marks", row);
    legend->SetFont(bold);
    row += LabelHeight + Gap;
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
    row += LabelHeight + 2 * Gap;
    const std::string mate = CompactKeysOf({C::Mate});
    for (const std::string& line : {mate + ": mate parent and partner", std::string("  (no partner: from the parent)"),
                                    std::string("Drop a worm on a worm: the two"), std::string("  mate (the dragged: partner)")}) {
        AddLabel(*Legend, line, row);
        row += LabelHeight;
    }
    row += Gap;
    Legend->SetBounds(0, top, Width, row);
    FHeight = top + row;

    Show(FSettings);
    ShowMarkColours(TWormLook{});
    BindRow(MutationProbability, [](TBreederSettings& s, int32_t v) { s.Breeding.MutationProbability = v; });
    BindRow(MutationRange, [](TBreederSettings& s, int32_t v) { s.Breeding.MutationRange = static_cast<uint8_t>(v); });
    BindRow(CrossOverProbability, [](TBreederSettings& s, int32_t v) { s.Breeding.CrossOverProbability = v; });
    BindRow(MorphPercentage, [](TBreederSettings& s, int32_t v) { s.Breeding.MorphPercentage = v; });
    GeneLength->OnChange = [this](TObject*) {
        if (!FShowing) Changed([this](TBreederSettings& s) { s.GeneLength = GeneLength->Value(); });
    };
    ShortWayMorph->OnClick = [this](TObject*) {
        if (!FShowing) Changed([this](TBreederSettings& s) { s.ShortWayMorph = ShortWayMorph->Checked(); });
    };
    Kind->OnChange = [this](TObject*) {
        if (FShowing) return;
        const TBreedingKind kind = KindAt(Kind->Position());
        KindName->SetCaption(KindCaption(kind));
        Changed([kind](TBreederSettings& s) { s.Kind = kind; });
    };
    Candidates->OnChange = [this](TObject*) {
        if (!FShowing) Changed([this](TBreederSettings& s) { s.Candidates = Candidates->Value(); });
    };
}

TLabel* TSettingsStrip::AddLabel(const std::string& aCaption, int aTop) { return AddLabel(FPanel, aCaption, aTop); }

TLabel* TSettingsStrip::AddLabel(TWinControl& aParent, const std::string& aCaption, int aTop) {
    auto* label = Create<TLabel>(&FOwner);
    label->SetParent(&aParent);
    label->SetAutoSize(false);
    label->SetBounds(Margin, aTop, Width - 2 * Margin, LabelHeight);
    label->SetCaption(aCaption);
    return label;
}

TSettingsStrip::TValueRow TSettingsStrip::AddValueRow(const std::string& aCaption, const std::string& aHint, int32_t aMax,
                                                       int& aTop) {
    TValueRow row;
    row.Label = AddLabel(aCaption, aTop);
    row.Label->SetHint(aHint);
    aTop += LabelHeight;
    row.Bar = Create<TTrackBar>(&FOwner);
    row.Bar->SetParent(&FPanel);
    row.Bar->SetBounds(Margin, aTop, BarWidth, RowHeight - 2);
    row.Bar->SetRange(0, aMax);
    row.Bar->SetPageSize(aMax >= 200 ? 16 : 10);
    row.Edit = Create<TSpinEdit>(&FOwner);
    row.Edit->SetParent(&FPanel);
    row.Edit->SetBounds(Margin + BarWidth + Gap, aTop, EditWidth, RowHeight - 4);
    row.Edit->SetRange(0, aMax);
    row.Bar->SetHint(aHint);
    row.Edit->SetHint(aHint);
    aTop += RowHeight + Gap;
    return row;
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

void TSettingsStrip::BindRow(TValueRow& aRow, const std::function<void(TBreederSettings&, int32_t)>& aStore) {
    TTrackBar* bar = aRow.Bar;
    TSpinEdit* edit = aRow.Edit;
    bar->OnChange = [this, bar, edit, aStore](TObject*) {
        if (FShowing) return;
        {
            const TResetOnExit<bool> showing(FShowing, true, false);
            edit->SetValue(bar->Position());
        }
        Changed([bar, aStore](TBreederSettings& s) { aStore(s, bar->Position()); });
    };
    edit->OnChange = [this, bar, edit, aStore](TObject*) {
        if (FShowing) return;
        {
            const TResetOnExit<bool> showing(FShowing, true, false);
            bar->SetPosition(edit->Value());
        }
        Changed([edit, aStore](TBreederSettings& s) { aStore(s, edit->Value()); });
    };
}

void TSettingsStrip::Changed(const std::function<void(TBreederSettings&)>& aChange) {
    const TBreederSettings before = FSettings;
    aChange(FSettings);
    if (FSettings == before) return;
    if (OnChange) OnChange(before);
}

void TSettingsStrip::Show(const TBreederSettings& aSettings) {
    const TResetOnExit<bool> showing(FShowing, true, false);
    FSettings = aSettings;
    const auto show = [](TValueRow& aRow, int32_t aValue) {
        aRow.Bar->SetPosition(aValue);
        aRow.Edit->SetValue(aValue);
    };
    show(MutationProbability, aSettings.Breeding.MutationProbability);
    show(MutationRange, aSettings.Breeding.MutationRange);
    show(CrossOverProbability, aSettings.Breeding.CrossOverProbability);
    show(MorphPercentage, aSettings.Breeding.MorphPercentage);
    GeneLength->SetValue(aSettings.GeneLength);
    ShortWayMorph->SetChecked(aSettings.ShortWayMorph);
    Kind->SetPosition(PositionOf(aSettings.Kind));
    KindName->SetCaption(KindCaption(aSettings.Kind));
    Candidates->SetValue(aSettings.Candidates);
}

void TSettingsStrip::ShowMarkColours(const TWormLook& aLook) {
    ParentSwatch->SetColor(aLook.BorderColorAudible);
    PartnerSwatch->SetColor(aLook.BorderColorFrozen);
    BothSwatch->SetColor(aLook.BorderColorBoth);
}

void TSettingsStrip::PlaceLegendInStrip() {
    Legend->SetParent(&FPanel);
    Legend->SetBounds(0, FValuesHeight, Width, Legend->Height());
}

bool TSettingsStrip::TakesKeys(const TControl* aControl) const {
    for (const TValueRow* row : {&MutationProbability, &MutationRange, &CrossOverProbability, &MorphPercentage})
        if (aControl == row->Bar || aControl == row->Edit) return true;
    return aControl == GeneLength || aControl == ShortWayMorph || aControl == Kind || aControl == Candidates;
}
