#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BreederFixture.h"
#include "HeadlessHostScope.h"
#include "Breeder/commands/BreederActions.h"
#include "Breeder/commands/CommandHandlers.h"
#include "Breeder/ui/HelpWindow.h"
#include "Ui/Menu.h"
#include "Ui/UiErrors.h"

namespace {

std::string ReadText(const std::string& aPath) {
    std::ifstream in(aPath);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The key names in a documentation's list of keys: each entry split at ",", "/", "(" and ")"
// and at " or ", trimmed.
std::set<std::string> KeyNamesIn(const std::vector<std::string>& anEntries) {
    std::set<std::string> names;
    static const std::regex separator(R"(\s*(,|/|\(or |\(|\)| or )\s*)");
    for (const std::string& entry : anEntries)
        for (std::sregex_token_iterator it(entry.begin(), entry.end(), separator, -1), end; it != end; ++it) {
            std::string name = *it;
            name.erase(0, name.find_first_not_of(' '));
            name.erase(name.find_last_not_of(' ') + 1);
            if (!name.empty()) names.insert(name);
        }
    return names;
}

// The first cells of the README's table of keys (backticks taken away).
std::vector<std::string> ReadmeKeyEntries() {
    std::istringstream readme(ReadText(WORMS_SOURCE_DIR "/README.md"));
    std::vector<std::string> entries;
    bool inTable = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("| Keys |", 0) == 0) {
            inTable = true;
            continue;
        }
        if (!inTable) continue;
        if (line.empty() || line[0] != '|') break;
        if (line.rfind("|---", 0) == 0) continue;
        std::string cell = line.substr(1, line.find('|', 1) - 1);
        std::erase(cell, '`');
        entries.push_back(cell);
    }
    return entries;
}

// The tags of the manual page's KEYS section (.B and .BR lines after .TP, the quotes and the
// escapes of '-' taken away).
std::vector<std::string> ManualKeyEntries() {
    std::istringstream manual(ReadText(WORMS_SOURCE_DIR "/Breeder/worms-breeder.1.in"));
    std::vector<std::string> entries;
    bool inKeys = false;
    bool tag = false;
    for (std::string line; std::getline(manual, line);) {
        if (line.rfind(".SH", 0) == 0) inKeys = line == ".SH KEYS";
        if (!inKeys) continue;
        if (line == ".TP") {
            tag = true;
            continue;
        }
        if (tag && (line.rfind(".B ", 0) == 0 || line.rfind(".BR ", 0) == 0)) {
            std::string entry = line.substr(line.find(' ') + 1);
            std::erase(entry, '"');
            entry = std::regex_replace(entry, std::regex(R"(\\-)"), "-");
            entries.push_back(entry);
        }
        tag = false;
    }
    return entries;
}

}  // namespace

TEST(BreederActions, TheReadmeAndTheManualNameEveryActionsKeys) {
    const std::set<std::string> readme = KeyNamesIn(ReadmeKeyEntries());
    const std::set<std::string> manual = KeyNamesIn(ManualKeyEntries());
    ASSERT_FALSE(readme.empty());
    ASSERT_FALSE(manual.empty());
    for (const TBreederKeyGroup& group : BreederKeyGroups())
        for (const std::string& key : KeyNames(group.Keys)) {
            EXPECT_TRUE(readme.count(key) > 0) << "README's key table does not name " << key << " ("
                                               << group.First().Caption << ")";
            EXPECT_TRUE(manual.count(key) > 0) << "the manual page does not name " << key << " ("
                                               << group.First().Caption << ")";
        }
}

TEST(BreederActions, EveryCommandHasOneRowAndEveryKeyOneCommand) {
    std::set<TBreederCommand> commands;
    std::vector<TShortCut> keys;
    for (const TBreederAction& row : BreederActions()) {
        EXPECT_TRUE(commands.insert(row.Command).second) << row.Caption << " twice";
        EXPECT_FALSE(std::string(row.Hint).empty()) << row.Caption;
        for (const TShortCut& key : row.Keys) {
            EXPECT_EQ(keys.end(), std::find(keys.begin(), keys.end(), key)) << ShortCutToText(key) << " twice";
            keys.push_back(key);
            EXPECT_EQ(row.Command, BreederCommandForKey(key.Key, key.Shift));
        }
    }
    EXPECT_EQ(static_cast<size_t>(TBreederCommand::Quit), commands.size());
    EXPECT_EQ(TBreederCommand::None, BreederCommandForKey('F', {TShift::ssAlt}));
}

