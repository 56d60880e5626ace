#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "Breeder/BreedingHistory.h"

namespace {

// A one-worm grid whose single byte tells the states apart.
TGridSnapshot State(uint8_t aByte) { return TGridSnapshot(1, 1, {{aByte}}, 0, -1); }

uint8_t ByteOf(const std::optional<TGridSnapshot>& aState) {
    EXPECT_TRUE(aState.has_value());
    return aState ? aState->Genes().at(0).at(0) : 0;
}

}  // namespace

// Three steps from state 0 lead to state 3; undo walks back, redo forward, and each hands the
// state it replaces to the other side.
TEST(BreedingHistory, UndoAndRedoWalkThroughTheSteps) {
    TBreedingHistory history;
    for (uint8_t before = 0; before < 3; ++before) history.Record(State(before));
    EXPECT_EQ(3u, history.UndoCount());

    EXPECT_EQ(2, ByteOf(history.Undo(State(3))));
    EXPECT_EQ(1, ByteOf(history.Undo(State(2))));
    EXPECT_EQ(1u, history.UndoCount());
    EXPECT_EQ(2u, history.RedoCount());

    EXPECT_EQ(2, ByteOf(history.Redo(State(1))));
    EXPECT_EQ(3, ByteOf(history.Redo(State(2))));
    EXPECT_FALSE(history.Redo(State(3)).has_value());
    EXPECT_EQ(3u, history.UndoCount());

    EXPECT_EQ(2, ByteOf(history.Undo(State(3))));
    EXPECT_EQ(1, ByteOf(history.Undo(State(2))));
    EXPECT_EQ(0, ByteOf(history.Undo(State(1))));
    EXPECT_FALSE(history.Undo(State(0)).has_value());
    EXPECT_EQ(3u, history.RedoCount()) << "a refused undo keeps nothing for redo";
}

TEST(BreedingHistory, ANewStepAfterUndoDropsTheRedoSteps) {
    TBreedingHistory history;
    history.Record(State(0));
    history.Record(State(1));
    ASSERT_TRUE(history.Undo(State(2)).has_value());
    ASSERT_EQ(1u, history.RedoCount());

    history.Record(State(1));
    EXPECT_EQ(0u, history.RedoCount());
    EXPECT_FALSE(history.Redo(State(7)).has_value());
    EXPECT_EQ(1, ByteOf(history.Undo(State(7))));
    EXPECT_EQ(0, ByteOf(history.Undo(State(1))));
}

// Beyond the depth the oldest step goes, whether the step is recorded or comes back by redo.
TEST(BreedingHistory, KeepsAtMostItsDepthDroppingTheOldest) {
    TBreedingHistory history(3);
    for (uint8_t before = 0; before < 5; ++before) history.Record(State(before));
    EXPECT_EQ(3u, history.UndoCount());
    EXPECT_EQ(4, ByteOf(history.Undo(State(5))));
    EXPECT_EQ(3, ByteOf(history.Undo(State(4))));
    history.Redo(State(3));
    history.Redo(State(4));
    EXPECT_EQ(3u, history.UndoCount());
    EXPECT_EQ(4, ByteOf(history.Undo(State(5))));
    EXPECT_EQ(3, ByteOf(history.Undo(State(4))));
    EXPECT_EQ(2, ByteOf(history.Undo(State(3))));
    EXPECT_FALSE(history.Undo(State(2)).has_value());

    TBreedingHistory none(0);
    none.Record(State(0));
    EXPECT_EQ(0u, none.UndoCount());
    EXPECT_FALSE(none.Undo(State(1)).has_value());
}

TEST(BreedingHistory, DefaultDepthIsAHundredSteps) {
    TBreedingHistory history;
    for (int i = 0; i < 150; ++i) history.Record(State(static_cast<uint8_t>(i)));
    EXPECT_EQ(TBreedingHistory::DefaultDepth, history.UndoCount());
    EXPECT_EQ(100u, history.UndoCount());
    history.Clear();
    EXPECT_EQ(0u, history.UndoCount());
}
