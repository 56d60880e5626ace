// The search toward a target (G): the grid bred toward the partner's or a stored gene's figure
// on the search's own threads, while this thread keeps the progress window and the grid up to date.
#include "Breeder/commands/SearchCommands.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Breeder/commands/BreedingCommands.h"
#include "Breeder/commands/BreederContext.h"
#include "Breeder/commands/CommandHandlers.h"
#include "Breeder/commands/GeneListCommands.h"
#include "Breeder/model/BreederSettings.h"
#include "Breeder/model/Lineage.h"
#include "Breeder/ui/BreederText.h"
#include "Breeder/ui/GridLocks.h"
#include "Breeder/ui/PanelGrid.h"
#include "Rtl/Exceptions.h"
#include "Ui/Dialogs.h"
#include "Worms/GeneBox.h"
#include "Worms/WormPanel.h"
#include "Worms/core/TargetSearch.h"

namespace {

// The grid shows the closest worms found, and the progress window its line, at most this often.
constexpr std::chrono::milliseconds kSearchFrame{16};

// The caller owns the new gene, which is built from the snapshot's bytes and so is independent of
// the panel's worms.
std::unique_ptr<TGene> GeneOfBytes(const TGridSnapshot::TGeneBytes& aBytes) {
    auto gene = std::make_unique<TGene>();
    SetGeneBytes(*gene, aBytes);
    return gene;
}

// Four decimals: 0.03127 reads as 0.0313, and a distance under 0.00005 reads as 0.0000 without
// being zero.
std::string DistanceText(double aDistance) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", aDistance);
    return text;
}

// The progress window's line: how far the search is.
std::string ProgressLine(const std::string& aTarget, const TTargetSearchProgress& aProgress) {
    return "Breeding toward " + aTarget + ": generation " + std::to_string(aProgress.Generations) +
           ", closest distance so far " + DistanceText(aProgress.BestDistance);
}

// Gives a fragment to be set inside a longer message. A time limit of whole seconds is written in
// seconds, any other in milliseconds: 2000 becomes "2 s", 1500 stays "1500 ms".
std::string EndText(TSearchEnd anEnd, const TBreederSettings& aLimits) {
    switch (anEnd) {
        case TSearchEnd::Reached: return "a worm came closer than " + DistanceText(aLimits.SearchStopBelow);
        case TSearchEnd::TimeUp:
            return "the time limit of " + (aLimits.SearchTimeLimit.count() % 1000 == 0 ? std::to_string(aLimits.SearchTimeLimit.count() / 1000) + " s"
                                                                                  : std::to_string(aLimits.SearchTimeLimit.count()) + " ms") +
                   " was reached";
        case TSearchEnd::Cancelled: return "cancelled, the closest worms found kept";
        case TSearchEnd::BudgetSpent: return "the search's budget was spent";
        case TSearchEnd::Failed: return "the search failed";
        case TSearchEnd::Running: break;
    }
    return "ended";
}

// The search's best grid, with the marks of aBefore.
TGridSnapshot GridOfResult(const TGridSnapshot& aBefore, const TTargetSearchResult& aResult) {
    // The result's genes are taken in order as the cells of a grid with the old row and column
    // counts, so the result must hold one gene for each cell.
    std::vector<TGridSnapshot::TGeneBytes> genes;
    genes.reserve(aResult.Grid.size());
    for (const auto& gene : aResult.Grid) genes.push_back(GeneBytesOf(*gene));
    return {aBefore.RowCount(), aBefore.ColCount(), std::move(genes), aBefore.Audible(), aBefore.Frozen()};
}

}  // namespace

void TSearchCommands::Bind(TCommandHandlers& aHandlers) {
    aHandlers.Bind(TBreederCommand::Search, [this] { SearchTowardTarget(); });
}