TEST(BreederActions, KeyNamesCollapseTheArrowsAndTellEachKeyOnce) {
    using C = TBreederCommand;
    EXPECT_EQ("arrows", CompactKeysOf({C::SelectHPrev, C::SelectHNext, C::SelectVPrev, C::SelectVNext}));
    EXPECT_EQ("Shift+arrows", CompactKeysOf({C::ActivateHPrev, C::ActivateHNext, C::ActivateVPrev, C::ActivateVNext}));
    EXPECT_EQ("Ctrl+Z/Y", CompactKeysOf({C::Undo, C::Redo}));
    EXPECT_EQ("V/Shift+V", CompactKeysOf({C::ViewLarge, C::ViewWriggling}));
    EXPECT_EQ("+, Ctrl++", KeysText(BreederAction(C::AddColumn).Keys) + ", " + KeysText(BreederAction(C::AddRow).Keys));
    EXPECT_EQ("Ctrl+Y, Ctrl+Shift+Z", KeysText(BreederAction(C::Redo).Keys));
}

// A command of the table without a handler would do nothing from its keys and menu entry; a
// second handler for one is refused.
TEST_F(Breeder, EveryCommandOfTheTableHasItsHandler) {
    for (const TBreederAction& row : BreederActions()) EXPECT_TRUE(Form->Handlers().Bound(row.Command)) << row.Caption;
    TCommandHandlers handlers;
    handlers.Bind(TBreederCommand::Mate, [] {});
    EXPECT_THROW(handlers.Bind(TBreederCommand::Mate, [] {}), EInvalidOperation);
    EXPECT_THROW(handlers.Bind(TBreederCommand::None, [] {}), EInvalidOperation);
    EXPECT_FALSE(handlers.Run(TBreederCommand::Store));
}

TEST_F(Breeder, TheMenuBarHasTheTablesCommandsAndOpensWithAltAndItsLetter) {
    Panel->SetAudible(0);
    ASSERT_NE(nullptr, Form->Menu());
    const TMenuItem& bar = Form->Menu()->Items();
    std::vector<std::string> titles;
    for (int i = 0; i < bar.Count(); ++i) titles.push_back(StripAccelerator(bar.Items(i)->Caption()));
    EXPECT_EQ((std::vector<std::string>{"File", "Edit", "Breed", "View", "Help"}), titles);
    ASSERT_NE(nullptr, bar.Find("Help")->Find("About"));

    Host().QueueMenuPick("Mate");
    EXPECT_EQ(0, Press('B', Alt));
    ASSERT_EQ(1u, Host().Menus().size());
    EXPECT_EQ("Mate\tEnter", Host().Menus()[0].Items[0]);
    // The mate ran as Enter runs it, and undo and redo name it.
    EXPECT_TRUE(Contains(Status(), "Undo: 1 (Mate)")) << Status();
    Host().QueueMenuPick(std::nullopt);
    Press('E', Alt);
    EXPECT_EQ("Undo Mate\tCtrl+Z", Host().Menus()[1].Items[0]);
    EXPECT_EQ("Redo\tCtrl+Y [disabled]", Host().Menus()[1].Items[1]);
    Press('Z', Ctrl);
    EXPECT_TRUE(Contains(Status(), "Undo: 0   Redo: 1 (Mate)")) << Status();
    Host().QueueMenuPick("Redo Mate");
    Press('E', Alt);
    EXPECT_TRUE(Contains(Status(), "Undo: 1 (Mate)   Redo: 0")) << Status();
}

