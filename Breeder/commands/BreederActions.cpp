/*
 * Keeps one fixed table of commands and derives from it the command of a pressed key, the status
 * line's key hints and most of the help text. The table is built on first use and not changed
 * afterwards, so the references and row pointers handed out stay valid while the program runs.
 * Hint groups and help entries are made from neighbouring rows with equal words, which means the
 * order of the rows shapes the output. Keys to be shown pass through Names, which merges arrows
 * and drops repeats, before CompactKeys or KeysText joins them.
 */
#include "Breeder/commands/BreederActions.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "Ui/Menu.h"

#include "Ui/Keys.h"
#include "Ui/UiErrors.h"

namespace {

using C = TBreederCommand;
using M = TBreederMenu;

// The virtual-key codes of the function keys follow each other without a gap, so F2 is one above
// F1 and F10 nine above it.
constexpr uint16_t vkF2 = vkF1 + 1;
constexpr uint16_t vkF10 = vkF1 + 9;
const TShiftState Shift{TShift::ssShift};
const TShiftState Ctrl{TShift::ssCtrl};
const TShiftState CtrlShift{TShift::ssCtrl, TShift::ssShift};

// The first key of a row is the one the status line names, so the order within a row matters: Add
// column is hinted by the main plus key, not by the one on the number pad. Letter keys are written
// as capitals, because the virtual-key code of a letter is its capital character. A row with keys
// and another key hint, put between two rows that share one, would split their group in two.
const std::vector<TBreederAction>& Table() {
    // clang-format off
    static const std::vector<TBreederAction> table{
        // The marks: keys only (the mouse marks as well).
        {C::SelectHPrev, M::None, false, false, "Parent left", "Parent", {{vkLeft}}, "Moves the parent mark (the worm new ones are bred from; a left click marks it too)", "parent"},
        {C::SelectHNext, M::None, false, false, "Parent right", "Parent", {{vkRight}}, "Moves the parent mark (the worm new ones are bred from; a left click marks it too)", "parent"},
        {C::SelectVPrev, M::None, false, false, "Parent up", "Parent", {{vkUp}}, "Moves the parent mark (the worm new ones are bred from; a left click marks it too)", "parent"},
        {C::SelectVNext, M::None, false, false, "Parent down", "Parent", {{vkDown}}, "Moves the parent mark (the worm new ones are bred from; a left click marks it too)", "parent"},
        {C::ActivateHPrev, M::None, false, false, "Partner left", "Partner", {{vkLeft, Shift}}, "Moves the partner mark (the worm the parent is crossed with; a right click marks it too)", "partner"},
        {C::ActivateHNext, M::None, false, false, "Partner right", "Partner", {{vkRight, Shift}}, "Moves the partner mark (the worm the parent is crossed with; a right click marks it too)", "partner"},
        {C::ActivateVPrev, M::None, false, false, "Partner up", "Partner", {{vkUp, Shift}}, "Moves the partner mark (the worm the parent is crossed with; a right click marks it too)", "partner"},
        {C::ActivateVNext, M::None, false, false, "Partner down", "Partner", {{vkDown, Shift}}, "Moves the partner mark (the worm the parent is crossed with; a right click marks it too)", "partner"},
        // Breed
        {C::Mate, M::Breed, false, true, "&Mate", "Mate", {{vkReturn}}, "Every other worm becomes a child of the parent (and the partner) as the settings make children, the most varied of their candidates kept", "mate"},
        {C::FillRandom, M::Breed, false, true, "&Fill at random", "Fill", {{'F'}}, "New worms at random in every cell but the partner's and the locked ones", "fill"},
        {C::Mutate, M::Breed, false, true, "M&utate", "Mutate", {{'M'}}, "Mutates every worm but the partner and the locked ones", "mutate"},
        {C::Morph, M::Breed, false, true, "M&orph", "Morph", {{'O'}}, "Morphs the parent a step towards the partner", "morph"},
        {C::ClearPartner, M::Breed, true, false, "&No partner", "No partner", {{vkEscape, Shift}}, "Takes the partner mark away: Enter then breeds from the parent alone", "no partner"},
        {C::ToggleLock, M::Breed, false, true, "&Lock or unlock the parent", "Lock", {{'L'}}, "A locked worm is spared by fill, mutate, mate and a new gene length", "lock"},
        {C::Draw, M::Breed, false, false, "&Draw worms", "Draw", {{'D'}}, "Drawing mode on or off: in it a stroke with the left button on a worm draws that worm, which becomes the parent (Escape leaves the mode; locked worms are not drawn over)", "draw"},
        {C::Search, M::Breed, false, false, "Breed toward a tar&get", "Search", {{'G'}}, "Breeds the grid, generation after generation, toward the partner's figure (without a partner: the picked stored gene's) until a worm is that close or time is up; Cancel keeps the closest found, all as one step (locked worms and the partner are kept)", "toward target"},
        {C::StrongerMutation, M::Breed, true, false, "&Stronger mutation", "Stronger mutation", {{'S'}}, "Raises the mutation's probability and range a step (the strength of shape steps too)", "stronger/weaker mutation"},
        {C::WeakerMutation, M::Breed, false, false, "&Weaker mutation", "Weaker mutation", {{'W'}}, "Lowers the mutation's probability and range a step (the strength of shape steps too)", "stronger/weaker mutation"},
        {C::AddColumn, M::Breed, true, false, "Add a &column", "Add column", {{vkOemPlus}, {vkAdd}, {vkOemPlus, Shift}}, "One column more (up to 8); every worm keeps its place, new cells get new worms", "columns"},
        {C::RemoveColumn, M::Breed, false, false, "Remove a colum&n", "Remove column", {{vkOemMinus}, {vkSubtract}}, "One column fewer (down to 1)", "columns"},
        {C::AddRow, M::Breed, false, false, "Add a &row", "Add row", {{vkOemPlus, Ctrl}, {vkAdd, Ctrl}, {vkOemPlus, CtrlShift}}, "One row more (up to 6)", "rows"},
        {C::RemoveRow, M::Breed, false, false, "Remove a ro&w", "Remove row", {{vkOemMinus, Ctrl}, {vkSubtract, Ctrl}}, "One row fewer (down to 1)", "rows"},
        // View
        {C::ViewLarge, M::View, false, true, "Parent &large", "Parent large", {{'V'}}, "Shows the parent large and still over the whole screen; any key or a click goes back", "parent large/wriggling"},
        {C::ViewWriggling, M::View, false, true, "Parent &wriggling", "Parent wriggling", {{'V', Shift}}, "Shows the parent wriggling over the whole screen, as the viewer does; any key goes back", "parent large/wriggling"},
        {C::NextLook, M::View, true, false, "Next &colour look", "Look", {{'C'}}, "Colours the worms on the screen the next way: the line, a colour along the walk (dark violet to yellow), a colour of each worm's own from its gene; the marks keep their colours", "look"},
        {C::LineageTree, M::View, true, false, "Lineage &tree", "Lineage tree", {{'T'}}, "Shows the generations as a tree in a window of its own, branches side by side; a click on one brings its grid back, Ctrl+S there saves the tree as an SVG picture", ""},
        {C::WormMenu, M::View, true, false, "The parent's &menu", "Worm menu", {{vkApps}, {vkF10, Shift}}, "Opens the menu of the parent worm over it (a right click stays the partner mark)", ""},
        // Edit
        {C::Undo, M::Edit, false, false, "&Undo", "Undo", {{'Z', Ctrl}}, "Takes back the last step that changed the grid or the gene list", "undo/redo"},
        {C::Redo, M::Edit, false, false, "&Redo", "Redo", {{'Y', Ctrl}, {'Z', CtrlShift}}, "Makes the step taken back again", "undo/redo"},
        {C::Copy, M::Edit, true, true, "&Copy the parent", "Copy", {{'C', Ctrl}}, "Copies the parent for other programs: its gene line (its stored name, or a made-up one) as text, and its picture", ""},
        {C::Paste, M::Edit, false, false, "P&aste genes", "Paste", {{'V', Ctrl}}, "Takes gene lines copied as text: one gives the parent its gene, several are stored in the list", ""},
        {C::Store, M::Edit, true, true, "&Store the parent...", "Store", {{'B'}}, "Stores the parent's gene in the list under a name asked for", "store"},
        {C::Restore, M::Edit, false, false, "Give the picked gene to the &parent", "Restore", {{'R'}}, "The parent takes the gene picked in the list", "restore"},
        {C::PreviousGene, M::Edit, false, false, "Pick the pre&vious gene", "Pick", {{vkPrior}}, "Picks the stored gene above the picked one", "pick stored"},
        {C::NextGene, M::Edit, false, false, "Pick the ne&xt gene", "Pick", {{vkNext}}, "Picks the stored gene below the picked one", "pick stored"},
        {C::DeleteGene, M::Edit, true, false, "&Delete the picked gene", "Delete gene", {{vkDelete}}, "Deletes the picked gene from the list", ""},
        {C::RenameGene, M::Edit, false, false, "Re&name the picked gene...", "Rename gene", {{vkF2}}, "Renames the picked gene (a name another gene has is refused; a double click renames too)", ""},
        {C::DuplicateGene, M::Edit, false, false, "D&uplicate the picked gene...", "Duplicate gene", {{'D', Ctrl}}, "Stores a copy of the picked gene below it under a name asked for", ""},
        {C::MoveGeneUp, M::Edit, false, false, "Move the picked gene up", "Move gene", {{vkUp, Ctrl}}, "Moves the picked gene a place up in the list", ""},
        {C::MoveGeneDown, M::Edit, false, false, "Move the picked gene down", "Move gene", {{vkDown, Ctrl}}, "Moves the picked gene a place down in the list", ""},
        {C::FindGene, M::Edit, true, false, "&Filter the stored genes", "Filter", {{'F', Ctrl}}, "The box above the list shows only the genes whose names contain what is typed; Escape clears it", "filter"},
        // File
        {C::OpenFile, M::File, false, false, "&Open...", "Open", {{'O', Ctrl}}, "Opens another gene file (unsaved changes: Save, Discard or Cancel first)", "open"},
        {C::Save, M::File, false, false, "&Save", "Save", {{'S', Ctrl}}, "Writes the gene list to the gene file", "save"},
        {C::SaveAs, M::File, false, false, "Save &as...", "Save as", {{'S', CtrlShift}}, "Writes the gene list to another file, chosen in the file dialog, which is the gene file from then on", "save as"},
        {C::Export, M::File, true, false, "&Export pictures...", "Export", {{'E', Ctrl}}, "Pictures (PNG or SVG) of the parent and of the grid, or animations (GIF or WebP) of the parent", "export"},
        {C::ExportLineageTree, M::File, false, false, "Export the lineage &tree as SVG...", "Export lineage tree", {}, "Writes the whole lineage tree (every generation and branch, as the Lineage tree window shows it) as an SVG picture", ""},
        {C::Quit, M::File, true, false, "&Quit", "Quit", {{'Q', Ctrl}}, "Closes the window (unsaved changes: Save, Discard or Cancel first)", "quit"},
        // Help
        {C::HelpKeys, M::Help, false, false, "&Keys and mouse", "Help", {{vkF1}}, "Every command with its keys, and what the mouse does", "help"},
        {C::About, M::Help, true, false, "&About", "About", {}, "The program's name, version and what it does", ""},
    };
    // clang-format on
    return table;
}

// Names asks this first, so that only an arrow can be renamed to "arrows"; another key in the same
// group, with the same modifiers, keeps its own name.
bool IsArrow(uint16_t aKey) { return aKey == vkLeft || aKey == vkRight || aKey == vkUp || aKey == vkDown; }

// "Ctrl+", "Ctrl+Shift+", "" (the order ShortCutToText writes them in).
std::string ModifierText(TShiftState aShift) {
    // CompactKeys cuts a shared prefix off by the length of this text, so the short names have to
    // begin with exactly what is returned here: "Ctrl+" is 5 characters to cut, and no modifiers
    // give 0.
    std::string text;
    if (aShift.Contains(TShift::ssCtrl)) text += "Ctrl+";
    if (aShift.Contains(TShift::ssAlt)) text += "Alt+";
    if (aShift.Contains(TShift::ssShift)) text += "Shift+";
    return text;
}

// The key's name in the status line's hints, where room is short.
std::string ShortKeyName(uint16_t aKey) {
    // The virtual-key constants call Page Up "prior" and Page Down "next". Other keys keep the
    // name they have elsewhere.
    if (aKey == vkPrior) return "PgUp";
    if (aKey == vkNext) return "PgDn";
    return KeyName(aKey);
}

// A key's name with the modifiers it was pressed with.
struct TKeyName {
    // The whole name, its modifiers included, as in "Ctrl+Z".
    std::string Text;
    // The modifiers after Names has dropped the Shift of a plus key, so they agree with Text and
    // CompactKeys can compare them between names.
    TShiftState Shift;
};

// The names of aKeys, each once, the four arrows with the same modifiers as one "arrows".
std::vector<TKeyName> Names(const std::vector<TShortCut>& aKeys, bool aShort) {
    // Looks for the four arrows in the whole list, each with exactly these modifiers. If one is
    // missing, the others are named singly; plain arrows and Shift with arrows are judged apart,
    // so a list with both sets gives "arrows" and "Shift+arrows".
    auto allArrows = [&aKeys](TShiftState aShift) {
        for (uint16_t arrow : {vkLeft, vkRight, vkUp, vkDown})
            if (std::find(aKeys.begin(), aKeys.end(), TShortCut{arrow, aShift}) == aKeys.end()) return false;
        return true;
    };
    // Names stand in the order in which their keys first appear, which CompactKeys relies on when
    // it takes the first name's modifiers as the ones to compare with.
    std::vector<TKeyName> names;
    // The key is a copy, so dropping its Shift below leaves the caller's list as it was.
    for (TShortCut key : aKeys) {
        // '+' is Shift and the key of '=' on most keyboards: either way it is the key of '+'.
        if (key.Key == vkOemPlus) key.Shift.Exclude(TShift::ssShift);
        // Arrows are merged in both forms. The short form is put together from ModifierText and
        // the key's name, so it begins with the prefix CompactKeys measures; the long form is left
        // to ShortCutToText.
        std::string text = IsArrow(key.Key) && allArrows(key.Shift) ? ModifierText(key.Shift) + "arrows"
                           : aShort                                  ? ModifierText(key.Shift) + ShortKeyName(key.Key)
                                                                     : ShortCutToText(key);
        // Repeats are found by their text, not by their key code. The second, third and fourth
        // arrow of a full set all yield "arrows" again and are dropped here, as is the Shift form
        // of the plus key in the Add column row, which reads like the plain one by now.
        if (std::none_of(names.begin(), names.end(), [&](const TKeyName& n) { return n.Text == text; }))
            names.push_back({std::move(text), key.Shift});
    }
    return names;
}

// "S/W", "Ctrl+Z/Y" (a modifier that all share written once), "V/Shift+V", "PgUp/PgDn".
std::string CompactKeys(const std::vector<TShortCut>& aKeys) {
    // Short names are needed here, not only for room: they are the ones sure to start with
    // ModifierText, which the cut below depends on.
    const std::vector<TKeyName> names = Names(aKeys, true);
    if (names.empty()) return {};
    const TShiftState shift = names.front().Shift;
    // A prefix is shared only if there are at least two names, the first has modifiers and the
    // rest have the same ones. Ctrl+Z and Ctrl+Y qualify; V and Shift+V do not, as the first has
    // none, so both are written in full.
    const bool shared = !shift.Empty() && names.size() > 1 &&
                        std::all_of(names.begin(), names.end(), [&](const TKeyName& n) { return n.Shift == shift; });
    const size_t prefix = shared ? ModifierText(shift).size() : 0;
    std::string text = names.front().Text;
    // The first name keeps its modifiers and the later ones lose them: with a prefix of 5,
    // "Ctrl+Z" and "Ctrl+Y" become "Ctrl+Z/Y". With a prefix of 0 the whole name is added.
    for (size_t i = 1; i < names.size(); ++i) text += "/" + names[i].Text.substr(prefix);
    return text;
}

}  // namespace

