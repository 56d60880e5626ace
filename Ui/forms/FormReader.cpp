/*
 * Applies a parsed form description to an existing root and makes the components nested in it.
 * Parsing finishes before the root is touched, so a syntax error leaves it unchanged. The tree is
 * then walked depth first: each nested component is made, put into the loading state, named, bound
 * to a root field, given its parent, then its properties, and only then its children. FLoading
 * records components in that order, and Loaded() goes out in the same order once the published
 * fields have been checked; an error while applying ends the loading state before it reaches the
 * caller.
 */
#include "Ui/forms/FormReader.h"

#include <exception>
#include <new>
#include <string>
#include <vector>

#include "Ui/forms/ClassRegistry.h"
#include "Ui/Component.h"
#include "Ui/forms/FormError.h"
#include "Ui/forms/FormParser.h"
#include "Ui/forms/PropertyTable.h"
#include "Ui/WinControl.h"

namespace {

std::string Quote(std::string_view aText) { return "'" + std::string(aText) + "'"; }

std::string Describe(const TComponent& aComponent) {
    return aComponent.Name().empty() ? "a " + aComponent.ClassName() : aComponent.Name();
}

class TFormReader {
public:
    TFormReader(TComponent& aRoot, std::string_view aSource) : FRoot(aRoot), FSource(aSource) {}

    void Read(const TFormObjectNode& aNode) {
        if (!SameIdentifier(aNode.ClassName, FRoot.ClassName())) {
            Fail(aNode.Line, "the description is of class " + aNode.ClassName + " but the component is a " + FRoot.ClassName());
        }
        // Kept for the whole reading: fields and event handlers are looked up in the root's table,
        // even for nested components.
        FRootTable = PropertyTableOf(FRoot);
        if (!FRootTable) Fail(aNode.Line, "class " + FRoot.ClassName() + " has no property table");

        try {
            StartLoading(FRoot);
            // A name equal to the current one is not set again. The comparison is case-sensitive,
            // so a change of case alone does rename the root.
            if (!aNode.Name.empty() && aNode.Name != FRoot.Name()) Guarded(aNode.Line, [&] { FRoot.SetName(aNode.Name); });
            ApplyProperties(FRoot, *FRootTable, aNode);
            ReadChildren(aNode, dynamic_cast<TWinControl*>(&FRoot));
            CheckFieldsBound(aNode);
        } catch (...) {
            EndLoadingAfterFailure();
            throw;
        }
        for (TComponent* component : FLoading) component->Loaded();
    }

private:
    void ReadChildren(const TFormObjectNode& aNode, TWinControl* aParent) {
        for (const TFormObjectNode& child : aNode.Children) ReadChild(child, aParent);
    }

    void ReadChild(const TFormObjectNode& aNode, TWinControl* aParent) {
        const TRegisteredClass* registered = FindClass(aNode.ClassName);
        if (!registered) Fail(aNode.Line, "unknown class " + aNode.ClassName + "; no class of that name is registered");

        TComponent* component = nullptr;
        // The root is passed as owner however deep the block lies; nesting in the text only
        // decides the parent.
        Guarded(aNode.Line, [&] { component = &registered->Factory(FRoot); });
        StartLoading(*component);
        if (!aNode.Name.empty()) {
            Guarded(aNode.Line, [&] { component->SetName(aNode.Name); });
            if (const TFieldInfo* field = FRootTable->FindField(aNode.Name)) {
                Guarded(aNode.Line, [&] { field->Bind(FRoot, *component); });
            }
        }
        // A component that is no control, or one inside a block whose component is not a windowed
        // control, gets no parent here but is still read.
        if (auto* control = dynamic_cast<TControl*>(component); control && aParent) {
            Guarded(aNode.Line, [&] { control->SetParent(aParent); });
        }
        const TPropertyTable* table = PropertyTableOf(*component);
        // A missing table is tolerated while the block has no properties to apply.
        if (!table && !aNode.Properties.empty()) {
            Fail(aNode.Properties.front().Line, "class " + component->ClassName() + " has no property table");
        }
        if (table) ApplyProperties(*component, *table, aNode);
        ReadChildren(aNode, dynamic_cast<TWinControl*>(component));
    }

    void ApplyProperties(TComponent& aComponent, const TPropertyTable& aTable, const TFormObjectNode& aNode) {
        const THandlerSource handlers{FRoot, *FRootTable};
        for (const TFormPropertyNode& property : aNode.Properties) {
            const TPropertyInfo* info = aTable.FindProperty(property.Name);
            if (!info) Fail(property.Line, "unknown property " + Quote(property.Name) + " of class " + aComponent.ClassName());
            // The context goes only into the message for exceptions other than property errors,
            // which are reported with their own text.
            Guarded(property.Line, [&] { info->Write(aComponent, property.Value, handlers); },
                    "property " + info->Name() + " of " + Describe(aComponent));
        }
    }

    // Runs after the whole tree is read, since a block at any depth may supply a field's
    // component. The error names the root's line because no single nested block is to blame.
    void CheckFieldsBound(const TFormObjectNode& aNode) const {
        for (const TFieldInfo* field : FRootTable->Fields()) {
            if (!field->IsBound(FRoot)) {
                Fail(aNode.Line, "published field " + field->Name() + " of " + FRootTable->ClassName() +
                                     " has no component of that name in the description");
            }
        }
    }

    // Recorded only after Loading() has returned, so Loaded() is later sent only to components
    // that entered the loading state.
    void StartLoading(TComponent& aComponent) {
        aComponent.Loading();
        FLoading.push_back(&aComponent);
    }

    // The components made before the failure, the failing one included, stay with the root
    // (fields may point at them); they leave the loading state so that the root can still be
    // used or destroyed.
    void EndLoadingAfterFailure() noexcept {
        for (TComponent* component : FLoading) {
            try {
                component->Loaded();
            } catch (...) {
                // The failure that ended the reading is the one reported.
            }
        }
    }

    // Runs anAction; a property error or any other exception but a failed allocation becomes
    // an EFormError with the line (the original nested inside, when it is not ours).
    template <class F>
    void Guarded(int aLine, F&& anAction, const std::string& aContext = {}) const {
        // The order of the handlers matters: EFormError already carries its line and passes
        // untouched, and bad_alloc must be caught before std::exception, its base, or it would be
        // wrapped.
        try {
            anAction();
        } catch (const EFormError&) {
            throw;
        } catch (const EPropertyError& error) {
            Fail(aLine, error.what());
        } catch (const std::bad_alloc&) {
            throw;  // running out of memory is no fault of the description
        } catch (const std::exception& error) {
            const std::string prefix = aContext.empty() ? std::string() : aContext + ": ";
            std::throw_with_nested(EFormError(FSource, aLine, prefix + error.what()));
        }
    }

    [[noreturn]] void Fail(int aLine, const std::string& aMessage) const { throw EFormError(FSource, aLine, aMessage); }

    TComponent& FRoot;
    std::string_view FSource;
    const TPropertyTable* FRootTable = nullptr;
    std::vector<TComponent*> FLoading;
};

}  // namespace

void ReadComponentResource(TComponent& aRoot, std::string_view aText, std::string_view aSource) {
    const TFormObjectNode description = ParseFormDescription(aText, aSource);
    TFormReader(aRoot, aSource).Read(description);
}
