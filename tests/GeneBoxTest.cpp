/*
 * Drives a gene box with simulated mouse input and direct calls, and checks what happens to the
 * genes behind its items. Presses, moves and releases go to a TDragManager, which finds the
 * control under the point, so that a worm's gene reaches the box or an item's gene reaches a worm.
 * Genes that log their own destruction show when the box lets go of them. Further tests save and
 * load the items as text. The last group takes the box through a form description, which needs
 * InitializeWormsUnit() and RegisterGeneBox() first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "HeadlessHostScope.h"
#include "Rtl/Exceptions.h"
#include "tests/GeneBytes.h"
#include "Ui/forms/ClassRegistry.h"
#include "Ui/DragManager.h"
#include "Ui/Form.h"
#include "Ui/forms/FormReader.h"
#include "Ui/forms/FormWriter.h"
#include "Ui/forms/Published.h"
#include "Ui/UiErrors.h"
#include "Ui/WinControl.h"
#include "Worms/GeneBox.h"
#include "Worms/GeneBoxRegistration.h"
#include "Worms/Worm.h"
#include "Worms/core/WormExceptions.h"
#include "Worms/WormsUnit.h"
#include "tests/TempFolder.h"

namespace {

using Log = std::vector<std::string>;

Log Texts(const TGeneBox& aBox) {
    Log texts;
    for (int i = 0; i < aBox.Count(); ++i) texts.push_back(aBox.Items().Strings(i));
    return texts;
}

// "name size: b b b" per item.
Log Describe(const TGeneBox& aBox) {
    Log items;
    for (int i = 0; i < aBox.Count(); ++i) {
        // Dereferenced without a check, so each item needs a gene; Texts() also works for a box
        // with an item added with nullptr.
        const TGene* gene = aBox.GeneAt(i);
        std::string text = aBox.Items().Strings(i) + " " + std::to_string(gene->Size()) + ":";
        for (const uint8_t b : GeneBytes(gene)) text += " " + std::to_string(b);
        items.push_back(text);
    }
    return items;
}

// A gene that notes its release in a log: its name, and with a box the number of items the box
// still had at that moment.
class TTrackedGene : public TGene {
public:
    // aLog is kept by reference and written in the destructor, so it must outlive the gene, and so
    // must the box if one is given.
    TTrackedGene(std::string aName, Log& aLog, const TGeneBox* aBox = nullptr) : FName(std::move(aName)), FLog(aLog), FBox(aBox) {}
    // A copy would log a second release under the same name.
    TTrackedGene(const TTrackedGene&) = delete;
    TTrackedGene& operator=(const TTrackedGene&) = delete;
    ~TTrackedGene() override { FLog.push_back(FBox ? FName + " of " + std::to_string(FBox->Count()) : FName); }

private:
    std::string FName;
    Log& FLog;
    const TGeneBox* FBox;
};

// A worm at (10, 10) and a gene box at (200, 10) on a plain control at the screen's origin,
// the mouse routed by a drag manager. The box has a frame of 2 pixels, so item i lies at
// screen y 12 + 16 i to 27 + 16 i.
class GeneBoxTest : public ::testing::Test {
protected:
    // The lambda holds this and looks up Root at each call, so the manager sees controls added
    // later in this constructor.
    GeneBoxTest() : Manager([this](TPoint p) { return Root->ControlAtScreenPos(p); }) {
        Root->SetBounds(0, 0, 400, 200);
        Worm = Create<TWorm>(Root.get());
        Worm->SetBounds(10, 10, 80, 80);
        Worm->SetParent(Root.get());
        Box = Create<TGeneBox>(Root.get());
        Box->SetBounds(200, 10, 120, 97);
        Box->SetParent(Root.get());
    }

    // Five pixels into the row: item 1 gives y = 12 + 16 + 5 = 33, within its 28 to 43.
    static TPoint OnItem(int anIndex) { return {210, 12 + 16 * anIndex + 5}; }
    static constexpr TPoint OnWorm{40, 40};

    void Drag(TPoint aFrom, TPoint aTo) {
        Manager.MouseDown(TMouseButton::mbLeft, {}, aFrom);
        // The first move goes just the threshold, which turns the press into a drag; the second
        // carries that drag to its target.
        Manager.MouseMove({}, {aFrom.X + TDragManager::DefaultThreshold, aFrom.Y});
        Manager.MouseMove({}, aTo);
        Manager.MouseUp(TMouseButton::mbLeft, {}, aTo);
    }

    // Three items a, b, c with genes of sizes 1, 2 and 3.
    void AddThreeItems() {
        Box->AddGeneItem("a", GeneOf({1}));
        Box->AddGeneItem("b", GeneOf({2, 2}));
        Box->AddGeneItem("c", GeneOf({3, 3, 3}));
    }

    // The order of these members matters. Members are destroyed in reverse, so the manager goes
    // before the controls it may still point to, and the host scope outlasts them all. Worm and
    // Box are owned by Root and are not deleted here.
    THeadlessHostScope HostScope;
    std::unique_ptr<TWinControl> Root = CreateUnowned<TWinControl>();
    TDragManager Manager;
    TWorm* Worm = nullptr;
    TGeneBox* Box = nullptr;
};

TEST_F(GeneBoxTest, ADroppedWormIsStoredOnlyUnderANameTheHandlerGives) {
    struct Case {
        const char* Name;
        bool HasHandler;
        std::string GivenName;
        Log Items;
    };
    const Case cases[] = {
        {"no handler", false, "", {}},
        {"a handler that leaves the name empty", true, "", {}},
        {"a handler that names the gene", true, "alpha", {"alpha"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Box->Clear();
        Worm->SetSize(25);
        const Bytes dropped = GeneBytes(Worm->Gene());
        Bytes heard;
        const TGene* handed = nullptr;
        // Removes the handler of the round before, whose references to heard and handed are no
        // longer valid.
        Box->OnGetGeneName = nullptr;
        if (c.HasHandler) {
            Box->OnGetGeneName = [&](TObject* aSender, TGene* aGene, std::string& aName) {
                EXPECT_EQ(Box, aSender);
                EXPECT_TRUE(aName.empty());
                // Only the address is kept: when the name stays empty no item takes the copy, so
                // handed is compared later but not read through.
                handed = aGene;
                heard = GeneBytes(aGene);
                aName = c.GivenName;
            };
        }

        // (250, 30) lies in the box, whose area runs from (200, 10) to (319, 106).
        Drag(OnWorm, {250, 30});

        EXPECT_EQ(c.Items, Texts(*Box));
        EXPECT_EQ(dropped, GeneBytes(Worm->Gene())) << "the dropped worm is not changed";
        if (c.HasHandler) {
            EXPECT_EQ(dropped, heard) << "the handler sees the copy's size and bytes";
            EXPECT_NE(Worm->Gene(), handed);
        }
        if (!c.Items.empty()) {
            EXPECT_EQ(handed, Box->GeneAt(0)) << "the item holds the copy the handler saw";
            // New bytes in the worm would show up in the item if the two shared a gene.
            Worm->FillRandom();
            EXPECT_EQ(dropped, GeneBytes(Box->GeneAt(0))) << "a later change of the worm leaves the stored gene";
        }
    }
}

TEST_F(GeneBoxTest, DropsTakeTheirPlaceAndKeepTheirGenes) {
    struct Case {
        const char* Name;
        bool Sorted;
        Log Given;
        Log Items;
    };
    // In the sorted case the drops m, C, x, c get sizes 3, 4, 5, 6, and the items end up with
    // sizes 4, 6, 3, 5. C and c count as equal, so the later one comes second.
    const Case cases[] = {
        {"two drops named alike give two items", false, {"same", "same"}, {"same", "same"}},
        {"unsorted items go to the end", false, {"m", "c", "x"}, {"m", "c", "x"}},
        {"sorted items go to their place, after equal ones", true, {"m", "C", "x", "c"}, {"C", "c", "m", "x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Box->Clear();
        Box->SetSorted(c.Sorted);
        std::vector<std::pair<std::string, Bytes>> stored;  // name and the worm's bytes at its drop
        std::string next;
        Box->OnGetGeneName = [&](TObject*, TGene*, std::string& aName) { aName = next; };
        for (const std::string& name : c.Given) {
            // The size doubles as a key: the nth drop, counted from 0, has n + 3 bytes, so an
            // item's gene tells which drop it came from, wherever sorting put it.
            Worm->SetSize(static_cast<int32_t>(3 + stored.size()));
            next = name;
            stored.emplace_back(name, GeneBytes(Worm->Gene()));
            Drag(OnWorm, {250, 30});
        }

        ASSERT_EQ(c.Items, Texts(*Box));
        for (int i = 0; i < Box->Count(); ++i) {
            const size_t size = static_cast<size_t>(Box->GeneAt(i)->Size());
            EXPECT_EQ(stored[size - 3].first, Box->Items().Strings(i)) << "item " << i << " keeps the gene dropped with its name";
            EXPECT_EQ(stored[size - 3].second, GeneBytes(Box->GeneAt(i))) << "item " << i;
        }
        if (c.Items.size() == 2) {
            EXPECT_NE(Box->GeneAt(0), Box->GeneAt(1));
        }
    }
}

// Every press starts from DraggedGene() set by a click on item a.
TEST_F(GeneBoxTest, ALeftPressOnAnItemPicksItsGeneAndBeginsADrag) {
    AddThreeItems();
    struct Case {
        const char* Name = nullptr;
        TMouseButton Button = TMouseButton::mbLeft;
        TPoint Point;
        int Picked = 0;  // the item whose gene DraggedGene() gives afterwards
        bool Drags = false;
    };
    // OnItem(4) is y = 12 + 64 + 5 = 81, below item c, which ends at 59, but still inside the box.
    // x = 201 is the second pixel of the 2-pixel frame. Picked 0 means that the press left the
    // gene of a in place.
    const Case cases[] = {
        {"left press on b", TMouseButton::mbLeft, OnItem(1), 1, true},
        {"left press on c", TMouseButton::mbLeft, OnItem(2), 2, true},
        {"left press below the last item", TMouseButton::mbLeft, OnItem(4), 0, false},
        {"left press on the frame", TMouseButton::mbLeft, {201, OnItem(1).Y}, 0, false},
        {"right press on b", TMouseButton::mbRight, OnItem(1), 0, false},
        {"middle press on b", TMouseButton::mbMiddle, OnItem(1), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Manager.MouseDown(TMouseButton::mbLeft, {}, OnItem(0));
        Manager.MouseUp(TMouseButton::mbLeft, {}, OnItem(0));
        ASSERT_EQ(Box->GeneAt(0), Box->DraggedGene());

        Manager.MouseDown(c.Button, {}, c.Point);
        EXPECT_EQ(Box->GeneAt(c.Picked), Box->DraggedGene());
        // Pending, not dragging: a press only prepares the drag, which waits for the mouse to
        // move.
        EXPECT_EQ(c.Drags, Manager.DragPending());
        EXPECT_EQ(c.Drags ? Box : nullptr, Manager.DragSource());
        Manager.MouseUp(c.Button, {}, c.Point);
        EXPECT_FALSE(Manager.Dragging());
    }
}

TEST_F(GeneBoxTest, AcceptsWormsOnly) {
    auto otherBox = CreateUnowned<TGeneBox>();
    auto strayWorm = CreateUnowned<TWorm>();
    auto control = CreateUnowned<TWinControl>();
    struct Case {
        const char* Name;
        TObject* Source;
        bool Accept;
    };
    const Case cases[] = {
        {"a worm", Worm, true},          {"a worm under no parent", strayWorm.get(), true},
        {"the box itself", Box, false},  {"another gene box", otherBox.get(), false},
        {"another control", control.get(), false}, {"nothing", nullptr, false},
    };
    for (const Case& c : cases) {
        for (const TDragState state : {TDragState::dsDragEnter, TDragState::dsDragMove, TDragState::dsDragLeave}) {
            // Starts as the opposite of the expected answer, so a box that leaves the flag alone
            // fails.
            bool accept = !c.Accept;
            Box->DoDragOver(c.Source, 5, 5, state, accept);
            EXPECT_EQ(c.Accept, accept) << c.Name;
        }
    }
}

TEST_F(GeneBoxTest, AnItemDraggedOverItsOwnBoxIsRefused) {
    AddThreeItems();
    int drops = 0;
    // A copy of the handler the box starts with. The replacement counts and then calls it, so a
    // drop would still act as usual and also show in the items.
    const TDragDropEvent bound = Box->OnDragDrop;
    Box->OnDragDrop = [&](TObject* Sender, TObject* Source, int X, int Y) {
        ++drops;
        bound(Sender, Source, X, Y);
    };
    Manager.MouseDown(TMouseButton::mbLeft, {}, OnItem(1));
    Manager.MouseMove({}, {OnItem(1).X + 20, OnItem(2).Y});
    ASSERT_TRUE(Manager.Dragging());
    EXPECT_EQ(crNoDrop, Manager.Cursor());
    Manager.MouseUp(TMouseButton::mbLeft, {}, {OnItem(1).X + 20, OnItem(2).Y});
    EXPECT_EQ(0, drops);
    EXPECT_EQ((Log{"a 1: 1", "b 2: 2 2", "c 3: 3 3 3"}), Describe(*Box));
    EXPECT_EQ(Box->GeneAt(1), Box->DraggedGene()) << "the end of a drag leaves the picked gene";
}

// The worm is not audible before the drop: it becomes audible first, so its OnWormChanged
// hears the copy. An item without a gene hands the worm nothing to copy; the worm still tells.
TEST_F(GeneBoxTest, AnItemDroppedOnAWormGivesItTheGene) {
    Box->AddGeneItem("bare", nullptr);
    Box->AddGeneItem("five", GeneOf({5, 4, 3, 2, 1}));
    struct Case {
        const char* Name;
        int Item;
        size_t Notifications;  // the refill of the size and the copy; without a gene only one
    };
    for (const Case& c : {Case{"an item with a gene", 1, 2}, Case{"an item without a gene", 0, 1}}) {
        SCOPED_TRACE(c.Name);
        // Muted at the start of each round, since the drop before made the worm audible. The
        // handler is set only after the resize, so heard holds nothing but the drop's own
        // notifications.
        Worm->SetAudible(false);
        // Nine bytes against the item's five: the copy has to change the size as well. The refill
        // for the new size is the first notification, the copied bytes the second.
        Worm->SetSize(9);
        const Bytes before = GeneBytes(Worm->Gene());
        std::vector<Bytes> heard;
        Worm->OnWormChanged = [&](TObject*, TGene* aGene) { heard.push_back(GeneBytes(aGene)); };

        Drag(OnItem(c.Item), OnWorm);

        EXPECT_TRUE(Worm->Audible());
        const TGene* item = Box->GeneAt(c.Item);
        const Bytes expected = item != nullptr ? GeneBytes(item) : before;
        EXPECT_EQ(expected, GeneBytes(Worm->Gene()));
        ASSERT_EQ(c.Notifications, heard.size());
        EXPECT_EQ(expected, heard.back());
        EXPECT_EQ((Bytes{5, 4, 3, 2, 1}), GeneBytes(Box->GeneAt(1))) << "the item keeps its own gene";
        // The handler refers to heard, which ends with this round.
        Worm->OnWormChanged = nullptr;
    }
}

TEST_F(GeneBoxTest, ClearReleasesTheLastItemsGeneFirst) {
    Log released;
    // The box is passed, so each entry records the count at the release. "c of 3" means that c's
    // item was still in the list when its gene went.
    for (const char* name : {"a", "b", "c"}) Box->AddGeneItem(name, std::make_unique<TTrackedGene>(name, released, Box));
    // A click on c sets DraggedGene(), so that Clear has a reference to drop.
    Manager.MouseDown(TMouseButton::mbLeft, {}, OnItem(2));
    Manager.MouseUp(TMouseButton::mbLeft, {}, OnItem(2));
    ASSERT_NE(nullptr, Box->DraggedGene());

    Box->Clear();
    EXPECT_EQ((Log{"c of 3", "b of 2", "a of 1"}), released) << "each gene goes before its item";
    EXPECT_EQ(0, Box->Count());
    EXPECT_EQ(nullptr, Box->DraggedGene()) << "no reference to a released gene is left";

    released.clear();
    Box->Clear();
    EXPECT_TRUE(released.empty());
    EXPECT_EQ(0, Box->Count());
}

// Items().Delete does not release the item's gene (the gene stays the box's), a gene the box
// never stored is not released by it, and Clear still releases every gene the box holds.
TEST_F(GeneBoxTest, ClearReleasesOnlyTheBoxsGenesAndNoneIsLost) {
    Log released;
    for (const char* name : {"a", "b", "c"}) Box->AddGeneItem(name, std::make_unique<TTrackedGene>(name, released));
    // A local object that the box must not delete; its own entry is made only at the end of the
    // test, after the checks.
    TTrackedGene foreign("foreign", released);
    Box->Items().AddObject("foreign", &foreign);

    // Takes away b's item alone. Its gene is now reachable through no item, but still owned by the
    // box.
    Box->Items().Delete(1);
    EXPECT_TRUE(released.empty());
    Box->Clear();
    // The genes with items go from the last item to the first, c and then a; b, whose item is
    // gone, comes after them.
    EXPECT_EQ((Log{"c", "a", "b"}), released);
    EXPECT_EQ(0, Box->Count());
}

// The edits a program's undo needs: an item inserted at its place, replaced (its gene released
// at once), removed with its gene; the dragged gene is forgotten when its item goes. A sorted box
// puts an inserted item at its sorted place.
TEST_F(GeneBoxTest, ItemsAreInsertedReplacedAndDeletedWithTheirGenes) {
    Log released;
    for (const char* name : {"a", "c"}) Box->AddGeneItem(name, std::make_unique<TTrackedGene>(name, released));
    EXPECT_EQ(1, Box->InsertGeneItem(1, "b", std::make_unique<TTrackedGene>("b", released)));
    EXPECT_EQ((Log{"a", "b", "c"}), Texts(*Box));

    Box->SetGeneItem(1, "b2", std::make_unique<TTrackedGene>("b2", released));
    EXPECT_EQ((Log{"b"}), released);
    EXPECT_EQ((Log{"a", "b2", "c"}), Texts(*Box));
    // A null gene is allowed: the old gene is released, and the item stays with its text.
    Box->SetGeneItem(0, "a", nullptr);
    EXPECT_EQ((Log{"b", "a"}), released);
    EXPECT_EQ(nullptr, Box->GeneAt(0));

    Manager.MouseDown(TMouseButton::mbLeft, {}, OnItem(2));
    Manager.MouseUp(TMouseButton::mbLeft, {}, OnItem(2));
    ASSERT_EQ(Box->GeneAt(2), Box->DraggedGene());
    Box->DeleteGeneItem(2);
    EXPECT_EQ((Log{"b", "a", "c"}), released);
    EXPECT_EQ(nullptr, Box->DraggedGene());
    // Two items are left, so 5 and 7 are out of range. Both calls must fail without changing the
    // list, as the check below shows.
    EXPECT_THROW(Box->DeleteGeneItem(5), EListError);
    EXPECT_THROW(Box->InsertGeneItem(7, "x", GeneOf({1})), EListError);
    EXPECT_EQ((Log{"a", "b2"}), Texts(*Box));

    Box->SetSorted(true);
    // Index 0 is asked for, but "aa" belongs between "a" and "b2", and the returned 1 tells the
    // caller where it went.
    EXPECT_EQ(1, Box->InsertGeneItem(0, "aa", GeneOf({4})));
    EXPECT_EQ((Log{"a", "aa", "b2"}), Texts(*Box));
    // Also needed before the test ends, because the box outlives released and its genes write
    // there. Only b2 is added to the log: a has no gene by now and aa's gene is not a tracked one.
    Box->Clear();
    EXPECT_EQ((Log{"b", "a", "c", "b2"}), released);
}

TEST(GeneBoxLifetime, DestroyingABoxReleasesAllItsGenes) {
    for (const bool withParent : {true, false}) {
        SCOPED_TRACE(withParent ? "with a parent" : "without a parent");
        Log released;
        auto parent = CreateUnowned<TWinControl>();
        std::unique_ptr<TGeneBox> unowned;
        TGeneBox* box = nullptr;
        if (withParent) {
            box = Create<TGeneBox>(parent.get());
            box->SetParent(parent.get());
        } else {
            unowned = CreateUnowned<TGeneBox>();
            box = unowned.get();
        }
        for (const char* name : {"a", "b", "c"}) box->AddGeneItem(name, std::make_unique<TTrackedGene>(name, released));

        // With a parent, this destroys the box through its owner and the second reset has nothing
        // to do; without one, the box goes at the second. Both ways release from the last item to
        // the first, as Clear does.
        parent.reset();
        unowned.reset();
        EXPECT_EQ((Log{"c", "b", "a"}), released);
    }
}

TEST_F(GeneBoxTest, SaveAndLoadRoundTripThroughTheBox) {
    TempFolder folder;
    const std::string file = folder.File("genes.txt");
    Box->AddGeneItem("zeta", GeneOf({0, 64, 128, 255}));
    // A gene of size 0 is a valid item, saved as its size with no bytes behind it.
    Box->AddGeneItem("alpha", GeneOf({}));
    Box->AddGeneItem("mid", GeneOf({7}));
    Box->Save(file);
    // The first line is the number of genes; each following line has the name, the size and then
    // the bytes, so "mid = 1, 7;" is one byte of value 7.
    EXPECT_EQ("3\r\nzeta = 4, 0, 64, 128, 255;\r\nalpha = 0;\r\nmid = 1, 7;\r\n", TempFolder::ReadBytes(file));

    struct Case {
        const char* Name;
        bool Sorted;
        Log Items;
    };
    const Case cases[] = {
        {"in file order", false, {"zeta 4: 0 64 128 255", "alpha 0:", "mid 1: 7"}},
        {"sorted", true, {"alpha 0:", "mid 1: 7", "zeta 4: 0 64 128 255"}},
    };
    for (const Case& c : cases) {
        auto loaded = CreateUnowned<TGeneBox>();
        loaded->SetSorted(c.Sorted);
        loaded->Load(file);
        EXPECT_EQ(c.Items, Describe(*loaded)) << c.Name;
    }

    auto twice = CreateUnowned<TGeneBox>();
    twice->AddGeneItem("first", GeneOf({1}));
    // Adds a second block to the file with the one item of twice. Load then takes the three of the
    // first block, which makes 1 + 3 = 4 items; reading both blocks would give 5.
    twice->Append(file);
    twice->Load(file);
    EXPECT_EQ((Log{"first 1: 1", "zeta 4: 0 64 128 255", "alpha 0:", "mid 1: 7"}), Describe(*twice))
        << "Load adds to the items and reads the file's first block only";
}

TEST_F(GeneBoxTest, AFailedLoadKeepsTheGenesReadBeforeIt) {
    TempFolder folder;
    const std::string file = folder.File("short.txt");
    // Promises three genes and holds one, so the failure comes after a gene was already added.
    TempFolder::WriteBytes(file, "3\r\none = 2, 1, 2;\r\n");
    Box->AddGeneItem("kept", GeneOf({9}));
    try {
        Box->Load(file);
        FAIL() << "a missing gene line raises";
    } catch (const EInvalidFile& e) {
        EXPECT_STREQ("Not a Quobbat ?", e.what());
    }
    EXPECT_EQ((Log{"kept 1: 9", "one 2: 1 2"}), Describe(*Box));
    // A missing file raises another exception class and leaves the count at 2.
    EXPECT_THROW(Box->Load(folder.File("missing.txt")), EInOutError);
    EXPECT_EQ(2, Box->Count());
}

// A form class with a published gene box field and handlers for its events.
class TBoxForm : public TForm {
public:
    explicit TBoxForm(TComponent* anOwner) : TForm(anOwner) {}

    TGeneBox* Box1 = nullptr;
    Log Calls;

    void GeneName(TObject*, TGene* aGene, std::string& aName) { aName = "gene" + std::to_string(aGene->Size()); }
    void BoxClicked(TObject*) { Calls.push_back("click"); }
    void BoxKey(TObject*, uint16_t& Key, TShiftState) { Calls.push_back("key " + std::to_string(Key)); }
    void BoxKeyPress(TObject*, char& Key) { Calls.push_back(std::string("press ") + Key); }
};

// Each test registers the gene box itself, as a program does, and takes it away again.
class GeneBoxForm : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        InitializeWormsUnit();
        // This table is not taken away after the suite, so a second run in the same process finds
        // it and must not register it again.
        if (FindPropertyTable("TBoxForm") == nullptr) {
            RegisterPropertyTable(TPublished<TBoxForm>("TBoxForm", "TForm")
                                      .Field("Box1", &TBoxForm::Box1)
                                      .Handler("GeneName", &TBoxForm::GeneName)
                                      .Handler("BoxClicked", &TBoxForm::BoxClicked)
                                      .Handler("BoxKey", &TBoxForm::BoxKey)
                                      .Handler("BoxKeyPress", &TBoxForm::BoxKeyPress));
        }
    }
    void SetUp() override { RegisterGeneBox(); }
    void TearDown() override { UnregisterGeneBox(); }
};

TEST_F(GeneBoxForm, TheUnitLeavesTheBoxToTheProgram) {
    UnregisterGeneBox();
    EXPECT_EQ(nullptr, FindClass("TGeneBox"));
    // TWorm comes with InitializeWormsUnit() and does not depend on the box's registration.
    EXPECT_NE(nullptr, FindClass("TWorm"));
    auto form = CreateUnowned<TBoxForm>();
    EXPECT_THROW(ReadComponentResource(*form, "object Form1: TBoxForm\n  object Box1: TGeneBox\n  end\nend\n", "Box.form"),
                 Exception);

    RegisterGeneBox();
    RegisterGeneBox();  // a second call does nothing
    EXPECT_NE(nullptr, FindClass("TGeneBox"));
}

TEST_F(GeneBoxForm, ABoxAtItsDefaultsStoresOnlyItsBounds) {
    auto form = CreateUnowned<TBoxForm>();
    form->SetName("Form1");
    auto* box = Create<TGeneBox>(form.get());
    box->SetName("Box1");
    box->SetParent(form.get());
    // Has to leave no trace in the text, and the box read back from it must be empty.
    box->AddGeneItem("not stored", GeneOf({1, 2}));
    const std::string expected = R"(object Form1: TBoxForm
  Left = 0
  Top = 0
  ClientHeight = 480
  ClientWidth = 640
  object Box1: TGeneBox
    Left = 0
    Top = 0
    Width = 121
    Height = 97
  end
end
)";
    EXPECT_EQ(expected, WriteComponent(*form));

    auto read = CreateUnowned<TBoxForm>();
    ReadComponentResource(*read, expected, "Defaults.form");
    ASSERT_NE(nullptr, read->Box1);
    EXPECT_EQ(0, read->Box1->Count());
    EXPECT_EQ(expected, WriteComponent(*read));
}

TEST_F(GeneBoxForm, EveryPropertyRoundTrips) {
    // Properties stand in the order in which the writer stores them, so a moved line breaks the
    // comparison even with the same values. The height 480 is that of the form's client area,
    // which alLeft gives the box; the stored MaxHeight of 400 does not lower it.
    const std::string text = R"(object Form1: TBoxForm
  Left = 0
  Top = 0
  ClientHeight = 480
  ClientWidth = 640
  object Box1: TGeneBox
    Tag = 3
    Left = 0
    Top = 0
    Width = 200
    Height = 480
    Cursor = crHandPoint
    Hint = 'genes'
    TabStop = False
    Align = alLeft
    Anchors = [akLeft, akBottom]
    BiDiMode = bdRightToLeft
    BorderStyle = bsNone
    Color = clYellow
    Columns = 2
    Constraints.MaxHeight = 400
    Constraints.MaxWidth = 300
    Constraints.MinHeight = 20
    Constraints.MinWidth = 30
    Ctl3D = False
    DragCursor = crNoDrop
    DragKind = dkDock
    Enabled = False
    ExtendedSelect = False
    Font.Color = clRed
    Font.Height = -16
    Font.Name = 'Courier New'
    Font.Style = [fsBold]
    ImeMode = imOpen
    ImeName = 'ime'
    IntegralHeight = True
    ItemHeight = 20
    ParentBiDiMode = False
    ParentCtl3D = False
    ParentFont = False
    ParentShowHint = False
    ShowHint = True
    Sorted = True
    Style = lbOwnerDrawFixed
    TabOrder = 2
    TabWidth = 8
    Visible = False
    OnGetGeneName = GeneName
    OnClick = BoxClicked
    OnDblClick = BoxClicked
    OnKeyDown = BoxKey
    OnKeyPress = BoxKeyPress
    OnKeyUp = BoxKey
  end
end
)";
    auto form = CreateUnowned<TBoxForm>();
    ReadComponentResource(*form, text, "Box.form");
    TGeneBox* box = form->Box1;
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(text, WriteComponent(*form));

    EXPECT_EQ(crHandPoint, box->Cursor());
    EXPECT_EQ(crNoDrop, box->DragCursor());
    EXPECT_EQ(TAlign::alLeft, box->Align());
    EXPECT_EQ(TBorderStyle::bsNone, box->BorderStyle());
    EXPECT_EQ(clYellow, box->Color());
    EXPECT_FALSE(box->Enabled());
    EXPECT_EQ(clRed, box->Font().Color);
    EXPECT_EQ("Courier New", box->Font().Name);
    EXPECT_EQ(20, box->ItemHeight());
    EXPECT_TRUE(box->Sorted());
    EXPECT_FALSE(box->Visible());

    std::string name;
    TGene gene;
    gene.SetSize(4);
    // Calls the event directly, which shows that the name GeneName was bound to this form's
    // method: a gene of four bytes gives "gene4".
    box->OnGetGeneName(box, &gene, name);
    EXPECT_EQ("gene4", name);
    uint16_t key = 40;
    char typed = 'g';
    box->Click();
    box->KeyDown(key, {});
    box->KeyPress(typed);
    box->KeyUp(key, {});
    box->DblClick();
    // BoxKey serves both OnKeyDown and OnKeyUp, and BoxClicked both click events, hence the two
    // pairs of equal entries.
    EXPECT_EQ((Log{"click", "key 40", "press g", "key 40", "click"}), form->Calls);
}

// The box starts with its own OnDragDrop, for one; a description able to bind that event would
// replace the handler, and dropped worms would no longer be stored.
TEST_F(GeneBoxForm, TheItemsAndTheEventsTheBoxUsesAreNotPublished) {
    for (const char* line : {"Items = 'a'", "DragMode = dmAutomatic", "OnMouseDown = BoxClicked", "OnDragDrop = BoxClicked",
                             "OnDragOver = BoxClicked", "OnEndDrag = BoxClicked"}) {
        // A new form for each line, so that no line meets what an earlier failed read left.
        auto form = CreateUnowned<TBoxForm>();
        const std::string text = std::string("object Form1: TBoxForm\n  object Box1: TGeneBox\n    ") + line + "\n  end\nend\n";
        EXPECT_THROW(ReadComponentResource(*form, text, "Box.form"), Exception) << line;
    }
}

}  // namespace