const std::vector<TBreederAction>& BreederActions() { return Table(); }

const TBreederAction& BreederAction(TBreederCommand aCommand) {
    // A search from the top, which returns the row itself and not a copy, so its address can be
    // kept.
    for (const TBreederAction& action : Table())
        if (action.Command == aCommand) return action;
    // The message gives the command's number in the enumeration, so it shifts when a command is
    // inserted before it there.
    throw EInvalidOperation("The breeding program has no command " + std::to_string(static_cast<int>(aCommand)));
}

const std::vector<TBreederMenuTitle>& BreederMenus() {
    // The order of the bar is set here and differs from that of the table, where the marks and the
    // Breed rows come first. There is no title for None, whose rows are reached by keys alone.
    static const std::vector<TBreederMenuTitle> menus{
        {M::File, "&File"}, {M::Edit, "&Edit"}, {M::Breed, "&Breed"}, {M::View, "&View"}, {M::Help, "&Help"}};
    return menus;
}

// Rows are tried from the top and the first match wins, so a key given to two rows would only ever
// reach the upper one.
TBreederCommand BreederCommandForKey(uint16_t aKey, TShiftState aShift) {
    for (const TBreederAction& action : Table())
        for (const TShortCut& key : action.Keys)
            if (key.Matches(aKey, aShift)) return action.Command;
    // Reached only when no row has the key as pressed, so Shift+V finds its own row first, while
    // Shift+M has none and is looked up again as M. The second call carries no modifiers and so
    // cannot come back here. Shift together with Ctrl is not Shift alone: such a combination
    // without a row gives None.
    if (TShortCut(aKey, aShift).Shift == TShiftState{TShift::ssShift}) return BreederCommandForKey(aKey, {});
    return TBreederCommand::None;
}

