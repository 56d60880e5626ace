#pragma once

class TBreederContext;
class TCommandHandlers;

// The search toward a target (G): breeds the grid toward the partner's gene, or the picked stored
// gene without a partner (TTargetSearch, seeded from the program's generator), the locked worms
// and the partner kept, in the progress window (generations and the best distance; Cancel ends
// it keeping the closest grid found), the grid showing the closest worms as they are found, at
// most once a frame. It ends by itself as the settings' stop distance and time limit say. The
// result is one undoable step and one generation of the lineage, kept whole (TLineage::Record).
class TSearchCommands {
public:
    explicit TSearchCommands(TBreederContext& aForm) : F(aForm) {}

    void Bind(TCommandHandlers& aHandlers);

private:
    void SearchTowardTarget();

    TBreederContext& F;
};
