#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "Breeder/commands/BreedingHistory.h"

namespace {

// A one-worm grid whose single byte tells the states apart.
TGridSnapshot State(uint8_t aByte) { return TGridSnapshot(1, 1, {{aByte}}, 0, -1); }

uint8_t ByteOf(const TGridSnapshot& aState) { return aState.Genes().at(0).at(0); }

// A grid reduced to one byte, and undo and redo done on it the way a step does: the step's
// grid and the current one change places.
class Grid {
public:
    explicit Grid(uint8_t aByte) : FCurrent(State(aByte)) {}

    // A step from the current state to aByte.
    TBreedingStep StepTo(uint8_t aByte) {
        TBreedingStep step{State(ByteOf(FCurrent)), {}, "to " + std::to_string(aByte)};
        FCurrent = State(aByte);
        return step;
    }
    TBreedingHistory::TAction Swap() {
        return [this](TBreedingStep& aStep) { std::swap(*aStep.Grid, FCurrent); };
    }
    uint8_t Byte() const { return ByteOf(FCurrent); }

private:
    TGridSnapshot FCurrent;
};

// A step that changes the gene list (its edit is never applied here).
TBreedingStep ListStep() { return {std::nullopt, {TGeneListEdit::Insertion(0, {"g", nullptr})}, "stored g"}; }

void Nothing(TBreedingStep&) {}

}  // namespace

// Three steps from state 0 lead to state 3; undo walks back, redo forward, and each hands the
// step to the caller and keeps it for the other side.
TEST(BreedingHistory, UndoAndRedoWalkThroughTheSteps) {
    TBreedingHistory history;
    Grid grid(0);
    for (uint8_t after = 1; after <= 3; ++after) history.Record(grid.StepTo(after));
    EXPECT_EQ(3u, history.UndoCount());

    ASSERT_TRUE(history.Undo(grid.Swap()));
    EXPECT_EQ(2, grid.Byte());
    ASSERT_TRUE(history.Undo(grid.Swap()));
    EXPECT_EQ(1, grid.Byte());
    EXPECT_EQ(1u, history.UndoCount());
    EXPECT_EQ(2u, history.RedoCount());

    ASSERT_TRUE(history.Redo(grid.Swap()));
    EXPECT_EQ(2, grid.Byte());
    ASSERT_TRUE(history.Redo(grid.Swap()));
    EXPECT_EQ(3, grid.Byte());
    EXPECT_FALSE(history.Redo(grid.Swap()));
    EXPECT_EQ(3u, history.UndoCount());

    for (uint8_t expected : {2, 1, 0}) {
        ASSERT_TRUE(history.Undo(grid.Swap()));
        EXPECT_EQ(expected, grid.Byte());
    }
    EXPECT_FALSE(history.Undo(grid.Swap()));
    EXPECT_EQ(0, grid.Byte());
    EXPECT_EQ(3u, history.RedoCount()) << "a refused undo keeps nothing for redo";
}

TEST(BreedingHistory, ANewStepAfterUndoDropsTheRedoSteps) {
    TBreedingHistory history;
    Grid grid(0);
    history.Record(grid.StepTo(1));
    history.Record(grid.StepTo(2));
    ASSERT_TRUE(history.Undo(grid.Swap()));
    ASSERT_EQ(1u, history.RedoCount());

    history.Record(grid.StepTo(7));
    EXPECT_EQ(0u, history.RedoCount());
    EXPECT_FALSE(history.Redo(grid.Swap()));
    ASSERT_TRUE(history.Undo(grid.Swap()));
    EXPECT_EQ(1, grid.Byte());
    ASSERT_TRUE(history.Undo(grid.Swap()));
    EXPECT_EQ(0, grid.Byte());
}

// Beyond the depth the oldest step goes, whether the step is recorded or comes back by redo.
TEST(BreedingHistory, KeepsAtMostItsDepthDroppingTheOldest) {
    TBreedingHistory history(3);
    Grid grid(0);
    for (uint8_t after = 1; after <= 5; ++after) history.Record(grid.StepTo(after));
    EXPECT_EQ(3u, history.UndoCount());
    history.Undo(grid.Swap());
    history.Undo(grid.Swap());
    EXPECT_EQ(3, grid.Byte());
    history.Redo(grid.Swap());
    history.Redo(grid.Swap());
    EXPECT_EQ(3u, history.UndoCount());
    for (uint8_t expected : {4, 3, 2}) {
        ASSERT_TRUE(history.Undo(grid.Swap()));
        EXPECT_EQ(expected, grid.Byte());
    }
    EXPECT_FALSE(history.Undo(grid.Swap()));

    TBreedingHistory none(0);
    none.Record(grid.StepTo(9));
    EXPECT_EQ(0u, none.UndoCount());
    EXPECT_FALSE(none.Undo(grid.Swap()));
}