// The menus grey what has nothing to act on now; the keys of a greyed command still say why
// nothing happens.
TEST_F(Breeder, TheMenusGreyWhatCannotRunNowAndItsKeysSayWhy) {
    // The Edit menu's entries as shown, by caption (without the key), as "caption" or
    // "caption [disabled]".
    const auto editMenu = [this] {
        Host().QueueMenuPick(std::nullopt);
        Press('E', Alt);
        std::set<std::string> shown;
        for (std::string item : Host().Menus().back().Items) {
            const size_t tab = item.find('\t');
            if (tab != std::string::npos) {
                const size_t state = item.find(" [", tab);
                item.erase(tab, state == std::string::npos ? std::string::npos : state - tab);
            }
            shown.insert(item);
        }
        return shown;
    };
    const auto greyed = [&editMenu](const std::string& aCaption) {
        const std::set<std::string> shown = editMenu();
        EXPECT_TRUE(shown.count(aCaption) + shown.count(aCaption + " [disabled]") == 1) << aCaption;
        return shown.count(aCaption + " [disabled]") == 1;
    };
    Panel->SetAudible(-1);
    Host().ClearClipboard();
    struct TEntry {
        const char* caption;
        bool greyed;
    };
    const TEntry fresh[] = {{"Undo", true},
                            {"Redo", true},
                            {"Copy the parent", true},
                            {"Paste genes", true},
                            {"Store the parent...", true},
                            {"Give the picked gene to the parent", true},
                            {"Pick the next gene", true},
                            {"Delete the picked gene", true},
                            {"Filter the stored genes", false}};
    for (const TEntry& entry : fresh) EXPECT_EQ(entry.greyed, greyed(entry.caption)) << entry.caption;

    // Their keys say what is missing, as before.
    const std::pair<TShortCut, const char*> refusals[] = {
        {{'Z', Ctrl}, "Nothing to undo"},
        {{'Y', Ctrl}, "Nothing to redo"},
        {{'R'}, "Restore: pick a gene in the list first"},
        {{'C', Ctrl}, "Copy: mark the worm to copy as the parent first"},
    };
    for (const auto& [key, said] : refusals) {
        EXPECT_EQ(0, Press(key.Key, key.Shift));
        EXPECT_TRUE(Contains(Status(), said)) << Status();
    }

    // With a parent, a stored gene picked, a step to undo and gene text on the clipboard.
    Panel->SetAudible(0);
    Store("first");
    Box->SetItemIndex(0);
    Host().SetClipboardText("copied = 3, 1, 2, 3;\n");
    for (const char* caption : {"Copy the parent", "Store the parent...", "Paste genes", "Give the picked gene to the parent",
                                "Pick the next gene", "Delete the picked gene"})
        EXPECT_FALSE(greyed(caption)) << caption;
    EXPECT_FALSE(greyed("Undo Store"));
    EXPECT_TRUE(greyed("Redo"));
    Press('Z', Ctrl);
    EXPECT_FALSE(greyed("Redo Store"));
    // Text that is no gene text is nothing to paste; Ctrl+V still says what gene text is.
    Host().SetClipboardText("hello there");
    EXPECT_TRUE(greyed("Paste genes"));
    const size_t messages = Host().Messages().size();
    Press('V', Ctrl);
    ASSERT_EQ(messages + 1, Host().Messages().size());
    EXPECT_TRUE(Contains(Host().Messages().back(), "no gene text")) << Host().Messages().back();
}

TEST_F(Breeder, TheWormsMenuOpensOverTheParentWithTheMenuKeyAndShiftF10) {
    Panel->SetAudible(2);
    for (const TShortCut& key : std::vector<TShortCut>{{vkApps}, {vkF1 + 9, Shift}}) {
        SCOPED_TRACE(ShortCutToText(key));
        const size_t before = Host().Menus().size();
        EXPECT_EQ(0, Press(key.Key, key.Shift));
        ASSERT_EQ(before + 1, Host().Menus().size());
        EXPECT_EQ(MiddleOf(*Panel->Worm(2)), Host().Menus().back().At);
        EXPECT_EQ(Form->WormMenu()->PopupComponent(), Panel->Worm(2));
    }
    Host().QueueMenuPick("Lock or unlock the parent");
    Press(vkApps);
    EXPECT_TRUE(Form->Locks().IsLocked(2));
    Host().QueueMenuPick(std::nullopt);
    Press(vkApps);
    EXPECT_TRUE(Contains(Host().Menus().back().Items[4], "[checked]")) << Host().Menus().back().Items[4];
}

// The help window's rows as one text of words, each row's indent left out, so that a line that
// goes on in the rows under it reads whole.
static std::string HelpWords(const THelpWindow& aWindow) {
    std::string words;
    for (int i = 0; i < aWindow.Lines->Items().Count(); ++i) {
        const std::string row = aWindow.Lines->Items().Strings(i);
        const size_t start = row.find_first_not_of(' ');
        words += (start == std::string::npos ? std::string() : row.substr(start)) + " ";
    }
    return words;
}

