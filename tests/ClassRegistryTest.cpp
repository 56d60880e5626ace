/*
 * Tests the registry that maps class names to component factories: lookup, refused registrations,
 * what a factory makes, and the toolkit's own set. The registry is reached through free functions
 * and outlives a single test, so each test removes what it registered; a leftover TProbe would
 * make the next registration of that name throw.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FormTestClasses.h"
#include "Ui/forms/ClassRegistry.h"
#include "Ui/ListBox.h"
#include "Ui/Panel.h"
#include "Ui/forms/ToolkitClasses.h"

namespace {

// Remembers the class of every component it hears inserted, as the owner sees it then.
class TListeningOwner : public TComponent {
public:
    using TComponent::TComponent;
    std::string Heard;

    void Notification(TComponent* aComponent, TOperation anOperation) override {
        // The base class goes first, so the owner's own bookkeeping is done before the class is
        // noted. The cast finds a TProbe only once its constructor has begun; a notice sent from a
        // base constructor would be logged as "other ".
        TComponent::Notification(aComponent, anOperation);
        if (anOperation == TOperation::opInsert) Heard += dynamic_cast<TProbe*>(aComponent) ? "probe " : "other ";
    }
};

TEST(ClassRegistry, RegisterFindAndUnregisterByNameIgnoringCase) {
    EXPECT_EQ(nullptr, FindClass("TProbe"));
    RegisterClass("TProbe", FactoryOf<TProbe>());
    for (const char* name : {"TProbe", "tprobe", "TPROBE"}) {
        const TRegisteredClass* found = FindClass(name);
        ASSERT_NE(nullptr, found) << name;
        // The entry keeps the spelling it was registered with, whatever case was asked for.
        EXPECT_EQ("TProbe", found->Name);
    }
    EXPECT_EQ(nullptr, FindClass("TProbe2"));
    EXPECT_EQ(nullptr, FindClass(""));

    UnregisterClass("TPROBE");
    EXPECT_EQ(nullptr, FindClass("TProbe"));
    UnregisterClass("TProbe");  // absent: nothing happens
    RegisterClass("TProbe", FactoryOf<TProbe>());  // free again after unregistering
    UnregisterClass("TProbe");
}

TEST(ClassRegistry, RefusesATakenNameAnEmptyNameAndAnEmptyFactory) {
    RegisterClass("TProbe", FactoryOf<TProbe>());
    struct TCase {
        const char* Name;
        TComponentFactory Factory;
        const char* Message;
    };
    // Each case breaks one rule only. The first clashes with the TProbe registered above, because
    // names are compared without case, and the message quotes the registered spelling.
    const TCase cases[] = {
        {"tprobe", FactoryOf<TProbe>(), "a class named TProbe is already registered"},
        {"", FactoryOf<TProbe>(), "a class needs a name to be registered"},
        {"TOther", nullptr, "class TOther is registered without a factory"},
    };
    for (const TCase& c : cases) {
        try {
            RegisterClass(c.Name, c.Factory);
            // Reached only when RegisterClass did not throw.
            ADD_FAILURE() << "registered " << c.Name;
        } catch (const EClassRegistryError& error) {
            EXPECT_STREQ(c.Message, error.what());
        }
    }
    // A refused registration leaves no entry behind.
    EXPECT_EQ(nullptr, FindClass("TOther"));
    UnregisterClass("TProbe");
}

TEST(ClassRegistry, AFactoryMakesAComponentOwnedByItsOwnerThatIsCompleteWhenTheOwnerHearsOfIt) {
    RegisterClass("TProbe", FactoryOf<TProbe>());
    const auto owner = CreateUnowned<TListeningOwner>();
    // The factory hands back a reference because the new component belongs to the owner passed in,
    // not to the caller.
    TComponent& made = FindClass("TProbe")->Factory(*owner);
    EXPECT_NE(nullptr, dynamic_cast<TProbe*>(&made));
    EXPECT_EQ(owner.get(), made.Owner());
    ASSERT_EQ(1, owner->ComponentCount());
    EXPECT_EQ(&made, owner->Components(0));
    EXPECT_EQ("probe ", owner->Heard);
    UnregisterClass("TProbe");
}

TEST(ClassRegistry, ToolkitRegistrationIsExplicitAndHoldsTheClassesDescriptionsCreate) {
    // Nothing registers itself at program start; the names appear only after the call below.
    for (const char* name : {"TTimer", "TPanel", "TListBox"}) EXPECT_EQ(nullptr, FindClass(name)) << name;
    RegisterToolkitClasses();
    RegisterToolkitClasses();  // again: nothing happens
    const auto owner = CreateUnowned<TComponent>();
    EXPECT_NE(nullptr, dynamic_cast<TTimer*>(&FindClass("TTimer")->Factory(*owner)));
    EXPECT_NE(nullptr, dynamic_cast<TPanel*>(&FindClass("TPanel")->Factory(*owner)));
    EXPECT_NE(nullptr, dynamic_cast<TListBox*>(&FindClass("TListBox")->Factory(*owner)));
    // Base classes and the form stay out of the registry, so a description cannot ask for them by
    // name.
    for (const char* name : {"TForm", "TComponent", "TControl", "TCustomPanel", "TCustomListBox"}) {
        EXPECT_EQ(nullptr, FindClass(name)) << name << " is not made from descriptions";
    }
    UnregisterToolkitClasses();
    for (const char* name : {"TTimer", "TPanel", "TListBox"}) EXPECT_EQ(nullptr, FindClass(name)) << name;
}

}  // namespace