std::vector<std::string> KeyNames(const std::vector<TShortCut>& aKeys) {
    std::vector<std::string> names;
    // The loop keeps the temporary list from Names alive until it ends, so the texts can be moved
    // out of it.
    for (TKeyName& name : Names(aKeys, false)) names.push_back(std::move(name.Text));
    return names;
}

std::string KeysText(const std::vector<TShortCut>& aKeys) {
    std::string text;
    // The separator goes before every name but the first; an empty list of keys gives an empty
    // text.
    for (const std::string& name : KeyNames(aKeys)) text += (text.empty() ? "" : ", ") + name;
    return text;
}

std::string CompactKeysOf(const std::vector<TBreederCommand>& aCommands) {
    std::vector<TShortCut> keys;
    // A command without keys, such as About, is left out, since there is no first key to take. A
    // command without a row makes BreederAction throw, and the exception goes on to the caller.
    for (TBreederCommand command : aCommands)
        if (const TBreederAction& action = BreederAction(command); !action.Keys.empty()) keys.push_back(action.Keys.front());
    return CompactKeys(keys);
}

std::vector<TBreederKeyGroup> BreederKeyGroups() {
    std::vector<TBreederKeyGroup> groups;
    for (const TBreederAction& action : Table()) {
        // Skipped before the comparison, so a row without keys does not part two neighbours with
        // the same hint. It also means that each row in a group has a first key, which
        // BreederKeyHintLines counts on.
        if (action.Keys.empty()) continue;
        // An empty hint never joins, so rows without one stay in groups of their own. The hints
        // are compared as text through string_view, because equal literals need not share an
        // address. Undo and Redo join this way and bring three keys into one group.
        const bool joins = !groups.empty() && *action.KeyHint != '\0' &&
                           std::string_view(groups.back().Rows.back()->KeyHint) == action.KeyHint;
        if (!joins) groups.emplace_back();
        // There is always a last group by now, and it gets its row at once, so First and the
        // comparison above never meet a group without rows.
        groups.back().Rows.push_back(&action);
        groups.back().Keys.insert(groups.back().Keys.end(), action.Keys.begin(), action.Keys.end());
    }
    return groups;
}