TEST(BreedingHistory, DefaultDepthIsAHundredSteps) {
    TBreedingHistory history;
    Grid grid(0);
    for (int i = 0; i < 150; ++i) history.Record(grid.StepTo(static_cast<uint8_t>(i)));
    EXPECT_EQ(TBreedingHistory::DefaultDepth, history.UndoCount());
    EXPECT_EQ(100u, history.UndoCount());
    history.Clear();
    EXPECT_EQ(0u, history.UndoCount());
}

// An undo that fails leaves the step where it was, to be tried again.
TEST(BreedingHistory, AFailedUndoOrRedoKeepsTheStep) {
    TBreedingHistory history;
    Grid grid(0);
    history.Record(grid.StepTo(1));
    const auto fail = [](TBreedingStep&) { throw std::runtime_error("failed"); };
    EXPECT_THROW(history.Undo(fail), std::runtime_error);
    EXPECT_EQ(1u, history.UndoCount());
    ASSERT_TRUE(history.Undo(grid.Swap()));
    EXPECT_THROW(history.Redo(fail), std::runtime_error);
    EXPECT_EQ(1u, history.RedoCount());
}

// The list's state is told by the steps that changed the list: undoing back to a state, or
// redoing forward to it, gives its value again; a different list never does, grid steps change
// nothing, and neither does a list step dropped below the depth.
TEST(BreedingHistory, TheListsStateFollowsItsStepsOnly) {
    TBreedingHistory history(4);
    Grid grid(0);
    const uint64_t loaded = history.ListState();
    history.Record(grid.StepTo(1));
    EXPECT_EQ(loaded, history.ListState()) << "a grid step";
    history.Record(ListStep());
    const uint64_t stored = history.ListState();
    EXPECT_NE(loaded, stored);
    history.Record(grid.StepTo(2));
    EXPECT_EQ(stored, history.ListState());

    history.Undo(grid.Swap());
    history.Undo(Nothing);
    EXPECT_EQ(loaded, history.ListState());
    history.Redo(Nothing);
    EXPECT_EQ(stored, history.ListState());
    history.Undo(Nothing);
    history.Record(ListStep());
    EXPECT_NE(loaded, history.ListState());
    EXPECT_NE(stored, history.ListState()) << "another list than the undone one";

    const uint64_t other = history.ListState();
    for (int i = 0; i < 4; ++i) history.Record(grid.StepTo(static_cast<uint8_t>(i)));
    EXPECT_EQ(other, history.ListState()) << "the list step dropped below the depth";

    history.Clear();
    EXPECT_NE(other, history.ListState());
    EXPECT_NE(loaded, history.ListState());
}

// Another gene list in place of the old: the steps forget their list edits, a list-only step
// goes, undo and redo go on over the grid's steps, and the list's state is a new one.
TEST(BreedingHistory, ForgetListKeepsTheGridsStepsOnly) {
    TBreedingHistory history;
    Grid grid(0);
    history.Record(grid.StepTo(1));
    history.Record(ListStep());
    TBreedingStep both = grid.StepTo(2);
    both.ListEdits.push_back(TGeneListEdit::Insertion(0, {"h", nullptr}));
    history.Record(std::move(both));
    history.Record(grid.StepTo(3));
    history.Record(ListStep());
    ASSERT_TRUE(history.Undo(Nothing));
    ASSERT_TRUE(history.Undo(grid.Swap()));
    const uint64_t before = history.ListState();

    history.ForgetList();
    EXPECT_EQ(2u, history.UndoCount()) << "the list-only step went, the mixed one stays";
    EXPECT_EQ(1u, history.RedoCount());
    EXPECT_NE(before, history.ListState());
    const uint64_t replaced = history.ListState();
    size_t listEdits = 0;
    ASSERT_TRUE(history.Redo([&](TBreedingStep& aStep) {
        listEdits += aStep.ListEdits.size();
        grid.Swap()(aStep);
    }));
    while (history.Undo([&](TBreedingStep& aStep) {
        listEdits += aStep.ListEdits.size();
        grid.Swap()(aStep);
    })) {
    }
    EXPECT_EQ(0u, listEdits);
    EXPECT_EQ(0, grid.Byte());
    EXPECT_EQ(replaced, history.ListState());
}
