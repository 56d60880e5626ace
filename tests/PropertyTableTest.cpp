/*
 * Checks the tables that describe the published properties, handlers and fields of component
 * classes. A class is described by a builder, TPublished, and registered under its name with the
 * name of its base; lookups then go by name or by component and ignore case. The registry is
 * shared by the whole process, so a test that registers a class of its own takes it out again. The
 * last test covers values kept beside a component under a property's name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FormTestClasses.h"
#include "Ui/CustomPanel.h"
#include "Ui/forms/KeptValues.h"
#include "Ui/ListBox.h"
#include "Ui/Panel.h"
#include "Ui/forms/PropertyTable.h"

namespace {

class PropertyTable : public ::testing::Test {
protected:
    // Each name is followed by a space, the last one too, so the expected texts end in one.
    static std::string Names(const TPropertyTable& aTable) {
        std::string names;
        for (const TPropertyInfo* property : aTable.Properties()) names += property->Name() + " ";
        return names;
    }

    // GoogleTest builds a new fixture for each test, so this is constructed before the test's body
    // and destroyed after it.
    TTestClasses FClasses;
};

TEST_F(PropertyTable, TheChainListsTheBaseFirstAndARedeclaredPropertyTakesItsNewPlace) {
    const TPropertyTable* control = FindPropertyTable("TControl");
    ASSERT_NE(nullptr, control);
    EXPECT_EQ("Tag Left Top Width Height ExplicitLeft ExplicitTop ExplicitWidth ExplicitHeight Align Visible ", Names(*control));

    struct TSub : TProbe {
        using TProbe::TProbe;
    };
    // Align is already declared by TControl, further up the chain, and is declared again here with
    // a single identifier.
    RegisterPropertyTable(TPublished<TSub>("TSub", "TProbe").Integer("Extra", [](const TSub&) { return 0; }, [](TSub&, int) {}, 0)
                              .Enum("Align", &TSub::Align, &TSub::SetAlign, MakeIdents<TAlign>({{TAlign::alNone, "alNone"}}), TAlign::alNone));
    const TPropertyTable* sub = FindPropertyTable("tsub");
    ASSERT_NE(nullptr, sub);
    const std::string names = Names(*sub);
    // Position 0 makes this a check of the beginning: Align is gone from its old place between
    // ExplicitHeight and Visible.
    EXPECT_EQ(0u, names.find("Tag Left Top Width Height ExplicitLeft ExplicitTop ExplicitWidth ExplicitHeight Visible Count ")) << names;
    EXPECT_TRUE(names.ends_with("OnPing OnKeyDown Extra Align ")) << names;
    EXPECT_EQ(names.find("Align "), names.rfind("Align ")) << "listed once";

    // The redeclared Align accepts only the values of its own table.
    auto form = CreateUnowned<TBareForm>();
    auto* object = Create<TSub>(form.get());
    // Write takes the form and the form's table along with the value, even for a property that is
    // no handler.
    const THandlerSource handlers{*form, *FindPropertyTable("TBareForm")};
    EXPECT_THROW(sub->FindProperty("align")->Write(*object, TFormValue::OfIdentifier("alClient"), handlers), EPropertyError);
    // TSub is local to this test, while its table would stay in the registry for the tests after
    // it.
    UnregisterPropertyTable("TSub");
}

TEST_F(PropertyTable, AComponentGetsTheTableOfItsMostDerivedRegisteredClass) {
    struct TUnlistedProbe : TProbe {
        using TProbe::TProbe;
    };
    struct TUnlistedPanel : TCustomPanel {
        using TCustomPanel::TCustomPanel;
    };
    auto form = CreateUnowned<TTestForm>();
    struct TCase {
        TComponent* Component;
        const char* Table;
    };
    // An unregistered class gets the table of its nearest registered base: TUnlistedPanel derives
    // from TCustomPanel, so it gets that table and not TPanel's.
    const TCase cases[] = {
        {form.get(), "TTestForm"},
        {Create<TProbe>(form.get()), "TProbe"},
        {Create<TUnlistedProbe>(form.get()), "TProbe"},
        {Create<TPanel>(form.get()), "TPanel"},
        {Create<TUnlistedPanel>(form.get()), "TCustomPanel"},
        {Create<TListBox>(form.get()), "TListBox"},
        {Create<TTimer>(form.get()), "TTimer"},
        {Create<TComponent>(form.get()), "TComponent"},
    };
    for (const TCase& c : cases) {
        const TPropertyTable* table = PropertyTableOf(*c.Component);
        ASSERT_NE(nullptr, table) << c.Table;
        EXPECT_EQ(c.Table, table->ClassName());
    }
}

TEST_F(PropertyTable, RegistrationRefusesDuplicatesAndUnknownBases) {
    struct TCase {
        std::function<void()> Register;
        const char* Message;
    };
    // The first two cases fail on registration. The other three fail while the table is still
    // being built, since names are compared without case as each one is added; the message shows
    // the later spelling.
    const TCase cases[] = {
        {[] { RegisterPropertyTable(TPublished<TProbe>("tprobe", "TWinControl")); }, "a property table for tprobe is already registered"},
        {[] { RegisterPropertyTable(TPublished<TProbe>("TProbe2", "TNoBase")); },
         "the property table of TProbe2 needs its base TNoBase registered first"},
        {[] { TPublished<TProbe>("TProbe2").Boolean("Flag", &TProbe::Flag, &TProbe::SetFlag).Boolean("flag", &TProbe::Flag, &TProbe::SetFlag); },
         "TProbe2 declares property flag twice"},
        {[] { TPublished<TBareForm>("TForm2").Handler("Ping", &TBareForm::Ping).Handler("PING", &TBareForm::Ping); },
         "TForm2 declares handler PING twice"},
        {[] { TPublished<TTestForm>("TForm2").Field("Probe1", &TTestForm::Probe1).Field("probe1", &TTestForm::Probe1); },
         "TForm2 declares field probe1 twice"},
    };
    for (const TCase& c : cases) {
        try {
            c.Register();
            ADD_FAILURE() << "no error: " << c.Message;
        } catch (const EPropertyError& error) {
            EXPECT_STREQ(c.Message, error.what());
        }
    }
    // A refused table leaves nothing behind under its name.
    EXPECT_EQ(nullptr, FindPropertyTable("TProbe2"));
}

TEST_F(PropertyTable, KeptValuesLiveAndDieWithTheirComponent) {
    auto form = CreateUnowned<TBareForm>();
    // If values outlived their component, a later round could find the Note of an earlier probe at
    // the same address.
    for (int round = 0; round < 3; ++round) {
        auto* probe = Create<TProbe>(form.get());
        EXPECT_FALSE(KeptValues::Text(*probe, "Note").has_value()) << "round " << round << ": nothing left from an earlier probe";
        EXPECT_FALSE(FindPropertyTable("TProbe")->FindProperty("Note")->IsStored(*probe));
        KeptValues::SetText(*probe, "note", "kept");
        KeptValues::SetNumber(*probe, "ExplicitLeft", 7);
        EXPECT_EQ("kept", KeptValues::Text(*probe, "NOTE"));
        EXPECT_EQ(7, KeptValues::Number(*probe, "explicitleft"));
        EXPECT_FALSE(KeptValues::Number(*probe, "Note").has_value()) << "a text is no number";
        EXPECT_TRUE(FindPropertyTable("TProbe")->FindProperty("Note")->IsStored(*probe));
        delete probe;  // the next probe may well reuse the address
    }
}

}  // namespace
