/*
 * Checks the registration life of the worms unit from start to shutdown: class lookup, factory,
 * property table, then removal. The steps share process-wide state and build on each other, so
 * their order matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Ui/forms/ClassRegistry.h"
#include "Ui/forms/PropertyTable.h"
#include "Ui/WinControl.h"
#include "Worms/Worm.h"
#include "Worms/WormsUnit.h"

namespace {

// Keeps the order of Properties(), which the test compares too.
std::vector<std::string> PropertyNames(const TPropertyTable& aTable) {
    std::vector<std::string> names;
    for (const TPropertyInfo* property : aTable.Properties()) names.push_back(property->Name());
    return names;
}

// The whole life of the unit in one process: registered once, unregistered once, and never
// again after that.
TEST(WormsUnit, RegistersTheWormOnceAndUnregistersItOnce) {
    // Holds only if nothing earlier in this process has left the unit started.
    EXPECT_EQ(nullptr, FindClass("TWorm"));
    InitializeWormsUnit();
    InitializeWormsUnit();

    const TRegisteredClass* registered = FindClass("TWorm");
    ASSERT_NE(nullptr, registered);
    EXPECT_EQ("TWorm", registered->Name);
    auto owner = CreateUnowned<TWinControl>();
    // The factory returns a reference and the new component has an owner, so the test doesn't
    // delete it.
    TComponent& made = registered->Factory(*owner);
    EXPECT_NE(nullptr, dynamic_cast<TWorm*>(&made));
    EXPECT_EQ(owner.get(), made.Owner());

    const TPropertyTable* table = FindPropertyTable("TWorm");
    ASSERT_NE(nullptr, table);
    // Compares addresses: lookup by name and by instance must reach the same table object.
    EXPECT_EQ(table, PropertyTableOf(made));
    // The control's properties first (Align moves to the worm's own place), then the worm's.
    std::vector<std::string> expected = PropertyNames(*FindPropertyTable("TGraphicControl"));
    std::erase(expected, "Align");
    for (const char* name : {"Align", "Size", "Audible", "Frozen", "Clearance", "BackColor", "BorderColorNormal",
                             "BorderColorAudible", "BorderColorFrozen", "BorderColorBoth", "PenColor", "Transparent",
                             "CrossOverProbability", "MutationProbability", "MutationRange", "MorphPercentage", "DrawLines",
                             "OnAudible", "OnFrozen"})
        expected.push_back(name);
    // Vector equality covers order and count, so adding, dropping or moving a property fails here.
    EXPECT_EQ(expected, PropertyNames(*table));
    EXPECT_EQ(nullptr, table->FindProperty("OnWormChanged"));

    FinalizeWormsUnit();
    EXPECT_EQ(nullptr, FindClass("TWorm"));
    EXPECT_EQ(nullptr, FindPropertyTable("TWorm"));
    // A repeated shutdown must be harmless.
    FinalizeWormsUnit();

    InitializeWormsUnit();
    EXPECT_EQ(nullptr, FindClass("TWorm")) << "the unit starts once per process";
}

}  // namespace
