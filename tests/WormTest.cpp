/*
 * Checks a worm's gene, properties, marks, mouse handling and form storage through its public
 * interface, mostly with a fresh worm per case. Random behaviour is checked by replay: a test
 * saves the generator's state, lets the worm act, saves the state again, then repeats the expected
 * draws from the first state and compares bytes and end state. That generator is shared, so the
 * state after the action has to be read before the replay moves it. Change notifications are
 * caught by a recorder that keeps the bytes handed out, and repaints are counted against a number
 * taken just before the action. Later fixtures drive the same worms through a drag manager and
 * through form text read and written back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Rtl/Exceptions.h"
#include "Rtl/Random.h"
#include "tests/GeneBytes.h"
#include "Ui/DragManager.h"
#include "Ui/Form.h"
#include "Ui/forms/FormReader.h"
#include "Ui/forms/FormWriter.h"
#include "Ui/forms/Published.h"
#include "Ui/WinControl.h"
#include "Worms/Worm.h"
#include "Worms/WormsUnit.h"

namespace {

Bytes WormBytes(const TWorm& aWorm) { return GeneBytes(*aWorm.Gene()); }

// aCount draws of Random(aRange) from aState on; the generator is left after them.
Bytes Replay(const TRandomState& aState, int aCount, int aRange = 256) {
    // Overwrites the shared generator, so a caller that still needs the state its worm left behind
    // must save it before this call. Since the generator is left after the last draw, a following
    // GetRandomState() tells whether the worm drew exactly aCount numbers.
    SetRandomState(aState);
    Bytes draws;
    // The range decides which draws are repeated: 256 stands for filling a gene with bytes, 100
    // for a percentage roll. The cast keeps the value whole as long as aRange is at most 256.
    for (int i = 0; i < aCount; ++i) draws.push_back(static_cast<uint8_t>(Random(aRange)));
    return draws;
}

// Makes the worm audible and records the bytes of every gene its OnWormChanged hands out.
struct ChangeRecorder {
    // The worm has to be audible because a worm without that mark sends no change notifications.
    // The handler captures the recorder's own address, so the recorder must stay where it was
    // built while notifications can arrive. Where it is declared after the worm it is destroyed
    // first, which relies on a dying worm notifying nobody.
    explicit ChangeRecorder(TWorm& aWorm) {
        aWorm.SetAudible(true);
        aWorm.OnWormChanged = [this, &aWorm](TObject* aSender, TGene* aGene) {
            EXPECT_EQ(&aWorm, aSender);
            EXPECT_NE(aWorm.Gene(), aGene) << "the handler gets a copy";
            Copies.push_back(GeneBytes(*aGene));
            // Kept beside the bytes because a size and a byte count can differ: a gene of size -5
            // has no bytes but still reports -5.
            Sizes.push_back(aGene->Size());
        };
    }
    std::vector<Bytes> Copies;
    std::vector<int32_t> Sizes;
};

TEST(Worm, NewWormHasItsDefaults) {
    auto worm = CreateUnowned<TWorm>();
    EXPECT_EQ(120, worm->Size());
    EXPECT_EQ(80, worm->Width());
    EXPECT_EQ(80, worm->Height());
    EXPECT_EQ(TAlign::alNone, worm->Align());
    EXPECT_FALSE(worm->Audible());
    EXPECT_FALSE(worm->Frozen());
    EXPECT_EQ(10, worm->Clearance());
    EXPECT_EQ(clWhite, worm->BackColor());
    EXPECT_EQ(clGray, worm->BorderColorNormal());
    EXPECT_EQ(clYellow, worm->BorderColorAudible());
    EXPECT_EQ(clBlue, worm->BorderColorFrozen());
    EXPECT_EQ(clLime, worm->BorderColorBoth());
    EXPECT_EQ(clBlack, worm->PenColor());
    EXPECT_FALSE(worm->Transparent());
    EXPECT_EQ(33, worm->CrossOverProbability());
    EXPECT_EQ(50, worm->MutationProbability());
    EXPECT_EQ(5, worm->MutationRange());
    EXPECT_EQ(20, worm->MorphPercentage());
    EXPECT_TRUE(worm->DrawLines());
    EXPECT_EQ(TDragMode::dmManual, worm->DragMode());
    EXPECT_FALSE(worm->OnAudible);
    EXPECT_FALSE(worm->OnFrozen);
    EXPECT_FALSE(worm->OnWormChanged);
    // The constructor itself installs these four handlers, unlike the three events above, which
    // start empty. The mouse fixture further down depends on them.
    EXPECT_TRUE(worm->OnMouseDown && worm->OnDragOver && worm->OnDragDrop && worm->OnEndDrag);
}

// Two fills of 120 bytes; the second is the gene. Destruction draws nothing and notifies nobody.
TEST(Worm, ConstructionDrawsTwiceTheGeneAndDestructionNothing) {
    // A fixed seed makes the run repeatable; the state is then taken before the constructor can
    // draw.
    RandSeed(11);
    const TRandomState before = GetRandomState();
    auto worm = CreateUnowned<TWorm>();
    const TRandomState after = GetRandomState();
    const Bytes kept = WormBytes(*worm);

    // The result is dropped on purpose: this steps over the first fill and leaves the generator
    // where the second one began.
    Replay(before, 120);
    // GetRandomState() is evaluated before Replay runs, so this repeats draws 121 to 240, which
    // must be the bytes the worm kept.
    EXPECT_EQ(Replay(GetRandomState(), 120), kept);
    EXPECT_EQ(after, GetRandomState()) << "exactly 2 x 120 draws";

    ChangeRecorder recorder(*worm);
    // Read after the recorder is attached, so that only the destruction lies between the two
    // states being compared.
    const TRandomState beforeDestruction = GetRandomState();
    worm.reset();
    EXPECT_EQ(beforeDestruction, GetRandomState());
    EXPECT_TRUE(recorder.Copies.empty());

    // Destroyed by its owner: the same.
    auto owner = CreateUnowned<TWinControl>();
    // The owner passed to Create is what deletes the worm, hence the plain pointer; the parent is
    // a separate link set on the next line. After owner.reset() the pointer must not be used
    // again.
    auto* owned = Create<TWorm>(owner.get());
    owned->SetParent(owner.get());
    ChangeRecorder ownedRecorder(*owned);
    const TRandomState beforeOwner = GetRandomState();
    owner.reset();
    EXPECT_EQ(beforeOwner, GetRandomState());
    EXPECT_TRUE(ownedRecorder.Copies.empty());
}

TEST(Worm, WritingSizeAlwaysRefillsAndNotifies) {
    auto worm = CreateUnowned<TWorm>();
    ChangeRecorder recorder(*worm);
    struct SizeCase {
        int32_t Size;
    };
    // The first 120 equals the default size and the second repeats it, so a setter that returned
    // early on an unchanged value would fail here. Zero and -5 are accepted too: the number is
    // stored as written while the gene holds no bytes.
    for (const SizeCase test : {SizeCase{120}, SizeCase{120}, SizeCase{7}, SizeCase{0}, SizeCase{-5}}) {
        SCOPED_TRACE(test.Size);
        recorder.Copies.clear();
        const TRandomState before = GetRandomState();
        worm->SetSize(test.Size);
        // Saved before the replay, which resets the generator to the earlier state.
        const TRandomState after = GetRandomState();
        // A size of 7 costs 7 draws; 0 and -5 cost none, so the state must then be unchanged.
        const Bytes expected = Replay(before, test.Size > 0 ? test.Size : 0);
        EXPECT_EQ(after, GetRandomState());
        EXPECT_EQ(test.Size, worm->Size());
        EXPECT_EQ(expected, WormBytes(*worm));
        // Comparing the whole list checks both the number of notifications, exactly one, and that
        // it came after the refill, since it carries the new bytes.
        EXPECT_EQ(std::vector<Bytes>{expected}, recorder.Copies);
        // Sizes is not cleared between the cases, so the entry of this case is the last one.
        EXPECT_EQ(test.Size, recorder.Sizes.back());
    }
}

TEST(Worm, DataReadsTheGeneWithItsIndexCheck) {
    auto worm = CreateUnowned<TWorm>();
    worm->CopyFrom(GeneOf({9, 8, 7}).get());
    EXPECT_EQ(9, worm->Data(0));
    EXPECT_EQ(7, (*worm)[2]);
    // For a gene of three bytes the valid indexes are 0 to 2, so -1 and 3 are the nearest misses
    // on either side. The last value lies just under the largest int32_t and would expose a check
    // that overflows when it adds to the index.
    for (const int32_t index : {-1, 3, 2147483646}) {
        SCOPED_TRACE(index);
        EXPECT_THROW(worm->Data(index), ERangeError);
        EXPECT_THROW((*worm)[index], ERangeError);
    }
}

TEST(Worm, CopyOfGeneIsAnIndependentCopy) {
    // No worm gives an empty gene rather than a null pointer, so the result can be used without a
    // check.
    EXPECT_EQ(0, CopyOfGene(nullptr)->Size());
    auto worm = CreateUnowned<TWorm>();
    const auto copy = CopyOfGene(worm.get());
    EXPECT_NE(worm->Gene(), copy.get());
    EXPECT_EQ(WormBytes(*worm), GeneBytes(*copy));
    const Bytes kept = GeneBytes(*copy);
    // Refilling the worm's gene must not reach the copy. The bytes were put aside beforehand,
    // since comparing the copy with the worm would no longer prove anything.
    worm->FillRandom();
    EXPECT_EQ(kept, GeneBytes(*copy));
}

// A plain property: writing its value again requests no repaint; a new value is stored and
// requests exactly one.
struct PlainProperty {
    const char* Name;
    std::function<void(TWorm&)> WriteSame;
    std::function<void(TWorm&)> WriteNew;
    std::function<bool(const TWorm&)> HoldsNew;
};

// Hides the value type of one getter and setter pair so that byte, colour and bool properties fit
// in one table. V is named at each call, which lets a literal such as 0 convert to uint8_t instead
// of clashing in deduction.
template <class V>
PlainProperty Plain(const char* aName, V (TWorm::*aGetter)() const, void (TWorm::*aSetter)(V), V aNewValue) {
    // WriteSame reads the current value and writes it back, so the table need not repeat the
    // defaults. The lambdas capture by value because they outlive this call's parameters.
    return {aName, [=](TWorm& w) { (w.*aSetter)((w.*aGetter)()); }, [=](TWorm& w) { (w.*aSetter)(aNewValue); },
            [=](const TWorm& w) { return (w.*aGetter)() == aNewValue; }};
}

TEST(Worm, PlainSettersRepaintOnlyOnAChange) {
    const PlainProperty properties[] = {
        Plain<uint8_t>("Clearance", &TWorm::Clearance, &TWorm::SetClearance, 0),
        Plain<TColor>("BackColor", &TWorm::BackColor, &TWorm::SetBackColor, clBlack),
        Plain<TColor>("BorderColorNormal", &TWorm::BorderColorNormal, &TWorm::SetBorderColorNormal, clRed),
        Plain<TColor>("BorderColorAudible", &TWorm::BorderColorAudible, &TWorm::SetBorderColorAudible, clRed),
        Plain<TColor>("BorderColorFrozen", &TWorm::BorderColorFrozen, &TWorm::SetBorderColorFrozen, clRed),
        Plain<TColor>("BorderColorBoth", &TWorm::BorderColorBoth, &TWorm::SetBorderColorBoth, clRed),
        Plain<TColor>("PenColor", &TWorm::PenColor, &TWorm::SetPenColor, clWhite),
        Plain<bool>("Transparent", &TWorm::Transparent, &TWorm::SetTransparent, true),
        Plain<bool>("DrawLines", &TWorm::DrawLines, &TWorm::SetDrawLines, false),
    };
    for (const PlainProperty& property : properties) {
        SCOPED_TRACE(property.Name);
        // A fresh worm for each property keeps the new value of one from affecting the next.
        auto worm = CreateUnowned<TWorm>();
        const int before = worm->RepaintRequests();
        property.WriteSame(*worm);
        EXPECT_EQ(before, worm->RepaintRequests());
        property.WriteNew(*worm);
        EXPECT_TRUE(property.HoldsNew(*worm));
        EXPECT_EQ(before + 1, worm->RepaintRequests());
        // The second write of the new value is now a write of the same value, so the count stays
        // at one above the start.
        property.WriteNew(*worm);
        EXPECT_EQ(before + 1, worm->RepaintRequests());
    }
}

// The whole look is written through the plain setters: one repaint per value that changes.
TEST(Worm, TheLookIsWrittenWholeWithARepaintPerChange) {
    // A default TWormLook matches a new worm, so just the fields set here differ: Clearance goes
    // from 10 to 4, BorderColorBoth from clLime to clRed and DrawLines from true to false, which
    // makes three repaints.
    TWormLook threeChanged;
    threeChanged.Clearance = 4;
    threeChanged.BorderColorBoth = clRed;
    threeChanged.DrawLines = false;
    TWormLook transparent;
    transparent.Transparent = true;
    const struct {
        const char* Name = nullptr;
        TWormLook Look;
        int Repaints = 0;
    } cases[] = {
        {"the defaults again", TWormLook(), 0},
        {"Transparent", transparent, 1},
        {"Clearance, BorderColorBoth and DrawLines", threeChanged, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto worm = CreateUnowned<TWorm>();
        const int before = worm->RepaintRequests();
        worm->SetLook(c.Look);
        // Reading the whole look back also catches a field that SetLook leaves out, which the
        // repaint count alone might not explain.
        EXPECT_EQ(c.Look, worm->Look());
        EXPECT_EQ(before + c.Repaints, worm->RepaintRequests());
    }
}

// Writing a breeding parameter stores it and nothing else; a percentage refuses 101.
TEST(Worm, BreedingParametersAreStoredWithoutRepaint) {
    // Write takes an int32_t so that the out of range 101 reaches a percentage setter unchanged.
    // MutationRange is a byte, where 255 is the largest value and nothing is left to refuse.
    struct Parameter {
        const char* Name;
        std::function<void(TWorm&, int32_t)> Write;
        std::function<int32_t(const TWorm&)> Read;
        int32_t Largest;
    };
    const Parameter parameters[] = {
        {"CrossOverProbability", [](TWorm& w, int32_t v) { w.SetCrossOverProbability(v); },
         [](const TWorm& w) { return w.CrossOverProbability(); }, 100},
        {"MutationProbability", [](TWorm& w, int32_t v) { w.SetMutationProbability(v); },
         [](const TWorm& w) { return w.MutationProbability(); }, 100},
        {"MutationRange", [](TWorm& w, int32_t v) { w.SetMutationRange(static_cast<uint8_t>(v)); },
         [](const TWorm& w) { return w.MutationRange(); }, 255},
        {"MorphPercentage", [](TWorm& w, int32_t v) { w.SetMorphPercentage(v); },
         [](const TWorm& w) { return w.MorphPercentage(); }, 100},
    };
    for (const Parameter& parameter : parameters) {
        SCOPED_TRACE(parameter.Name);
        auto worm = CreateUnowned<TWorm>();
        // Makes the worm audible, without which the empty list checked at the end would prove
        // nothing.
        ChangeRecorder recorder(*worm);
        const int repaints = worm->RepaintRequests();
        const Bytes gene = WormBytes(*worm);
        for (const int32_t value : {0, parameter.Largest}) {
            parameter.Write(*worm, value);
            EXPECT_EQ(value, parameter.Read(*worm));
        }
        if (parameter.Largest == 100) {
            EXPECT_THROW(parameter.Write(*worm, 101), ERangeError);
            // The loop's last write was 100, so reading 100 here shows that the refused 101 did
            // not replace the stored value.
            EXPECT_EQ(100, parameter.Read(*worm));
        }
        EXPECT_EQ(repaints, worm->RepaintRequests());
        EXPECT_EQ(gene, WormBytes(*worm));
        EXPECT_TRUE(recorder.Copies.empty());
    }
}

// Audible and Frozen behave alike, each with its own setter, event and exclusivity.
struct Mark {
    const char* Name;
    bool (TWorm::*Get)() const;
    void (TWorm::*Set)(bool);
    TNotifyEvent TWorm::*Event;
    bool (TWorm::*GetOther)() const;
};

// Lives as long as the program, which matters because MarkScene keeps a reference to the entry it
// is given.
const Mark Marks[] = {
    {"Audible", &TWorm::Audible, &TWorm::SetAudible, &TWorm::OnAudible, &TWorm::Frozen},
    {"Frozen", &TWorm::Frozen, &TWorm::SetFrozen, &TWorm::OnFrozen, &TWorm::Audible},
};

// Parent P holds W0, a control of another kind, W1 and W2; parent Q holds X. Each worm's event
// logs its name and which siblings still carry the mark at that moment.
class MarkScene {
public:
    explicit MarkScene(const Mark& aMark) : FMark(aMark), P(CreateUnowned<TWinControl>()), Q(CreateUnowned<TWinControl>()) {
        W0 = Place(P.get(), "W0");
        // Stands between W0 and W1 so that the search for siblings has to step over a child that
        // is not a worm.
        Create<TGraphicControl>(P.get())->SetParent(P.get());
        W1 = Place(P.get(), "W1");
        W2 = Place(P.get(), "W2");
        X = Place(Q.get(), "X");
    }

    void Set(TWorm* aWorm, bool aValue) { (aWorm->*FMark.Set)(aValue); }
    bool Get(const TWorm* aWorm) const { return (aWorm->*FMark.Get)(); }

    TWorm* Place(TWinControl* aParent, const std::string& aName) {
        auto* worm = Create<TWorm>(aParent);
        worm->SetName(aName);
        worm->SetParent(aParent);
        // The event is hooked up here for the mark under test only, and it looks at the siblings
        // while the setter is still running. If W2 gained the mark before W0 lost it, the entry
        // would read "W2 W0 still marked" instead of "W2".
        worm->*FMark.Event = [this, worm](TObject* aSender) {
            EXPECT_EQ(worm, aSender);
            std::string entry = worm->Name();
            for (int i = 0; i < worm->Parent()->ControlCount(); ++i) {
                // The cast yields null for a child of another kind, which the next line skips.
                const auto* sibling = dynamic_cast<const TWorm*>(worm->Parent()->Controls(i));
                if (sibling != nullptr && sibling != worm && Get(sibling)) entry += " " + sibling->Name() + " still marked";
            }
            Events.push_back(entry);
        };
        return worm;
    }

    const Mark& FMark;
    // Declared before P and Q and therefore destroyed after them, so the log outlives the worms
    // whose handlers write to it.
    std::vector<std::string> Events;
    // Owns its worms, as Q does; the plain pointers below are valid only while their parent lives.
    std::unique_ptr<TWinControl> P;
    std::unique_ptr<TWinControl> Q;
    TWorm* W0 = nullptr;
    TWorm* W1 = nullptr;
    TWorm* W2 = nullptr;
    TWorm* X = nullptr;
};

TEST(Worm, GainingAMarkTakesItOffTheSiblingsFirst) {
    using Log = std::vector<std::string>;
    for (const Mark& mark : Marks) {
        SCOPED_TRACE(mark.Name);
        MarkScene scene(mark);
        scene.Set(scene.X, true);
        scene.Set(scene.W0, true);
        // X was marked first and W0 second, so this also sets up the state for the next step: one
        // marked worm under each parent.
        EXPECT_EQ((Log{"X", "W0"}), scene.Events) << "worms under different parents do not meet";

        scene.Events.clear();
        const int w0Repaints = scene.W0->RepaintRequests();
        const int w2Repaints = scene.W2->RepaintRequests();
        scene.Set(scene.W2, true);
        EXPECT_EQ(Log{"W2"}, scene.Events) << "one event, after W0 lost the mark";
        EXPECT_FALSE(scene.Get(scene.W0));
        EXPECT_TRUE(scene.Get(scene.W2));
        EXPECT_TRUE(scene.Get(scene.X));
        // Losing the mark changes how W0 looks, so it repaints although it fires no event. W2
        // repaints once for gaining it.
        EXPECT_EQ(w0Repaints + 1, scene.W0->RepaintRequests());
        EXPECT_EQ(w2Repaints + 1, scene.W2->RepaintRequests());

        scene.Events.clear();
        scene.Set(scene.W2, true);
        EXPECT_TRUE(scene.Events.empty());
        EXPECT_EQ(w2Repaints + 1, scene.W2->RepaintRequests()) << "an unchanged mark does not repaint";

        scene.Set(scene.W2, false);
        EXPECT_TRUE(scene.Events.empty()) << "losing a mark fires nothing";
        EXPECT_FALSE(scene.Get(scene.W2));
        EXPECT_EQ(w2Repaints + 2, scene.W2->RepaintRequests());
        EXPECT_TRUE(scene.Get(scene.X)) << "siblings and strangers untouched";

        // None of the steps above may have touched the other mark on any of the four worms.
        for (const TWorm* worm : {scene.W0, scene.W1, scene.W2, scene.X}) EXPECT_FALSE((worm->*mark.GetOther)()) << worm->Name();

        // Without a parent there are no siblings to search, and the setter must still store the
        // mark and fire once. The scene's own handler could not serve here, as it walks the
        // children of the worm's parent.
        auto orphan = CreateUnowned<TWorm>();
        int fired = 0;
        orphan.get()->*mark.Event = [&fired](TObject*) { ++fired; };
        (orphan.get()->*mark.Set)(true);
        EXPECT_EQ(1, fired);
        EXPECT_TRUE((orphan.get()->*mark.Get)());
    }
}

// A mark is exclusive among siblings, not between the two marks of one worm: gaining Frozen must
// not clear Audible.
TEST(Worm, AWormMayCarryBothMarks) {
    auto parent = CreateUnowned<TWinControl>();
    auto* worm = Create<TWorm>(parent.get());
    worm->SetParent(parent.get());
    worm->SetAudible(true);
    worm->SetFrozen(true);
    EXPECT_TRUE(worm->Audible());
    EXPECT_TRUE(worm->Frozen());
}

// A throwing mark event leaves the mark changed and skips the repaint request.
TEST(Worm, MarkEventExceptionKeepsTheMark) {
    for (const Mark& mark : Marks) {
        SCOPED_TRACE(mark.Name);
        auto worm = CreateUnowned<TWorm>();
        worm.get()->*mark.Event = [](TObject*) { throw std::runtime_error("handler failed"); };
        const int repaints = worm->RepaintRequests();
        // The setter stores the mark, then calls the event, then requests the repaint, so an
        // exception from the handler ends it between the last two steps.
        EXPECT_THROW((worm.get()->*mark.Set)(true), std::runtime_error);
        EXPECT_TRUE((worm.get()->*mark.Get)());
        EXPECT_EQ(repaints, worm->RepaintRequests());
    }
}

// Each operator ends with as many notifications (and repaint requests) as listed; the nil forms
// draw nothing.
TEST(Worm, OperatorsNotifyOnceEachCopyFromTwiceNilPartnersNever) {
    // Notifications is the count for an audible worm and also the repaint count whether audible or
    // not. Draws tells whether the random generator must have moved.
    struct OperatorCase {
        const char* Name;
        std::function<void(TWorm& aWorm, TWorm& aPartner)> Run;
        int Notifications;
        bool Draws;
    };
    // CopyFrom counts two because it first refills the gene at the source's size and then copies
    // the bytes, each step notifying, even though both worms here have 120 bytes. A null gene
    // still notifies once without drawing, while a null worm does nothing. The casts on nullptr
    // choose between the two overloads.
    const OperatorCase cases[] = {
        {"FillRandom", [](TWorm& w, TWorm&) { w.FillRandom(); }, 1, true},
        {"Mutate", [](TWorm& w, TWorm&) { w.Mutate(); }, 1, true},
        {"MateWith", [](TWorm& w, TWorm& p) { w.MateWith(&p); }, 1, true},
        {"MateWith nil", [](TWorm& w, TWorm&) { w.MateWith(nullptr); }, 0, false},
        {"MorphTo", [](TWorm& w, TWorm& p) { w.MorphTo(&p); }, 1, false},
        {"MorphTo nil", [](TWorm& w, TWorm&) { w.MorphTo(nullptr); }, 0, false},
        {"MorphShortWayTo", [](TWorm& w, TWorm& p) { w.MorphShortWayTo(&p); }, 1, false},
        {"MorphShortWayTo nil", [](TWorm& w, TWorm&) { w.MorphShortWayTo(nullptr); }, 0, false},
        {"CopyFrom gene", [](TWorm& w, TWorm& p) { w.CopyFrom(p.Gene()); }, 2, true},
        {"CopyFrom nil gene", [](TWorm& w, TWorm&) { w.CopyFrom(static_cast<const TGene*>(nullptr)); }, 1, false},
        {"CopyFrom worm", [](TWorm& w, TWorm& p) { w.CopyFrom(&p); }, 2, true},
        {"CopyFrom nil worm", [](TWorm& w, TWorm&) { w.CopyFrom(static_cast<const TWorm*>(nullptr)); }, 0, false},
        {"TriggerChange", [](TWorm& w, TWorm&) { w.TriggerChange(); }, 1, false},
    };
    for (const OperatorCase& test : cases) {
        for (const bool audible : {true, false}) {
            SCOPED_TRACE(testing::Message() << test.Name << (audible ? ", audible" : ", not audible"));
            auto worm = CreateUnowned<TWorm>();
            auto partner = CreateUnowned<TWorm>();
            ChangeRecorder recorder(*worm);
            // Has to follow the recorder, whose constructor switches the mark on.
            worm->SetAudible(audible);
            // Taken after SetAudible, because changing the mark requests a repaint of its own.
            const int repaints = worm->RepaintRequests();
            const TRandomState before = GetRandomState();
            test.Run(*worm, *partner);
            // Being inaudible silences the event only; the repaints on the next line are expected
            // either way.
            EXPECT_EQ(audible ? test.Notifications : 0, static_cast<int>(recorder.Copies.size()));
            EXPECT_EQ(repaints + test.Notifications, worm->RepaintRequests());
            EXPECT_EQ(test.Draws, !(before == GetRandomState()));
            if (audible && test.Notifications > 0) {
                // The last notification must show the finished gene, not a state in between.
                EXPECT_EQ(WormBytes(*worm), recorder.Copies.back());
            }
        }
    }
}

TEST(Worm, OperatorsUseTheWormsOwnParameters) {
    // Two bytes shorter than the worm's gene of seven, so the operators below also show what
    // becomes of bytes that have no counterpart.
    const Bytes partnerBytes = {10, 20, 30, 40, 50};
    auto partner = CreateUnowned<TWorm>();
    partner->CopyFrom(GeneOf(partnerBytes).get());
    auto worm = CreateUnowned<TWorm>();
    worm->CopyFrom(GeneOf({1, 2, 3, 4, 5, 6, 7}).get());

    // At probability 0 no byte may change, yet the roll for each byte is still drawn, so seven
    // bytes use seven draws.
    worm->SetMutationProbability(0);
    const TRandomState before = GetRandomState();
    worm->Mutate();
    EXPECT_EQ((Bytes{1, 2, 3, 4, 5, 6, 7}), WormBytes(*worm));
    const TRandomState after = GetRandomState();
    Replay(before, 7, 100);
    EXPECT_EQ(after, GetRandomState()) << "one Random(100) per byte";

    // At 100 every possible exchange happens, which makes the result predictable: indexes 0, 2 and
    // 4 take 10, 30 and 50. Index 6 is even too but lies past the partner's five bytes, so its 7
    // stays.
    worm->SetCrossOverProbability(100);
    worm->MateWith(partner.get());
    EXPECT_EQ((Bytes{10, 2, 30, 4, 50, 6, 7}), WormBytes(*worm)) << "even indexes from the partner";

    // At 100 percent a byte goes the whole way, so 2 and 4 become 20 and 40, while 6 and 7 have no
    // target and stay.
    worm->SetMorphPercentage(100);
    worm->MorphTo(partner.get());
    EXPECT_EQ((Bytes{10, 20, 30, 40, 50, 6, 7}), WormBytes(*worm));
    EXPECT_EQ(partnerBytes, WormBytes(*partner)) << "the partner is only read";

    // The shorter way may wrap around the byte range. From 250 to 10 it is 16 steps up through 255
    // and 0, and half of that gives 250 + 8 = 258, stored as 2. From 0 to 20 half is 10, and 30 is
    // already at its target. The partner's last two bytes are ignored, as the worm now has three.
    worm->CopyFrom(GeneOf({250, 0, 30}).get());
    worm->SetMorphPercentage(50);
    worm->MorphShortWayTo(partner.get());
    EXPECT_EQ((Bytes{2, 10, 30}), WormBytes(*worm)) << "half way along the shorter arcs, at the worm's own percentage";
}

// The first notification shows the random refill at the new size, the second the copy.
TEST(Worm, CopyFromNotifiesTheRefillThenTheCopy) {
    auto worm = CreateUnowned<TWorm>();
    ChangeRecorder recorder(*worm);
    const auto source = GeneOf({1, 2, 3});
    const TRandomState before = GetRandomState();
    worm->CopyFrom(source.get());
    // Three draws, the source's size, not the 120 the worm had before the copy.
    const Bytes refill = Replay(before, 3);
    EXPECT_EQ((std::vector<Bytes>{refill, {1, 2, 3}}), recorder.Copies);
    EXPECT_EQ((Bytes{1, 2, 3}), WormBytes(*worm));

    recorder.Copies.clear();
    // An empty source still goes through both steps, so two notifications arrive although there is
    // nothing to draw or copy. The temporary gene lives until the end of this statement.
    worm->CopyFrom(std::make_unique<TGene>().get());
    EXPECT_EQ(0, worm->Size());
    EXPECT_EQ(2u, recorder.Copies.size());
}

TEST(Worm, CopyFromItsOwnGeneKeepsTheRefill) {
    // Here source and target are the same gene, so the refill overwrites the source before it is
    // read. What gets copied is the new random bytes onto themselves, and the old contents are
    // lost.
    const std::function<void(TWorm&)> copies[] = {
        [](TWorm& w) { w.CopyFrom(w.Gene()); },
        [](TWorm& w) { w.CopyFrom(&w); },
    };
    for (const auto& copy : copies) {
        auto worm = CreateUnowned<TWorm>();
        const TRandomState before = GetRandomState();
        copy(*worm);
        const Bytes gene = WormBytes(*worm);
        EXPECT_EQ(Replay(before, 120), gene);
    }
}

// A handler that resizes the source during the refill's notification cannot make the copy read
// past the source's bytes.
TEST(Worm, CopyFromCopiesOnlyWhatTheSourceStillHolds) {
    auto source = CreateUnowned<TWorm>();
    auto worm = CreateUnowned<TWorm>();
    source->CopyFrom(GeneOf({5, 6, 7, 8}).get());
    worm->SetAudible(true);
    worm->OnWormChanged = [&source](TObject*, TGene*) {
        // Runs at the first of the two notifications, after the worm was sized to 4 and before the
        // bytes are copied. The source then has two bytes, so the size test is false at the second
        // notification and the change happens once.
        if (source->Size() == 4) source->CopyFrom(GeneOf({9, 9}).get());
    };
    worm->CopyFrom(source.get());
    // The worm keeps the size taken at the start, while only two bytes were there to copy.
    EXPECT_EQ(4, worm->Size());
    EXPECT_EQ(9, worm->Data(0));
    EXPECT_EQ(9, worm->Data(1));
}

// The copy is the handler's to change, and is freed also when the handler throws (a leak
// would fail the sanitizer build); the gene keeps its change and no repaint is requested.
TEST(Worm, WormChangedHandsACopyFreedAlsoOnException) {
    auto partner = CreateUnowned<TWorm>();
    auto worm = CreateUnowned<TWorm>();
    worm->SetAudible(true);
    const Bytes before = WormBytes(*worm);
    // Adding one changes the byte whatever it was, 255 wrapping to 0, so a handler working on the
    // worm's real gene would be noticed.
    worm->OnWormChanged = [](TObject*, TGene* aGene) { aGene->SetData(0, static_cast<uint8_t>(aGene->GetData(0) + 1)); };
    worm->TriggerChange();
    EXPECT_EQ(before, WormBytes(*worm));

    worm->OnWormChanged = [](TObject*, TGene*) { throw std::runtime_error("handler failed"); };
    // At 100 percent the morph makes the gene equal to the partner's, so the comparison below
    // proves that the bytes were written before the handler threw.
    worm->SetMorphPercentage(100);
    const int repaints = worm->RepaintRequests();
    EXPECT_THROW(worm->MorphTo(partner.get()), std::runtime_error);
    EXPECT_EQ(WormBytes(*partner), WormBytes(*worm));
    EXPECT_EQ(repaints, worm->RepaintRequests());
}

// Mouse and drag through the drag manager: worms A and B on a plain control at the screen's
// origin, A at (10, 10) and B at (100, 10), both 80 x 80.
class WormMouse : public ::testing::Test {
protected:
    // Manager finds its targets by asking Root, so Root is declared first: it exists before the
    // manager is built and outlives it.
    WormMouse() : Root(CreateUnowned<TWinControl>()), Manager([this](TPoint p) { return Root->ControlAtScreenPos(p); }) {
        Root->SetBounds(0, 0, 300, 100);
        A = Place(10);
        B = Place(100);
        // Wraps the drop handler that the worm's constructor installed: the drop is logged, then
        // the original handler runs, so the worm behaves as it would without the log. The handler
        // is copied first, since the assignment replaces it.
        for (TWorm* worm : {A, B}) {
            const TDragDropEvent bound = worm->OnDragDrop;
            worm->OnDragDrop = [this, bound, worm](TObject* Sender, TObject* Source, int X, int Y) {
                Drops.push_back(worm == A ? "A" : "B");
                bound(Sender, Source, X, Y);
            };
        }
    }

    TWorm* Place(int aLeft) {
        auto* worm = Create<TWorm>(Root.get());
        worm->SetBounds(aLeft, 10, 80, 80);
        worm->SetParent(Root.get());
        return worm;
    }

    // Press and release at one point with no move between them, so a pending drag never starts.
    void Click(TMouseButton aButton, TPoint aPoint) {
        Manager.MouseDown(aButton, {}, aPoint);
        Manager.MouseUp(aButton, {}, aPoint);
    }

    // A drag begins only after the pointer has moved far enough, so the first move goes exactly
    // that far and the second goes to the target. The release then falls on whatever lies under
    // aTo.
    void Drag(TPoint aFrom, TPoint aTo) {
        Manager.MouseDown(TMouseButton::mbLeft, {}, aFrom);
        Manager.MouseMove({}, {aFrom.X + TDragManager::DefaultThreshold, aFrom.Y});
        Manager.MouseMove({}, aTo);
        Manager.MouseUp(TMouseButton::mbLeft, {}, aTo);
    }

    std::unique_ptr<TWinControl> Root;
    TDragManager Manager;
    TWorm* A = nullptr;
    TWorm* B = nullptr;
    std::vector<std::string> Drops;
};

TEST_F(WormMouse, ClicksSetTheMarks) {
    Click(TMouseButton::mbLeft, {20, 20});
    EXPECT_TRUE(A->Audible());
    EXPECT_FALSE(A->Frozen());
    // The left press also prepares a drag; the release must have dropped it again.
    EXPECT_FALSE(Manager.DragPending());
    EXPECT_TRUE(Drops.empty());

    Click(TMouseButton::mbRight, {20, 20});
    EXPECT_TRUE(A->Audible());
    EXPECT_TRUE(A->Frozen());

    const int repaints = B->RepaintRequests();
    // The point lies within B, which spans x from 100 to 179. The middle button sets no mark and
    // must not take any from A either.
    Click(TMouseButton::mbMiddle, {110, 20});
    EXPECT_FALSE(B->Audible());
    EXPECT_FALSE(B->Frozen());
    EXPECT_EQ(repaints, B->RepaintRequests());
    EXPECT_TRUE(A->Audible() && A->Frozen());
}

TEST_F(WormMouse, ALeftPressBeginsADragPastTheThreshold) {
    Manager.MouseDown(TMouseButton::mbLeft, {}, {20, 20});
    EXPECT_TRUE(Manager.DragPending());
    // One pixel short of the threshold is still a click, and the exact distance already counts as
    // a drag.
    Manager.MouseMove({}, {20 + TDragManager::DefaultThreshold - 1, 20});
    EXPECT_FALSE(A->Dragging());
    Manager.MouseMove({}, {20 + TDragManager::DefaultThreshold, 20});
    EXPECT_TRUE(A->Dragging());
    // Ends the drag, so that none is still running when the fixture is torn down.
    Manager.MouseUp(TMouseButton::mbLeft, {}, {20 + TDragManager::DefaultThreshold, 20});
}

TEST_F(WormMouse, AcceptsOtherWormsOnly) {
    auto stranger = CreateUnowned<TWorm>();
    auto control = CreateUnowned<TGraphicControl>();
    struct AcceptCase {
        const char* Name;
        TObject* Source;
        bool Accept;
    };
    const AcceptCase cases[] = {
        {"a sibling worm", B, true},
        {"a worm under no parent", stranger.get(), true},
        {"itself", A, false},
        {"a control of another kind", control.get(), false},
        {"nothing", nullptr, false},
    };
    for (const AcceptCase& test : cases) {
        SCOPED_TRACE(test.Name);
        for (const TDragState state : {TDragState::dsDragEnter, TDragState::dsDragMove, TDragState::dsDragLeave}) {
            // Starts as the opposite of the expected answer, so a handler that leaves accept
            // unwritten fails the case.
            bool accept = !test.Accept;
            A->DoDragOver(test.Source, 5, 5, state, accept);
            EXPECT_EQ(test.Accept, accept);
        }
    }
}

TEST_F(WormMouse, ReleasedOverItselfIsRefused) {
    const Bytes gene = WormBytes(*A);
    Manager.MouseDown(TMouseButton::mbLeft, {}, {20, 20});
    Manager.MouseMove({}, {40, 40});
    // Stops here if no drag started, because the refusal checked below would then pass for the
    // wrong reason.
    ASSERT_TRUE(A->Dragging());
    EXPECT_EQ(crNoDrop, Manager.Cursor());
    Manager.MouseUp(TMouseButton::mbLeft, {}, {40, 40});
    EXPECT_TRUE(Drops.empty());
    // The mark comes from the left press, not from the drop, which is why it is there although
    // nothing was dropped.
    EXPECT_TRUE(A->Audible());
    EXPECT_EQ(gene, WormBytes(*A));
}

// Outside any worm panel a dropped worm only marks the target, which takes the mark from the
// source, its sibling; nothing is bred.
TEST_F(WormMouse, WormDroppedOnAWormOutsideAPanelOnlyMarksIt) {
    const Bytes geneA = WormBytes(*A);
    const Bytes geneB = WormBytes(*B);
    ChangeRecorder recorder(*B);
    // The recorder marked B as a side effect; taking the mark off again lets the check below show
    // that the drop sets it.
    B->SetAudible(false);
    const TRandomState before = GetRandomState();
    // The press at (20, 20) marks A first, so there is a mark for the drop on B to take away.
    Drag({20, 20}, {120, 20});
    EXPECT_EQ(std::vector<std::string>{"B"}, Drops);
    EXPECT_TRUE(B->Audible());
    EXPECT_FALSE(A->Audible());
    EXPECT_EQ(geneA, WormBytes(*A));
    EXPECT_EQ(geneB, WormBytes(*B));
    EXPECT_TRUE(recorder.Copies.empty());
    // Breeding would draw random numbers, so an unmoved generator confirms that none was tried,
    // along with the unchanged genes.
    EXPECT_EQ(before, GetRandomState());
}

// A worm from another parent dropped on B marks B and leaves the source's own mark alone.
TEST_F(WormMouse, WormFromAnotherParentDroppedOnAWorm) {
    auto other = CreateUnowned<TWinControl>();
    auto* source = Create<TWorm>(other.get());
    source->SetParent(other.get());
    source->SetAudible(true);
    // Calls the drop directly because the source's parent is not under Root, where the manager
    // looks for controls.
    B->DoDragDrop(source, 5, 5);
    EXPECT_EQ(std::vector<std::string>{"B"}, Drops);
    EXPECT_TRUE(B->Audible());
    EXPECT_TRUE(source->Audible());
}

// A form class to read worms into, with a published field and a handler for their events.
class TWormForm : public TForm {
public:
    explicit TWormForm(TComponent* anOwner) : TForm(anOwner) {}

    // Set by the form reader, which matches the published field name with the name of the
    // component in the text.
    TWorm* Worm1 = nullptr;
    std::vector<std::string> Calls;

    // The cast to a reference throws if the sender is not a component, so a wrong sender fails the
    // test instead of logging an empty name.
    void WormMarked(TObject* Sender) { Calls.push_back("WormMarked " + dynamic_cast<TComponent&>(*Sender).Name()); }
};

class WormForm : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        InitializeWormsUnit();
        // The suite setup can run again in one process when tests are repeated; the lookup keeps
        // the table from being registered twice.
        if (FindPropertyTable("TWormForm") == nullptr) {
            RegisterPropertyTable(TPublished<TWormForm>("TWormForm", "TForm")
                                      .Field("Worm1", &TWormForm::Worm1)
                                      .Handler("WormMarked", &TWormForm::WormMarked));
        }
    }
};

// A worm at its defaults stores nothing of its own.
TEST_F(WormForm, DefaultsAreNotStored) {
    auto form = CreateUnowned<TWormForm>();
    form->SetName("Form1");
    auto* worm = Create<TWorm>(form.get());
    worm->SetName("Worm1");
    worm->SetParent(form.get());
    // Position and size are written even at their defaults, while the gene's Size, the colours and
    // the breeding parameters are left out. The handlers installed by the constructor do not
    // appear either.
    const std::string expected = R"(object Form1: TWormForm
  Left = 0
  Top = 0
  ClientHeight = 480
  ClientWidth = 640
  object Worm1: TWorm
    Left = 0
    Top = 0
    Width = 80
    Height = 80
  end
end
)";
    EXPECT_EQ(expected, WriteComponent(*form));

    auto read = CreateUnowned<TWormForm>();
    ReadComponentResource(*read, expected, "Defaults.form");
    ASSERT_NE(nullptr, read->Worm1);
    // Size is absent from the text, so the value here is the one the constructor gave.
    EXPECT_EQ(120, read->Worm1->Size());
    EXPECT_EQ(expected, WriteComponent(*read));
}

// Every published property of the worm with a value other than its default, in stored order.
TEST_F(WormForm, EveryPropertyRoundTrips) {
    // The text is compared whole with what is written back, so its order must be the order in
    // which the properties are stored. Width equals the form's ClientWidth, in keeping with Align
    // = alTop. The value 1193046 is 0x123456, a colour stored as a number where the others are
    // stored by name.
    const std::string text = R"(object Form1: TWormForm
  Left = 0
  Top = 0
  ClientHeight = 480
  ClientWidth = 640
  object Worm1: TWorm
    Tag = 4
    Left = 0
    Top = 0
    Width = 640
    Height = 90
    Visible = False
    Align = alTop
    Size = 7
    Audible = True
    Frozen = True
    Clearance = 3
    BackColor = clBlack
    BorderColorNormal = clSilver
    BorderColorAudible = clRed
    BorderColorFrozen = clNavy
    BorderColorBoth = 1193046
    PenColor = clAqua
    Transparent = True
    CrossOverProbability = 0
    MutationProbability = 100
    MutationRange = 255
    MorphPercentage = 2
    DrawLines = False
    OnAudible = WormMarked
    OnFrozen = WormMarked
  end
end
)";
    auto form = CreateUnowned<TWormForm>();
    ReadComponentResource(*form, text, "Worm.form");
    const TWorm* worm = form->Worm1;
    ASSERT_NE(nullptr, worm);
    EXPECT_EQ(7, worm->Size());
    EXPECT_TRUE(worm->Audible());
    EXPECT_TRUE(worm->Frozen());
    EXPECT_EQ(3, worm->Clearance());
    EXPECT_EQ(clBlack, worm->BackColor());
    EXPECT_EQ(clSilver, worm->BorderColorNormal());
    EXPECT_EQ(clRed, worm->BorderColorAudible());
    EXPECT_EQ(clNavy, worm->BorderColorFrozen());
    EXPECT_EQ(0x123456, worm->BorderColorBoth());
    EXPECT_EQ(clAqua, worm->PenColor());
    EXPECT_TRUE(worm->Transparent());
    EXPECT_EQ(0, worm->CrossOverProbability());
    EXPECT_EQ(100, worm->MutationProbability());
    EXPECT_EQ(255, worm->MutationRange());
    EXPECT_EQ(2, worm->MorphPercentage());
    EXPECT_FALSE(worm->DrawLines());

    EXPECT_EQ(TAlign::alTop, worm->Align());
    EXPECT_EQ(text, WriteComponent(*form));

    form->Worm1->SetAudible(false);
    form->Worm1->SetAudible(true);
    // One call in all: reading Audible and Frozen as True from the text called no handler,
    // switching off fires nothing, and only switching on again does. It also proves that the
    // handler name in the text was bound to the form's method.
    EXPECT_EQ(std::vector<std::string>{"WormMarked Worm1"}, form->Calls);
}

TEST_F(WormForm, APercentageAbove100IsRefused) {
    const std::string text = R"(object Form1: TWormForm
  object Worm1: TWorm
    MorphPercentage = 101
  end
end
)";
    auto form = CreateUnowned<TWormForm>();
    // Expects Exception in general, not the ERangeError that the setter throws when called
    // directly, so the test does not fix which type the reader lets out.
    EXPECT_THROW(ReadComponentResource(*form, text, "Worm.form"), Exception);
}

}  // namespace
