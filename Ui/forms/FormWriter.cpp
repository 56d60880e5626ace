/*
 * Writes a root and the components it owns as form description text, in the order the parser
 * demands: header, properties, nested blocks, `end`. WriteBlock calls itself for each owned
 * component whose BlockOf is the current one, so nesting follows parent controls while the list
 * walked is always the root's. A missing property table or an unregistered nested class throws
 * EPropertyError and no text is returned.
 */
#include "Ui/forms/FormWriter.h"

#include "Ui/forms/ClassRegistry.h"
#include "Ui/Component.h"
#include "Ui/forms/PropertyTable.h"
#include "Ui/WinControl.h"

namespace {

class TFormWriter {
public:
    explicit TFormWriter(const TComponent& aRoot) : FRoot(aRoot) {}

    std::string Write() {
        WriteBlock(FRoot, 0);
        return std::move(FText);
    }

private:
    void WriteBlock(const TComponent& aComponent, int aDepth) {
        const TPropertyTable* table = PropertyTableOf(aComponent);
        if (!table) throw EPropertyError("class " + aComponent.ClassName() + " has no property table, so it cannot be written");
        // The root is exempt because reading fills an existing root and looks up only nested
        // classes in the registry.
        if (&aComponent != &FRoot && !FindClass(aComponent.ClassName())) {
            throw EPropertyError("class " + aComponent.ClassName() + " is not registered, so a description holding " +
                                 (aComponent.Name().empty() ? "it" : aComponent.Name()) + " could not be read");
        }

        const std::string indent(static_cast<size_t>(aDepth) * 2, ' ');
        FText += indent + "object ";
        if (!aComponent.Name().empty()) FText += aComponent.Name() + ": ";
        FText += aComponent.ClassName() + "\n";
        for (const TPropertyInfo* property : table->Properties()) {
            if (!property->IsStored(aComponent)) continue;
            if (const auto value = property->Read(aComponent)) {
                FText += indent + "  " + property->Name() + " = " + FormatFormValue(*value) + "\n";
            }
        }
        // Siblings come out in the order in which the root lists them.
        for (int i = 0; i < FRoot.ComponentCount(); ++i) {
            const TComponent* owned = FRoot.Components(i);
            if (BlockOf(*owned) == &aComponent) WriteBlock(*owned, aDepth + 1);
        }
        FText += indent + "end\n";
    }

    // The block a component owned by the root is written in: its parent control's, when the
    // parent is the root or another component of the root; else the root's.
    const TComponent* BlockOf(const TComponent& aComponent) const {
        const auto* control = dynamic_cast<const TControl*>(&aComponent);
        const TWinControl* parent = control ? control->Parent() : nullptr;
        // A control whose parent is neither the root nor owned by it goes into the root's block,
        // since that parent gets no block of its own.
        if (parent && (parent == &FRoot || parent->Owner() == &FRoot)) return parent;
        return &FRoot;
    }

    const TComponent& FRoot;
    std::string FText;
};

}  // namespace

std::string WriteComponent(const TComponent& aRoot) { return TFormWriter(aRoot).Write(); }