// Picks the target, copies the grid for the search, then polls the search until it reports an end,
// and finally records the result. Each early return before the search starts leaves grid, history
// and lineage as they were.
void TSearchCommands::SearchTowardTarget() {
    TWormPanel& panel = F.Panel();
    // This copy serves throughout: it supplies the search's genes and the marks of each grid
    // shown, decides at the end whether anything changed, and becomes the state that undo returns
    // to.
    TGridSnapshot before = SnapshotOf(panel);
    const auto count = static_cast<int32_t>(before.Genes().size());
    const int32_t partner = PartnerIndex(panel);
    const int item = PickedGene(F.Genes());
    std::unique_ptr<TGene> target;
    std::string targetText;
    // A partner takes precedence over a picked gene. An index outside the grid counts as no
    // partner, and the stored gene is tried next.
    if (partner >= 0 && partner < count) {
        target = GeneOfBytes(before.Genes()[static_cast<size_t>(partner)]);
        targetText = "partner " + MarkText(F.Panel(), partner);
    } else if (item >= 0 && F.Genes().GeneAt(item) != nullptr) {
        target = std::make_unique<TGene>(F.Genes().GeneAt(item));
        targetText = "the stored gene '" + F.Genes().Items().Strings(item) + "'";
    } else {
        F.ShowAction("Search: nothing to search toward: mark a partner (a right click) or pick a stored gene in the list");
        return;
    }
    if (target->Size() <= 0) {
        F.ShowAction("Search: " + targetText + " is empty, it has no figure to search toward");
        return;
    }
    // Three lists run in step, one entry per cell. The cells own the genes and grid only points at
    // them; the pointers stay valid while cells grows, because moving a unique_ptr does not move
    // its gene. Declared before the search, cells also outlives it.
    std::vector<std::unique_ptr<TGene>> cells;
    std::vector<const TGene*> grid;
    std::vector<bool> mayChange;
    const TSparedWorms spared = SparedOf(panel, F.Locks().Locked());
    for (int32_t i = 0; i < count; ++i) {
        cells.push_back(GeneOfBytes(before.Genes()[static_cast<size_t>(i)]));
        grid.push_back(cells.back().get());
        mayChange.push_back(!spared.Spares(i));
    }
    // With each worm spared there is nothing to breed, so no search is set up and no seed is
    // drawn.
    if (std::find(mayChange.begin(), mayChange.end(), true) == mayChange.end()) {
        F.ShowAction("Search: every worm is locked or the partner, none could change");
        return;
    }

    TTargetSearchSettings settings;
    settings.Breeding = F.Settings().Breeding;
    settings.Breed = BreedingOfKind(F.Settings().Kind);
    settings.StopBelow = F.Settings().SearchStopBelow;
    settings.TimeLimit = F.Settings().SearchTimeLimit;
    settings.Seed = NextGenerationSeed();
    // Optional, so that it can be constructed inside the try and still be used after it. Settings
    // the constructor rejects with an Exception end the command with its message, before any worm
    // has changed.
    std::optional<TTargetSearch> search;
    try {
        search.emplace(grid, mayChange, *target, std::move(settings));
    } catch (const Exception& e) {
        F.ShowAction("Search: " + e.Message());
        return;
    }

    F.ShowAction("Searching toward " + targetText + " ...");
    std::string failure;
    {
        // The window lives in this block only, so it is gone before the result is reported.
        const std::unique_ptr<TProgressHandle> window = BeginProgress(ProgramName, "Breeding toward " + targetText + " ...");
        search->Start();
        uint64_t shown = 0;
        // Set one frame back, so the first pass of the loop shows its line at once.
        auto lastShown = std::chrono::steady_clock::now() - kSearchFrame;
        bool cancelled = false;
        for (;;) {
            const TTargetSearchProgress now = search->Progress();
            const auto clock = std::chrono::steady_clock::now();
            // The end of the search overrides the frame limit, so the last progress is shown even
            // when it comes 3 ms after the previous update.
            if (clock - lastShown >= kSearchFrame || now.End != TSearchEnd::Running) {
                window->SetText(ProgressLine(targetText, now));
                // The grid is redrawn only when the count of improvements has moved. Should
                // another one arrive between Progress and Best, the newer grid is shown under the
                // older count, and a later pass simply draws again.
                if (now.Improvements != shown) {
                    RestoreSnapshot(GridOfResult(before, search->Best()), panel);
                    shown = now.Improvements;
                }
                lastShown = clock;
            }
            if (now.End != TSearchEnd::Running) break;
            // Step returning false is the user's cancel. The flag keeps Cancel to a single call,
            // while the loop goes on until the search itself reports its end.
            if (!window->Step(static_cast<uint64_t>(now.Generations), 0) && !cancelled) {
                search->Cancel();
                cancelled = true;
            }
            // Short against the 16 ms frame, so a cancel or an end is noticed within a few
            // milliseconds without this thread spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // An exception from Wait does not end the command: its text is kept for the closing
        // message, and the best grid found is still used.
        try {
            search->Wait();
        } catch (const std::exception& e) {
            failure = e.what();
        }
    }

    // Fetched again after Wait, so the recorded grid and the figures in the message come from one
    // final result and not from the loop's last redraw.
    const TTargetSearchResult best = search->Best();
    const TGridSnapshot after = GridOfResult(before, best);
    RestoreSnapshot(after, panel);
    const std::string how = EndText(best.Progress.End, F.Settings()) + (failure.empty() ? "" : " (" + failure + ")");
    // An unchanged grid adds neither an undo step nor a generation to the lineage.
    if (after.SameGrid(before)) {
        F.ShowAction("Search toward " + targetText + ": no closer worm found, the grid is as it was (" + how + ")");
        return;
    }
    TLineage& lineage = F.Lineage();
    // An empty lineage first gets the grid from before the search, so the result has a generation
    // to descend from. The current generation is read ahead of Record, as the step must keep where
    // the search began.
    if (lineage.Empty()) lineage.Start(before);
    const int32_t from = lineage.Current();
    const int32_t generation = lineage.Record(after);
    const std::string description = "Searched toward " + targetText + ": closest distance " +
                                    DistanceText(best.Progress.BestDistance) + " after " +
                                    std::to_string(best.Progress.Generations) + " generations, " + how +
                                    SparedText(F) + "; generation " + std::to_string(lineage.Number(generation)) +
                                    (lineage.StartsBranch(generation) ? ", a new branch" : "");
    // The snapshot is moved into the step and must not be used below; the description is copied,
    // since the status line still needs it.
    F.RecordStep({std::move(before), {}, description, std::nullopt, from}, "Search");
    F.ShowAction(description);
    F.LineageChanged();
}
