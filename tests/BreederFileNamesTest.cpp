#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BreederFixture.h"

// File and folder names outside any one code page (accents, Cyrillic, CJK, a symbol): the
// program keeps them in UTF-8 and the system gets them whole, on Windows as on Linux. Every
// step here goes through the form's own commands; the names on disk are listed as the system
// has them (on Windows its wide names) and compared as UTF-8.

namespace {

std::string Utf8(const std::u8string& aText) { return {aText.begin(), aText.end()}; }

// The names in aFolder, sorted, as UTF-8.
std::vector<std::string> NamesIn(const std::filesystem::path& aFolder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(aFolder)) names.push_back(Utf8(entry.path().filename().u8string()));
    std::sort(names.begin(), names.end());
    return names;
}

// The file's bytes, opened by its path (on Windows by its wide name).
std::string ReadAll(const std::filesystem::path& aFile) {
    std::ifstream in(aFile, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BreederFileNames : public Breeder {
protected:
    BreederFileNames() { std::filesystem::create_directory(Place); }

    // aName in the folder, as the program is given it (UTF-8).
    std::string In(const std::u8string& aName) const { return Utf8((Place / aName).u8string()); }

    const std::filesystem::path Place = Folder.Path() / u8"Gène ☃ Червь 虫";
    // Closes the window as Ctrl+Q does; whether it closed.
    bool Quit() {
        Press('Q', Ctrl);
        return FApplication->Terminated();
    }

    const std::string GeneName = Utf8(u8"Gène ☃.txt");
};

}  // namespace

TEST_F(BreederFileNames, OpenSaveSaveAsAndOpenAnotherKeepTheNames) {
    const std::string first = In(u8"Gène ☃.txt");
    MakeForm(first);
    EXPECT_TRUE(Status().ends_with("|   New gene file " + first)) << Status();
    EXPECT_EQ(GeneName + " - Breeder", Form->Caption());

    Store("Bob");
    Press('S', Ctrl);
    EXPECT_EQ(std::vector<std::string>{GeneName}, NamesIn(Place));
    EXPECT_TRUE(Contains(ReadAll(Place / u8"Gène ☃.txt"), "Bob"));
    EXPECT_TRUE(Contains(Status(), "to " + first)) << Status();

    // Read again at the next start.
    MakeForm(first);
    EXPECT_EQ("Bob", Names());
    EXPECT_TRUE(Contains(Status(), "from " + first)) << Status();

    // A name typed in the save dialog is taken in the folder it shows, the gene file's.
    const std::string copy = Utf8(u8"Копия 复制.txt");
    Host().QueueFileAnswer(copy);
    Press('S', CtrlShift);
    EXPECT_EQ((std::vector<std::string>{GeneName, copy}), NamesIn(Place));
    EXPECT_EQ(copy + " - Breeder", Form->Caption());
    EXPECT_TRUE(Contains(Status(), "to " + In(u8"Копия 复制.txt"))) << Status();

    // The open dialog offers the gene file by its name, and opens another by its whole path.
    Host().QueueFileAnswer(first);
    Press('O', Ctrl);
    EXPECT_TRUE(Contains(Host().Questions().back(), In(u8"Копия 复制.txt"))) << Host().Questions().back();
    EXPECT_EQ(GeneName + " - Breeder", Form->Caption());
    EXPECT_EQ("Bob", Names());
}

TEST_F(BreederFileNames, ExportTakesTheTypedNameInTheGeneFilesFolder) {
    MakeForm(In(u8"Gène ☃.txt"));
    Panel->SetAudible(-1);  // the grid alone
    Host().QueueValuesAnswer();
    Host().QueueFileAnswer(Utf8(u8"Гриб ☃"), 0);
    Press('E', Ctrl);
    ASSERT_EQ(1U, Host().SavedPictures().size()) << Status();
    EXPECT_EQ(In(u8"Гриб ☃.png"), Host().SavedPictures()[0].Path);
    EXPECT_TRUE(Contains(Status(), In(u8"Гриб ☃.png"))) << Status();
}

TEST_F(BreederFileNames, SessionAndSettingsFilesKeepTheirNamesAndAreNamedInNotes) {
    const std::filesystem::path settings = Place / u8"Réglages ☃.conf";
    Form->UseSettingsFile(settings);
    EXPECT_TRUE(Contains(Status(), "defaults used (" + Utf8(settings.u8string()) + " is written")) << Status();
    Press('S');  // a setting changes: the file is written
    EXPECT_EQ((std::vector<std::string>{Utf8(u8"Réglages ☃.conf")}), NamesIn(Place));

    // A damaged session is set aside beside itself, under its own name.
    const std::filesystem::path session = Place / u8"Сессия 会话.json";
    std::ofstream(session, std::ios::binary) << "{ not json";
    Form->UseSessionFile(session, false);
    EXPECT_TRUE(Contains(Status(), Utf8(u8"set aside as Сессия 会话.json.damaged in ") + Utf8(Place.u8string()))) << Status();
    // Guarded by a lock beside it while the window is open, and kept when it closes.
    EXPECT_EQ((std::vector<std::string>{Utf8(u8"Réglages ☃.conf"), Utf8(u8"Сессия 会话.json.damaged"), Utf8(u8"Сессия 会话.json.lock")}),
              NamesIn(Place));
    ASSERT_TRUE(Quit());
    MakeForm();  // the closed window goes, and its lock with it
    EXPECT_EQ((std::vector<std::string>{Utf8(u8"Réglages ☃.conf"), Utf8(u8"Сессия 会话.json"), Utf8(u8"Сессия 会话.json.damaged")}),
              NamesIn(Place));
}
