// The breeding program's export of pictures and animations.
#include "Breeder/commands/ExportCommands.h"

#include <optional>
#include <string>
#include <vector>

#include "Breeder/commands/BreederContext.h"
#include "Breeder/commands/CommandHandlers.h"
#include "Breeder/ui/PanelGrid.h"
#include "Worms/WormPanel.h"

// Turns the Export command into one question about what to export, and then into picture files or
// a single animation. ExportPictures looks up the parent first, because each choice but the grid
// needs one, and passes animations on to ExportAnimation. Pictures are written parent first, then
// grid, and the paths are gathered for one closing message.
void TExportCommands::Bind(TCommandHandlers& aHandlers) {
    aHandlers.Bind(TBreederCommand::Export, [this] { ExportPictures(); });
}

void TExportCommands::ExportPictures() {
    const TWorm* worm = F.Panel().Worm(F.Panel().Audible());
    const std::optional<TPictureExport::TWhich> which = FPictures.AskWhich(worm != nullptr);
    // Without a parent only the grid is offered.
    if (which && *which != TPictureExport::GridPicture && worm == nullptr) return;
    if (which && (*which == TPictureExport::MorphAnimation || *which == TPictureExport::WriggleAnimation)) {
        ExportAnimation(*worm, *which == TPictureExport::MorphAnimation);
        return;
    }
    // Holds at most two paths, the parent's and the grid's. It stays empty when the first question
    // was cancelled, which leads to the same message as a cancelled picture.
    std::vector<std::string> written;
    // A question cancelled ends the export: what was written before it stays.
    bool going = which.has_value();
    if (going && *which != TPictureExport::GridPicture) {
        const auto path = FPictures.ExportWorm(*worm);
        if (path) written.push_back(*path);
        going = path.has_value();
    }
    // If the parent's picture was cancelled, the grid is not asked for. If only the grid's is
    // cancelled, the parent's path is still reported.
    if (going && *which != TPictureExport::ParentPicture)
        if (const auto path = FPictures.ExportGrid(F.Panel())) written.push_back(*path);
    if (written.empty()) {
        F.ShowAction("No picture written");
        return;
    }
    std::string list;
    for (const std::string& file : written) list += (list.empty() ? "" : " and ") + file;
    F.ShowAction("Pictures written: " + list);
}

void TExportCommands::ExportAnimation(const TWorm& aParent, bool aMorph) {
    const int32_t partner = PartnerIndex(F.Panel());
    // The index is below zero when no worm is marked as partner. A wriggle needs none, so only a
    // morph stops here, before the partner is dereferenced.
    if (aMorph && partner < 0) {
        F.ShowAction("No animation written: a morph needs a partner (a right click marks one)");
        return;
    }
    const auto path = aMorph ? FAnimation.ExportMorph(aParent, *F.Panel().Worm(partner), F.Settings())
                             : FAnimation.ExportWriggle(aParent);
    F.ShowAction(path ? "Animation written: " + *path : "No animation written");
}

