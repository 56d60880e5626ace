// The breeding program's form as its command handlers reach it (TBreederContext).
#include <memory>
#include <string>
#include <utility>

#include "Breeder/commands/DropCommands.h"
#include "Breeder/ui/FormBreeder.h"

// The form's parts and services, each the form's own.
class TFormBreederParts final : public TBreederContext {
public:
    explicit TFormBreederParts(TFormBreeder& aForm) : F(aForm) {}

    // The accessors down to Lineage pass on the form's own objects by reference, so a handler sees
    // the current state and its changes reach the form directly.
    TForm& Window() override { return F; }
    TWormPanel& Panel() override { return *F.WormPanel; }
    TGeneBox& Genes() override { return *F.GeneBox; }
    // FLocks must exist by the time a handler asks for it: unlike the form's Session, which tests
    // it for null first, this dereferences it at once.
    TGridLocks& Locks() override { return *F.FLocks; }
    const TBreederSettings& Settings() const override { return F.FSettings; }
    void ChangeSettings(const TBreederSettings& aSettings) override { F.ChangeSettings(aSettings); }
    void ShowAction(const std::string& anAction) override { F.ShowAction(anAction); }
    void UpdateStatus() override { F.UpdateStatus(); }
    // The step arrives by value and is moved on, so it is not copied a second time here.
    void RecordStep(TBreedingStep aStep, const char* aFallback) override { F.RecordStep(std::move(aStep), aFallback); }
    TBreedingHistory& History() override { return F.FHistory; }
    const std::string& LastAction() const override { return F.FLastAction; }
    TLineage& Lineage() override { return F.FLineage; }
    void LineageChanged() override { F.UpdateLineageStrip(); }
    void SwapGeneLength(int32_t& aLength) override { F.SwapGeneLength(aLength); }
    // True during a drag as well as while the gene file is read or saved.
    bool Busy() const override { return DragUnderWay() || F.FCommands->GeneFile.Session().Busy(); }
    void UpdateCaption() override { F.UpdateCaption(); }
    void GridResized() override { F.GridResized(); }

private:
    // A reference, not ownership: the form must outlive this object.
    TFormBreeder& F;
};

std::unique_ptr<TBreederContext> TFormBreeder::MakeParts(TFormBreeder& aForm) { return std::make_unique<TFormBreederParts>(aForm); }