std::vector<std::string> BreederKeyHintLines() {
    std::vector<std::string> entries;
    for (const TBreederKeyGroup& group : BreederKeyGroups()) {
        // One look at the first row is enough: rows are grouped by equal hints, and a row without
        // a hint is alone.
        if (*group.First().KeyHint == '\0') continue;
        // The hints name each row's first key, as its menu entry does.
        std::vector<TShortCut> firstKeys;
        for (const TBreederAction* row : group.Rows) firstKeys.push_back(row->Keys.front());
        std::string keys = CompactKeys(firstKeys);
        // Turns "arrows" into "Arrows" at the start of an entry. The cast to unsigned char is
        // needed because toupper is undefined for negative values, which a plain char can have.
        keys[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(keys[0])));
        entries.push_back(keys + ": " + group.First().KeyHint);
    }
    // The split that makes the longer of the two lines the shortest.
    const auto join = [&entries](size_t aFrom, size_t aTo) {
        // Joins the entries from aFrom up to, but not including, aTo, with three spaces between
        // them.
        std::string line;
        for (size_t i = aFrom; i < aTo; ++i) line += (line.empty() ? "" : "   ") + entries[i];
        return line;
    };
    // Starts with everything on the first line, so there are two lines even when there are too few
    // entries to split.
    std::vector<std::string> lines{join(0, entries.size()), ""};
    // Tries each place between two entries, so neither line is empty. Entries of 10, 10 and 20
    // characters make 46 on one line; splitting after the first gives 10 and 33, after the second
    // 23 and 20, and the latter wins with 23.
    for (size_t split = 1; split < entries.size(); ++split) {
        std::string first = join(0, split);
        std::string second = join(split, entries.size());
        // Only a strictly better split replaces the one kept, so the earliest of equals stays.
        // Length is counted in characters of the string, not in pixels.
        if (std::max(first.size(), second.size()) < std::max(lines[0].size(), lines[1].size())) lines = {first, second};
    }
    return lines;
}