TEST_F(Breeder, F1ShowsEveryCommandsKeysAndTheMouse) {
    EXPECT_EQ(0, Press(vkF1));
    const THelpWindow* window = Form->HelpWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->Visible());
    std::string help;
    for (int i = 0; i < window->Lines->Items().Count(); ++i) help += window->Lines->Items().Strings(i) + "\n";
    for (const TBreederAction& row : BreederActions()) EXPECT_TRUE(Contains(HelpWords(*window), row.Hint)) << row.Caption;
    for (const TBreederKeyGroup& group : BreederKeyGroups())
        for (const std::string& key : KeyNames(group.Keys)) EXPECT_TRUE(Contains(help, key)) << key;
    EXPECT_TRUE(Contains(help, std::string("  Shift+arrows\n      ") + BreederAction(TBreederCommand::ActivateHPrev).Hint + "\n"));
    EXPECT_TRUE(Contains(help, std::string("  Ctrl+Y, Ctrl+Shift+Z   [Redo]\n      ") + BreederAction(TBreederCommand::Redo).Hint));
    EXPECT_TRUE(Contains(help, "right click on a worm:  marks it as the partner"));
    // The key hints under the status line come from the same table.
    const std::string hints = Form->KeysLabel1->Caption() + "   " + Form->KeysLabel2->Caption();
    EXPECT_TRUE(Contains(hints, "F1: help")) << hints;
    EXPECT_TRUE(Contains(hints, "Ctrl+Z/Y: undo/redo")) << hints;
    // Escape closes the window; the next F1 shows it again.
    uint16_t key = vkEscape;
    Form->HelpWindow()->KeyDown(key, {});
    EXPECT_FALSE(window->Visible());
    Press(vkF1);
    EXPECT_TRUE(window->Visible());
}

// On a screen smaller than the help window's usual size (1600 x 1000 at twice the scale is
// 800 x 500), the window fits within the screen's work area, whole.
TEST_F(Breeder, TheHelpWindowFitsASmallScreen) {
    FApplication.reset();
    THeadlessHostScope host({800, 500});
    MakeForm();
    Press(vkF1);
    const THelpWindow* window = Form->HelpWindow();
    ASSERT_NE(nullptr, window);
    const TRect work = host.Host().WorkArea();
    EXPECT_GE(window->Left(), work.Left);
    EXPECT_GE(window->Top(), work.Top);
    EXPECT_LE(window->Left() + window->Width(), work.Right);
    EXPECT_LE(window->Top() + window->Height(), work.Bottom);
    EXPECT_GT(window->Width(), 300);
    // A line wider than the list goes on in the rows under it: every row fits, and each hint is
    // there whole, its words in order.
    for (int i = 0; i < window->Lines->Items().Count(); ++i) {
        const std::string row = window->Lines->Items().Strings(i);
        EXPECT_LE(host.Host().TextExtent(window->Lines->Font(), row).Width, window->Lines->ClientWidth()) << row;
    }
    const std::string help = HelpWords(*window);
    for (const TBreederAction& row : BreederActions()) EXPECT_TRUE(Contains(help, row.Hint)) << row.Caption;
    FApplication.reset();
}

TEST_F(Breeder, EverySettingExplainsItselfInATooltip) {
    TSettingsStrip& strip = Form->Strip();
    // Each slider, number and box has a window of its own, which shows its setting's tooltip;
    // a label shows it over the panel it lies on (the strip's, or the legend's).
    for (const TSettingsStrip::TRowControls& row : strip.Rows()) {
        SCOPED_TRACE(row.Setting->Name);
        ASSERT_FALSE(std::string(row.Setting->Hint).empty());
        for (const TWinControl* control : std::initializer_list<const TWinControl*>{row.Bar, row.Edit, row.Check})
            if (control != nullptr) {
                EXPECT_EQ(row.Setting->Hint, Host().HoverAt(*control, {control->Width() / 2, control->Height() / 2}));
            }
        if (row.Label != nullptr) {
            EXPECT_EQ(row.Setting->Hint, Host().HoverAt(*row.Label->Parent(), {row.Label->Left() + 5, row.Label->Top() + 5}));
        }
    }
    EXPECT_TRUE(Contains(strip.Row("gene-length").Setting->Hint, "refills the grid"));
}
