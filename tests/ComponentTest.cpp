/*
 * Builds small owner trees and checks who hears what, in which order, while components are
 * created, renamed, switched to designing or destroyed. The probe class appends a line to a shared
 * log on construction, on a notice and on destruction, and the tests clear that log after the
 * set-up so that a comparison covers just the action under test. Two throwing classes fail at
 * different stages of creation, and another reads its owner's state while it is being destroyed.
 * Probes write to the log from their destructors, so the log is declared before the owner that
 * holds them. The last test covers event handlers instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Ui/Component.h"

namespace {

using Log = std::vector<std::string>;

// A component that logs its construction, its notices and its destruction.
class TProbe : public TComponent {
public:
    TProbe(TComponent* anOwner, Log& aLog, std::string aLabel) : TComponent(anOwner), FLog(aLog), FLabel(std::move(aLabel)) {
        // Uses the member, because aLabel has already been moved from in the initialiser list.
        FLog.push_back(FLabel + " constructed");
    }
    TProbe(const TProbe&) = delete;
    TProbe& operator=(const TProbe&) = delete;
    ~TProbe() override {
        // Sets csDestroying before the next statement reads it. A probe that is deleted directly
        // has no owner to mark it beforehand.
        Destroying();
        FLog.push_back(FLabel + " destroyed" +
                       (ComponentState().Contains(TComponentStateFlag::csDestroying) ? " (destroying)" : ""));
    }
    void Notification(TComponent* aComponent, TOperation anOperation) override {
        // While a base constructor runs, an object's dynamic type is still that base, so a notice
        // sent from there would give null here and log "an incomplete object".
        const auto* probe = dynamic_cast<TProbe*>(aComponent);
        if (anOperation == TOperation::opInsert)
            FLog.push_back(FLabel + " heard insert of " + (probe ? probe->FLabel : "an incomplete object"));
        else
            FLog.push_back(FLabel + " heard remove");
        // Logging comes before the base call, which passes the notice on. That is why an owner's
        // line precedes those of its owned components.
        TComponent::Notification(aComponent, anOperation);
    }
    void AfterConstruction() override { FLog.push_back(FLabel + " after construction"); }

private:
    Log& FLog;
    std::string FLabel;
};

// The base part is complete when this throws, so unwinding runs the TComponent destructor but not
// this class's own.
class TThrowsInConstructor : public TComponent {
public:
    explicit TThrowsInConstructor(TComponent* anOwner) : TComponent(anOwner) { throw Exception("constructor failed"); }
};

// Construction succeeds and the owner hears of the insert before this one fails, so a complete
// object has to be taken back. The override also replaces the probe's "after construction" line.
class TThrowsAfterConstruction : public TProbe {
public:
    TThrowsAfterConstruction(TComponent* anOwner, Log& aLog) : TProbe(anOwner, aLog, "bad") {}
    void AfterConstruction() override { throw Exception("after construction failed"); }
};

// Records whether the owner was already marked as being destroyed when this one went.
class TWatchesOwnerState : public TComponent {
public:
    TWatchesOwnerState(TComponent* anOwner, bool& aSeen) : TComponent(anOwner), FSeen(aSeen) {}
    TWatchesOwnerState(const TWatchesOwnerState&) = delete;
    TWatchesOwnerState& operator=(const TWatchesOwnerState&) = delete;
    // Does not call Destroying() itself, unlike the probe, so true means that the marks were set
    // from outside before this body ran. It needs an owner, since Owner() is dereferenced.
    ~TWatchesOwnerState() override {
        FSeen = ComponentState().Contains(TComponentStateFlag::csDestroying) &&
                Owner()->ComponentState().Contains(TComponentStateFlag::csDestroying);
    }

private:
    bool& FSeen;
};

}  // namespace

TEST(Component, OwnerHearsInsertOfTheCompleteObjectThenAfterConstructionRuns) {
    Log log;
    auto owner = CreateUnowned<TProbe>(log, "owner");
    log.clear();
    TProbe* child = Create<TProbe>(owner.get(), log, "child");

    // The child hears of its own insert because it is already in the owner's list when the owner
    // passes the notice on.
    EXPECT_EQ((Log{"child constructed", "owner heard insert of child", "child heard insert of child",
                   "child after construction"}),
              log);
    ASSERT_EQ(1, owner->ComponentCount());
    EXPECT_EQ(child, owner->Components(0));
    EXPECT_EQ(owner.get(), child->Owner());
}

TEST(Component, NoticesArePassedOnToOwnedComponents) {
    Log log;
    auto owner = CreateUnowned<TProbe>(log, "owner");
    Create<TProbe>(owner.get(), log, "first");
    TProbe* second = Create<TProbe>(owner.get(), log, "second");
    log.clear();

    delete second;

    // The removed component's own line comes first, from its destructor body; the notices follow,
    // and it gets none about itself.
    EXPECT_EQ((Log{"second destroyed (destroying)", "owner heard remove", "first heard remove"}), log);
    EXPECT_EQ(1, owner->ComponentCount());
}

TEST(Component, OwnerDestroysOwnedComponentsLastFirstAfterMarkingThemDestroying) {
    Log log;
    auto owner = CreateUnowned<TProbe>(log, "owner");
    TProbe* a = Create<TProbe>(owner.get(), log, "a");
    Create<TProbe>(a, log, "a1");
    Create<TProbe>(owner.get(), log, "b");
    Create<TProbe>(owner.get(), log, "c");
    log.clear();

    owner.reset();

    // The owner's own step runs first; then the owned go, the last first, each with its own.
    Log destroyed;
    // Removal notices are interleaved with these lines, so only the destructions are picked out to
    // compare their order.
    for (const std::string& line : log)
        if (line.find("destroyed") != std::string::npos) destroyed.push_back(line);
    EXPECT_EQ((Log{"owner destroyed (destroying)", "c destroyed (destroying)", "b destroyed (destroying)",
                   "a destroyed (destroying)", "a1 destroyed (destroying)"}),
              destroyed);
    // The components still there hear of each sibling's removal.
    EXPECT_EQ(1, std::count(log.begin(), log.end(), "b heard remove"));
}

TEST(Component, DestroyingIsSetOnOwnerAndOwnedBeforeTheirDestructorsRun) {
    bool seen = false;
    {
        auto owner = CreateUnowned<TComponent>();
        Create<TWatchesOwnerState>(owner.get(), seen);
    }
    EXPECT_TRUE(seen);
}

TEST(Component, AComponentDestroyedFirstLeavesItsOwnerSoNothingIsDeletedTwice) {
    Log log;
    auto owner = CreateUnowned<TComponent>();
    TProbe* a = Create<TProbe>(owner.get(), log, "a");
    Create<TProbe>(owner.get(), log, "b");
    delete a;
    log.clear();
    owner.reset();
    // The owner is a plain TComponent and logs nothing, so b's line stands alone.
    EXPECT_EQ((Log{"b destroyed (destroying)"}), log);
}

TEST(Component, FailedConstructionLeavesTheOwnerAsItWas) {
    Log log;
    auto owner = CreateUnowned<TProbe>(log, "owner");
    log.clear();

    EXPECT_THROW(Create<TThrowsInConstructor>(owner.get()), Exception);
    EXPECT_EQ(0, owner->ComponentCount());
    EXPECT_TRUE(log.empty()) << "no notice for an object that never became complete";

    // Unlike the case above, the insert has been announced by now, so undoing it produces a remove
    // notice as well as the probe's destruction line.
    EXPECT_THROW(Create<TThrowsAfterConstruction>(owner.get(), log), Exception);
    EXPECT_EQ(0, owner->ComponentCount());
    EXPECT_EQ((Log{"bad constructed", "owner heard insert of bad", "bad heard insert of bad", "bad destroyed (destroying)",
                   "owner heard remove"}),
              log);
}

TEST(Component, CreateWithoutOwnerIsRefused) { EXPECT_THROW(Create<TComponent>(nullptr), EComponentError); }

TEST(Component, FreeNotificationReportsTheEndOfAComponentOwnedElsewhere) {
    Log log;
    auto watcher = CreateUnowned<TProbe>(log, "watcher");
    auto watched = CreateUnowned<TComponent>();
    // Neither component owns the other, so without this request the watcher would have no reason
    // to hear of the end.
    watcher->FreeNotification(watched.get());
    log.clear();

    watched.reset();
    EXPECT_EQ((Log{"watcher heard remove"}), log);

    // The link is gone both ways: the watcher's own end touches nothing.
    watcher.reset();
}

TEST(Component, NamesAreIdentifiersUniqueAmongSiblingsIgnoringCase) {
    auto owner = CreateUnowned<TComponent>();
    TComponent* first = Create<TComponent>(owner.get());
    TComponent* second = Create<TComponent>(owner.get());
    first->SetName("Worm1");

    struct Case {
        const char* name;
        bool accepted;
    };
    // The sibling stays "Worm1" throughout, so "worm1" clashes by case alone. The other refusals
    // are a leading digit, a space and a letter outside ASCII; an empty name is allowed.
    const Case cases[] = {{"Worm2", true}, {"_x9", true}, {"", true},   {"worm1", false},
                          {"1Worm", false}, {"Wo rm", false}, {"Wörm", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.accepted) {
            EXPECT_NO_THROW(second->SetName(c.name));
            EXPECT_EQ(c.name, second->Name());
        } else {
            EXPECT_THROW(second->SetName(c.name), EComponentError);
        }
    }
    EXPECT_EQ(first, owner->FindComponent("WORM1"));
    EXPECT_EQ(nullptr, owner->FindComponent("Worm3"));
    first->SetName("Worm1");  // its own name again is no clash
}

TEST(Component, DesigningReachesOwnedComponentsAndThoseMadeLater) {
    auto owner = CreateUnowned<TComponent>();
    TComponent* before = Create<TComponent>(owner.get());
    owner->SetDesigning(true);
    TComponent* after = Create<TComponent>(owner.get());
    EXPECT_TRUE(before->ComponentState().Contains(TComponentStateFlag::csDesigning));
    // This one was created after the call, so it took the state from its owner on joining.
    EXPECT_TRUE(after->ComponentState().Contains(TComponentStateFlag::csDesigning));
    owner->SetDesigning(false);
    EXPECT_FALSE(after->ComponentState().Contains(TComponentStateFlag::csDesigning));
}

TEST(Component, IndexOutsideTheListAndClassName) {
    Log log;
    auto owner = CreateUnowned<TProbe>(log, "owner");
    EXPECT_THROW(owner->Components(0), EListError);
    EXPECT_THROW(owner->Components(-1), EListError);
    // The name is that of the most derived class, without the unnamed namespace it is declared in.
    EXPECT_EQ("TProbe", owner->ClassName());
    owner->SetTag(-7);
    EXPECT_EQ(-7, owner->Tag());
}

TEST(FireEvent, AHandlerMayReplaceItsOwnEventWhileRunning) {
    TNotifyEvent event;
    int calls = 0;
    // The handler reads its captured string after clearing the event, which works only if
    // FireEvent runs a copy. Adding the string's length makes one run count as 64; a second would
    // give 128.
    event = [&event, &calls, keepAlive = std::string(64, 'x')](TObject*) {
        event = nullptr;  // destroys the stored handler, not the running copy
        calls += static_cast<int>(keepAlive.size());
    };
    FireEvent(event, nullptr);
    EXPECT_EQ(64, calls);
    EXPECT_FALSE(event);
    FireEvent(event, nullptr);  // unassigned: nothing
    EXPECT_EQ(64, calls);
}
