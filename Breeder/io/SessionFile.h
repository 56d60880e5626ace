#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Breeder/model/BreederSettings.h"
#include "Breeder/model/GridBreeding.h"
#include "Breeder/model/GridSnapshot.h"
#include "Breeder/model/Lineage.h"
#include "Breeder/io/AnimationExport.h"
#include "Breeder/io/PictureExport.h"
#include "Ui/Rect.h"

// What the breeding program keeps between runs: the grid with its marks and locks, the
// settings, the lineage, the folder of the last file chosen, the gene file, the window's place
// (and whether it was maximized), the picture export's choices and the animation export's. Written on quit and now and then while the program runs;
// read at the next start.
struct TBreederSession {
    TBreederSettings Settings;
    TGridSnapshot Grid;
    TLockedWorms Locked;
    TLineage Lineage;
    // The folder of the last file chosen in a file question (empty: none yet), where the next
    // run's first file question starts.
    std::string LastFolder;
    // The gene file, from the root folder (empty: none kept), which the next start opens unless
    // it is given another.
    std::string GeneFile;
    // The window's client area on the screen (none kept: the window as a first start sizes it).
    std::optional<TRect> Window;
    // What the picture export offers.
    TPictureExport::TRemembered Pictures;
    // What the animation export offers.
    TAnimationExport::TRemembered Animations;
    // Whether the window was maximized (Window is then where it goes when restored).
    bool WindowMaximized = false;

    bool operator==(const TBreederSession&) const = default;
};

// A session text that cannot be used: not JSON, not a session, or values out of range. The
// message says why in a few words.
class ESessionFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The session file: JSON, one object, written whole by the program:
//
//   {
//     "format": "worms-breeder session",      tells the file from any other JSON
//     "version": 1,                           a newer version is not read (set aside)
//     "genes": ["0440c0", ...],               every gene once, two hex digits a byte
//     "settings": {                           every setting of SettingsSchema, as in the
//       "mutation-probability": 50,           settings file: whole numbers, decimals, choices
//       "morph": "short-way", ...,            as their words; each may be left out: its default
//       "search-stop-below": 0.02, "search-time-limit": 20
//     },
//     "grid": {
//       "rows": 3, "columns": 4,              1..6 rows, 1..8 columns
//       "worms": [0, 1, ...],                 rows x columns indexes into "genes", row by row
//       "parent": 0, "partner": -1,           worm indexes, -1 for none
//       "locked": [2, 5]                      worm indexes
//     },
//     "lineage": {                            may be left out: no generations yet
//       "current": 1,                         the generation the grid belongs to
//       "generations": [                      each after the one it was bred from
//         {"from": -1, "rows": 3, "columns": 4, "parent": 0, "partner": -1,
//          "kept": [[0, 0], [1, 1], ...]},    the first: every worm as [worm, gene]
//         {"from": 0, "rows": 3, "columns": 4, "parent": 6, "partner": 1,
//          "kept": [[1, 7], [6, 3]],          parent, partner and locked worms
//          "breeding": [50, 5, 33],           mutation probability and range, crossover
//          "seed": "9e3779b97f4a7c15",        the random generator's seed, 1 to 16 hex digits
//          "breeding-kind": "shape",          how children were made, and the candidates per
//          "candidates": 3,                   bred cell (1..8); both left out: "described", 1
//          "steps-version": 2}                "shape" and "mixed" only: the shape steps' version
//                                             (kShapeStepsVersion) bred with; left out: 1
//       ]
//     },
//     "files": {"last-folder": "/home/ann/worms",   may be left out, and so may each of its
//               "gene-file": "/home/ann/worms/genes.txt"},   members: nothing kept
//     "window": {"left": 40, "top": 60, "width": 1200, "height": 800,   may be left out; the
//                "maximized": true},       place is then the one it is restored to; false: left out
//     "pictures": {"which": 2,                 may be left out: as at the first export;
//                                              0 the parent, 1 the grid, 2 both,
//                                              3 a morph, 4 a wriggle
//       "parent": {"size": 2000, "background": 0, "lines": 0, "frames": 0, "file": "worm.png", "filter": 0},
//       "grid": {...}}                         the same: background 0..3 (as on screen, white,
//                                              black, transparent), lines 0..5 (as on screen,
//                                              black, white, navy, maroon, green), frames 0..1
//                                              (as on screen, none), filter -1..1 (all, PNG, SVG)
//     "animations": {                          may be left out, and so may each member: as
//       "morph": {"size": 600, "fps": 10,       at the first export; size from 40, fps 1..100,
//         "ticks": 100, "background": 0,        ticks (of a wriggle) 1..1999, background 0..2
//         "look": 0, "back": false,             (white, black, transparent), look 0..2 (as
//         "file": "morph.gif", "filter": 0},    the pictures'), back (and back again: a morph),
//       "wriggle": {...}}                       filter 0..1 (GIF, WebP)
//   }
//
// Genes appear once however many worms and generations share them; a generation's other worms
// are bred again from its parents and seed (TLineage). Names other than these are passed over.
namespace SessionFile {

inline constexpr std::string_view FormatName = "worms-breeder session";
inline constexpr int FormatVersion = 1;

// The file in the user's state folder (worms-breeder/session.json there); nothing when there is
// no such folder.
std::optional<std::filesystem::path> DefaultPath();

std::string Format(const TBreederSession& aSession);
// Throws ESessionFile for anything but a session that Format could have written.
TBreederSession Parse(std::string_view aText);

struct TReadResult {
    // The session read; none for a missing file or one that could not be used.
    std::optional<TBreederSession> Session;
    // One line for the user when something went wrong; empty otherwise.
    std::string Note;
    // Whether the program may write its session to the path: false when a file is there that
    // could not be read nor set aside, which must not be overwritten.
    bool Writable = true;
    // The file's text when the session was read from it.
    std::string Text;
};

// What Read does with a file that is damaged, empty, not a session or of a newer version.
enum class TDamagedFile {
    // Renames it aside (to "<name>.damaged", or "<name>.damaged-2" and so on when that is
    // taken), so that the session may be written afresh; the note says where.
    SetAside,
    // Leaves it as it is, for a reader that does not write the session (not Writable).
    Leave,
};

// Reads aPath; a damaged file as aDamaged says, a file that cannot even be read is left alone.
// Never throws for the file.
TReadResult Read(const std::filesystem::path& aPath, TDamagedFile aDamaged = TDamagedFile::SetAside);
// Writes aSession to aPath (making its folder), replacing the file whole: the old file stays
// until the new one is complete. Throws EInOutError when it cannot be written.
void Write(const std::filesystem::path& aPath, const TBreederSession& aSession);
// The same with the text Format made.
void WriteText(const std::filesystem::path& aPath, std::string_view aText);

}  // namespace SessionFile