std::string BreederHelpText() {
    std::string text = "Keys (the same whether the grid or the list has the focus; the menus have them too):\n";
    // Rows next to each other that do the same (the four arrows) are told once.
    const std::vector<TBreederAction>& rows = Table();
    // The step is at the end of the body, where i jumps past the whole run of rows just told.
    for (size_t i = 0; i < rows.size();) {
        // Starting one past i takes at least one row each time, so the loop always moves on.
        size_t end = i + 1;
        while (end < rows.size() && std::string_view(rows[end].Hint) == rows[i].Hint) ++end;
        // The keys of the run are pooled before they are named, because Names can only write
        // "arrows" when it sees all four together.
        std::vector<TShortCut> keys;
        for (size_t j = i; j < end; ++j) keys.insert(keys.end(), rows[j].Keys.begin(), rows[j].Keys.end());
        // The caption comes from the run's first row, so rows that share a hint should not have
        // different menu entries.
        const std::string where = rows[i].Menu == M::None ? "" : "   [" + StripAccelerator(rows[i].Caption) + "]";
        // Rows without keys are kept here, unlike in the status line's hints, and are marked as
        // reachable by the menu only.
        text += "  " + (keys.empty() ? std::string("(menu only)") : KeysText(keys)) + where + "\n      " + rows[i].Hint + "\n";
        i = end;
    }
    // This part does not come from the table: a changed gesture, or another key for the drawing
    // mode, has to be written here as well.
    text +=
        "\nMouse:\n"
        "  left click on a worm:  marks it as the parent\n"
        "  right click on a worm:  marks it as the partner\n"
        "  middle click or Ctrl+click on a worm:  locks or unlocks it\n"
        "  double click on a worm:  shows it large\n"
        "  a worm dropped on a worm:  the two mate (the dragged one is the partner)\n"
        "  a worm dropped on the list:  stores its gene under a name asked for\n"
        "  a stored gene dropped on a worm:  gives it that gene\n"
        "  a stored gene dropped in the list:  moves it there\n"
        "  a click on a generation:  brings its grid back\n"
        "  in the drawing mode (D), a left stroke on a worm:  draws that worm";
    return text;
}
