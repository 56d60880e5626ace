/*
 * Checks how genes leave and enter the breeder as text: by copy and paste, by text dropped on a
 * control, and by a worm dragged out of the window. Expected text comes from LineOf, and the host
 * is read back for clipboard, messages and drags while the panel and list show where a gene went.
 * One pasted gene replaces the parent's, several go to the list, and a drop on the list stores
 * even one. Undo and redo are checked for pastes, and refused text must leave grid and list as
 * they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BreederFixture.h"
#include "Worms/core/GeneText.h"

namespace {

using BreederClipboard = Breeder;

// The gene from GeneOf is a temporary that lives until the return expression ends, long enough for
// the line to be built from it.
std::string LineOf(const std::string& aName, const Bytes& aBytes) { return GeneLineText(aName, *GeneOf(aBytes)); }

TEST_F(BreederClipboard, CopyPutsTheParentsGeneLineAndPicture) {
    Panel->SetAudible(2);
    // Taken once and compared with both copies, so storing the gene must not alter its bytes
    // either.
    const Bytes parent = GeneBytes(Panel->Worm(2)->Gene());
    Press('C', Ctrl);
    // Not stored: a made-up name that no stored gene has.
    EXPECT_EQ(LineOf("gene1", parent), Host().Clipboard().Text);
    EXPECT_EQ((TSize{600, 600}), Host().Clipboard().PictureSize);
    EXPECT_FALSE(Host().Clipboard().Picture.empty());

    // Stored: under its name in the list.
    Store("Snake");
    // Copied again because the clipboard still holds the line with the made-up name.
    Press('C', Ctrl);
    EXPECT_EQ(LineOf("Snake", parent), Host().Clipboard().Text);
    EXPECT_TRUE(Contains(Status(), "Copied parent")) << Status();
}

TEST_F(BreederClipboard, CopyWithoutAParentLeavesTheClipboard) {
    Host().SetClipboardText("kept");
    Panel->SetAudible(-1);
    Press('C', Ctrl);
    EXPECT_EQ("kept", Host().Clipboard().Text);
    EXPECT_TRUE(Contains(Status(), "mark the worm to copy")) << Status();
}

TEST_F(BreederClipboard, PastedGeneGoesToTheParentAsAnUndoableStep) {
    Panel->SetAudible(1);
    const std::vector<Bytes> before = Genes(*Panel);
    Host().SetClipboardText(LineOf("Other", {10, 20, 30}));
    Press('V', Ctrl);
    EXPECT_EQ((Bytes{10, 20, 30}), GeneBytes(Panel->Worm(1)->Gene()));
    // One character per worm, x for changed: with 12 worms, "-x" is followed by ten dashes, so
    // only worm 1 took the gene.
    EXPECT_EQ("-x" + std::string(before.size() - 2, '-'), Changed(before, Genes(*Panel)));
    EXPECT_EQ(0, Box->Count());
    Press('Z', Ctrl);
    EXPECT_EQ(before, Genes(*Panel));

    // A locked parent keeps its gene.
    Form->Locks().Toggle(1);
    // The clipboard still holds the line for 10, 20, 30, and the undo has put the old gene back,
    // so a paste that ignored the lock would show.
    Press('V', Ctrl);
    EXPECT_EQ(before, Genes(*Panel));
}

TEST_F(BreederClipboard, PastedLinesAreStoredInOneStepLosingNothing) {
    Panel->SetAudible(0);
    Store("a");
    // Read back from the list so that the first pasted "a" matches the stored gene byte for byte
    // and counts as a duplicate, not a clash.
    const Bytes stored = GenesInList()[0];
    const std::vector<Bytes> grid = Genes(*Panel);
    // "a" with its own gene is there already; "a" with another gene and "b" twice clash.
    Host().SetClipboardText("3\r\n" + LineOf("a", stored) + LineOf("a", {1}) + LineOf("b", {2}) + LineOf("b", {3}));
    // Four gene lines follow the leading 3 and all are accounted for: the first is left out, {1}
    // becomes a_2, {2} stays b and {3} becomes b_2.
    Press('V', Ctrl);
    EXPECT_EQ("a a_2 b b_2", Names());
    EXPECT_EQ((std::vector<Bytes>{stored, {1}, {2}, {3}}), GenesInList());
    EXPECT_EQ(grid, Genes(*Panel));
    EXPECT_TRUE(Contains(Status(), "Stored 3 genes from the clipboard")) << Status();
    EXPECT_TRUE(Contains(Status(), "'a_2' (for 'a', 'b_2' (for 'b')")) << Status();
    EXPECT_TRUE(Contains(Status(), "stored already, so left out: 'a'")) << Status();
    // Index 1 is a_2, the first of the newly stored genes.
    EXPECT_EQ(1, Box->ItemIndex());
    Press('Z', Ctrl);
    EXPECT_EQ("a", Names());
    Press('Y', Ctrl);
    EXPECT_EQ("a a_2 b b_2", Names());
}

TEST_F(BreederClipboard, OtherTextIsRefusedSayingWhatIsExpected) {
    Panel->SetAudible(0);
    const std::vector<Bytes> before = Genes(*Panel);
    // HasText keeps a clipboard without text apart from one holding an empty string.
    struct TCase {
        bool HasText;
        std::string Text;
        const char* Says;
    };
    const std::vector<TCase> cases = {
        {false, "", "the clipboard holds no text"},
        {true, "Dear diary", "is no gene text (line 1 is no gene line)"},
        {true, "x = 1, 300;", "(line 1 holds a byte outside 0 to 255)"},
        {true, std::string(MaxGeneTextBytes + 1, '1'), "longer than"},
    };
    for (const TCase& c : cases) {
        if (c.HasText)
            Host().SetClipboardText(c.Text);
        else
            Host().ClearClipboard();
        // Counted before each paste, so the last message read below belongs to this case and not
        // to the one before.
        const size_t messages = Host().Messages().size();
        Press('V', Ctrl);
        ASSERT_EQ(messages + 1, Host().Messages().size()) << c.Says;
        const std::string& message = Host().Messages().back();
        EXPECT_TRUE(Contains(message, c.Says)) << message;
        EXPECT_TRUE(Contains(message, GeneTextExpected)) << message;
    }
    EXPECT_EQ(before, Genes(*Panel));
    EXPECT_EQ(0, Box->Count());
}

}  // namespace

namespace {

TEST_F(BreederClipboard, TextDroppedOnAWormOrTheListIsTakenAsAPaste) {
    Panel->SetAudible(0);
    // On a worm: it becomes the parent and takes the gene.
    ASSERT_TRUE(Host().DropText(Panel->Worm(3), LineOf("Other", {4, 5})));
    EXPECT_EQ(3, Panel->Audible());
    EXPECT_EQ((Bytes{4, 5}), GeneBytes(Panel->Worm(3)->Gene()));
    // On the list: even one gene is stored there.
    const std::vector<Bytes> grid = Genes(*Panel);
    ASSERT_TRUE(Host().DropText(Box, LineOf("Kept", {6})));
    EXPECT_EQ("Kept", Names());
    EXPECT_EQ(grid, Genes(*Panel));
    EXPECT_TRUE(Contains(Status(), "Stored 1 gene from the dropped text")) << Status();
    // Other text is refused, on either.
    const size_t messages = Host().Messages().size();
    // DropText returns true for refused text too: the control takes the drop and the refusal
    // arrives as a message.
    ASSERT_TRUE(Host().DropText(Box, "a shopping list"));
    ASSERT_TRUE(Host().DropText(Panel->Worm(1), std::string(MaxGeneTextBytes + 1, '7')));
    ASSERT_EQ(messages + 2, Host().Messages().size());
    EXPECT_TRUE(Contains(Host().Messages()[messages], "is no gene text")) << Host().Messages()[messages];
    EXPECT_TRUE(Contains(Host().Messages()[messages + 1], "longer than")) << Host().Messages()[messages + 1];
    EXPECT_EQ("Kept", Names());
    EXPECT_EQ(grid, Genes(*Panel));
    // Elsewhere nothing takes text.
    EXPECT_FALSE(Host().DropText(Form->ListLabel, LineOf("x", {1})));
}

}  // namespace

namespace {

TEST_F(BreederClipboard, AWormDraggedOutOfTheWindowGoesAsItsGeneLineAndPicture) {
    const std::vector<Bytes> before = Genes(*Panel);
    const TPoint outside = Form->ClientToScreen({Form->Width() + 50, Form->Height() / 2});
    // A control under this point could take the drop, and the drag would then not count as leaving
    // the window.
    ASSERT_EQ(nullptr, Form->ControlAtScreenPos(outside));
    Drag(MiddleOf(*Panel->Worm(4)), outside);
    ASSERT_EQ(1u, Host().DraggedOut().size());
    EXPECT_EQ(LineOf("gene1", before[4]), Host().DraggedOut()[0].Text);
    EXPECT_EQ((TSize{600, 600}), Host().DraggedOut()[0].PictureSize);
    // Nothing changed here: the drag ended without a drop.
    EXPECT_EQ(before, Genes(*Panel));
    EXPECT_FALSE(Mouse.Dragging());
    // A drag that stays inside hands nothing out.
    Drag(MiddleOf(*Panel->Worm(4)), MiddleOf(*Panel->Worm(5)));
    // The earlier drag stays in the list, so a count still at 1 means that this one added nothing.
    EXPECT_EQ(1u, Host().DraggedOut().size());
}

}  // namespace
