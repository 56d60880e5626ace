/*
 * Holds the registered property tables by class name and converts written values to and from the
 * types that setters and getters use. A table is filled first and registered afterwards;
 * registration links it to its base, and from then on lookups reach inherited entries too.
 * Properties are looked up in a merged list that is rebuilt on each change, while fields and
 * handlers are searched table by table up the chain. The conversions check the kind of a written
 * value before they use it and report a misfit as EPropertyError.
 */
#include "Ui/forms/PropertyTable.h"

#include <algorithm>
#include <map>

#include "Ui/forms/ColourNames.h"
#include "Ui/Component.h"

bool TPropertyInfo::IsStored(const TComponent& aComponent) const {
    // An unset condition counts as true. The condition is asked first, so the getter is not called
    // for a property that the condition already rules out.
    return (!FStoredWhen || FStoredWhen(aComponent)) && DiffersFromDefault(aComponent);
}

TPropertyTable::TPropertyTable(std::string aClassName, std::string aBaseClassName, std::function<bool(const TComponent&)> anIsInstance)
    : FClassName(std::move(aClassName)), FBaseClassName(std::move(aBaseClassName)), FIsInstance(std::move(anIsInstance)) {}

const TPropertyInfo* TPropertyTable::FindProperty(std::string_view aName) const {
    // The merged list leaves out base entries that this class redeclares, so the match is the most
    // derived declaration.
    for (const TPropertyInfo* property : FAllProperties) {
        if (SameIdentifier(property->Name(), aName)) return property;
    }
    return nullptr;
}

std::vector<const TFieldInfo*> TPropertyTable::Fields() const {
    // The recursion puts the fields of the lowest base first. The pointers stay owned by their
    // tables and are valid only as long as those live.
    std::vector<const TFieldInfo*> fields = FBase ? FBase->Fields() : std::vector<const TFieldInfo*>();
    for (const auto& field : FFields) fields.push_back(field.get());
    return fields;
}

const TFieldInfo* TPropertyTable::FindField(std::string_view aName) const {
    for (const auto& field : FFields) {
        if (SameIdentifier(field->Name(), aName)) return field.get();
    }
    // Own fields are tried before the base's, so the search ends at the most derived match, or
    // with nullptr at the end of the chain.
    return FBase ? FBase->FindField(aName) : nullptr;
}

const THandlerInfo* TPropertyTable::FindHandler(std::string_view aName) const {
    for (const auto& handler : FHandlers) {
        if (SameIdentifier(handler->Name(), aName)) return handler.get();
    }
    return FBase ? FBase->FindHandler(aName) : nullptr;
}

void TPropertyTable::AddProperty(std::unique_ptr<TPropertyInfo> aProperty) {
    // Only this class's own properties are compared, because redeclaring an inherited property is
    // allowed and replaces it.
    for (const auto& own : FOwnProperties) {
        if (SameIdentifier(own->Name(), aProperty->Name())) {
            throw EPropertyError(FClassName + " declares property " + aProperty->Name() + " twice");
        }
    }
    FOwnProperties.push_back(std::move(aProperty));
    RebuildPropertyOrder();
}

void TPropertyTable::AddField(std::unique_ptr<TFieldInfo> aField) {
    // The lookup also walks a base that is already linked, so from then on an inherited name is
    // refused as well. The check comes before the move, which would leave aField empty.
    if (FindField(aField->Name())) throw EPropertyError(FClassName + " declares field " + aField->Name() + " twice");
    FFields.push_back(std::move(aField));
}

void TPropertyTable::AddHandler(std::unique_ptr<THandlerInfo> aHandler) {
    if (FindHandler(aHandler->Name())) throw EPropertyError(FClassName + " declares handler " + aHandler->Name() + " twice");
    FHandlers.push_back(std::move(aHandler));
}

void TPropertyTable::SetBase(std::shared_ptr<const TPropertyTable> aBase) {
    FBase = std::move(aBase);
    // The merged list was built without the base while the table was being filled, so it has to be
    // built again here.
    RebuildPropertyOrder();
}

// Merges the base's list with the own properties. With a base list of Left, Top, Color and own
// properties Color, Size the result is Left, Top, Color, Size, where Color is the own one. The
// list holds plain pointers: FOwnProperties keeps the own entries alive and FBase the inherited
// ones.
void TPropertyTable::RebuildPropertyOrder() {
    FAllProperties.clear();
    if (FBase) {
        for (const TPropertyInfo* inherited : FBase->Properties()) {
            const bool redeclared = std::any_of(FOwnProperties.begin(), FOwnProperties.end(),
                                                [&](const auto& own) { return SameIdentifier(own->Name(), inherited->Name()); });
            if (!redeclared) FAllProperties.push_back(inherited);
        }
    }
    for (const auto& own : FOwnProperties) FAllProperties.push_back(own.get());
}

namespace {

// Keyed by IdentifierKey of the class name, so lookups must build their key the same way. Being a
// local static, the map exists from the first call, even one made while other statics are
// initialised.
std::map<std::string, std::shared_ptr<const TPropertyTable>>& Tables() {
    static std::map<std::string, std::shared_ptr<const TPropertyTable>> tables;
    return tables;
}

}  // namespace

// All checks run before the map is touched, so a table that is refused leaves the registered ones
// as they were.
void RegisterPropertyTable(std::unique_ptr<TPropertyTable> aTable) {
    if (!aTable) throw EPropertyError("no property table to register");
    const std::string key = IdentifierKey(aTable->ClassName());
    if (Tables().count(key)) throw EPropertyError("a property table for " + aTable->ClassName() + " is already registered");
    if (!aTable->BaseClassName().empty()) {
        const auto base = Tables().find(IdentifierKey(aTable->BaseClassName()));
        if (base == Tables().end()) {
            throw EPropertyError("the property table of " + aTable->ClassName() + " needs its base " + aTable->BaseClassName() +
                                 " registered first");
        }
        // The link has to be made here, while the table can still be changed; the map holds it as
        // const. Sharing the base keeps it alive for this table even after the base is
        // unregistered.
        aTable->SetBase(base->second);
    }
    Tables().emplace(key, std::move(aTable));
}

// A name that is not registered is ignored. Pointers handed out for the table dangle afterwards
// unless a derived table still shares it.
void UnregisterPropertyTable(std::string_view aClassName) { Tables().erase(IdentifierKey(aClassName)); }

const TPropertyTable* FindPropertyTable(std::string_view aClassName) {
    const auto it = Tables().find(IdentifierKey(aClassName));
    return it == Tables().end() ? nullptr : it->second.get();
}

const TPropertyTable* PropertyTableOf(const TComponent& aComponent) {
    const TPropertyTable* best = nullptr;
    for (const auto& [key, table] : Tables()) {
        // Depth stands for how derived a class is: if tables of depth 0, 1 and 2 all fit, the one
        // of depth 2 wins. Among tables of equal depth the first in key order stays. Depth is
        // compared first, which saves the instance test for tables that could not win.
        if ((!best || table->Depth() > best->Depth()) && table->IsInstance(aComponent)) best = table.get();
    }
    return best;
}

namespace PropertyValues {

namespace {

std::string Quote(std::string_view aText) { return "'" + std::string(aText) + "'"; }

// The text is added for identifiers only, so that a misspelt word shows up in the message.
[[noreturn]] void ThrowKindMismatch(const TFormValue& aValue, std::string_view aProperty, std::string_view anExpected) {
    throw EPropertyError("property " + std::string(aProperty) + " expects " + std::string(anExpected) + ", not " +
                         std::string(DescribeKind(aValue.Kind)) +
                         (aValue.Kind == TFormValue::TKind::Identifier ? " (" + aValue.Text + ")" : std::string()));
}

std::string ListIdents(const TIdentTable& anIdents) {
    std::string list;
    for (const auto& [value, name] : anIdents) {
        if (!list.empty()) list += ", ";
        list += name;
    }
    return list;
}

const std::string* FindIdent(const TIdentTable& anIdents, int64_t aValue) {
    for (const auto& [value, name] : anIdents) {
        // If two names share a value, the first in the table is the one written.
        if (value == aValue) return &name;
    }
    return nullptr;
}

}  // namespace

int64_t ToInteger(const TFormValue& aValue, std::string_view aProperty, int64_t aMin, int64_t aMax) {
    if (aValue.Kind != TFormValue::TKind::Integer) ThrowKindMismatch(aValue, aProperty, "an integer");
    // Both bounds are inclusive: with 0..255 the value 255 passes and 256 throws.
    if (aValue.Integer < aMin || aValue.Integer > aMax) {
        throw EPropertyError("value " + std::to_string(aValue.Integer) + " of property " + std::string(aProperty) + " is outside " +
                             std::to_string(aMin) + ".." + std::to_string(aMax));
    }
    return aValue.Integer;
}

bool ToBoolean(const TFormValue& aValue, std::string_view aProperty) {
    if (aValue.Kind == TFormValue::TKind::Identifier) {
        if (SameIdentifier(aValue.Text, "True")) return true;
        if (SameIdentifier(aValue.Text, "False")) return false;
    }
    // Reached by other kinds and also by an identifier such as Yes, which the message then quotes
    // in brackets.
    ThrowKindMismatch(aValue, aProperty, "True or False");
}

TFormValue FromBoolean(bool aValue) { return TFormValue::OfIdentifier(aValue ? "True" : "False"); }

int32_t ToColour(const TFormValue& aValue, std::string_view aProperty) {
    // A number is taken as it stands, without a check that it has a name; only identifiers are
    // looked up.
    if (aValue.Kind == TFormValue::TKind::Integer) return aValue.Integer;
    if (aValue.Kind != TFormValue::TKind::Identifier) ThrowKindMismatch(aValue, aProperty, "a colour name or number");
    if (const auto colour = IdentToColour(aValue.Text)) return *colour;
    throw EPropertyError("unknown colour " + Quote(aValue.Text) + " for property " + std::string(aProperty));
}

TFormValue FromColour(int32_t aValue) {
    if (const auto name = ColourToIdent(aValue)) return TFormValue::OfIdentifier(std::string(*name));
    return TFormValue::OfInteger(aValue);
}

int64_t ToEnum(const TFormValue& aValue, std::string_view aProperty, const TIdentTable& anIdents) {
    if (aValue.Kind != TFormValue::TKind::Identifier) ThrowKindMismatch(aValue, aProperty, "one of " + ListIdents(anIdents));
    // Names are matched with SameIdentifier, and the value returned is the one paired with the
    // name in the table, not its position.
    for (const auto& [value, name] : anIdents) {
        if (SameIdentifier(name, aValue.Text)) return value;
    }
    throw EPropertyError("unknown value " + Quote(aValue.Text) + " for property " + std::string(aProperty) + "; expected one of " +
                         ListIdents(anIdents));
}

TFormValue FromEnum(int64_t aValue, const TIdentTable& anIdents) {
    if (const std::string* name = FindIdent(anIdents, aValue)) return TFormValue::OfIdentifier(*name);
    return TFormValue::OfInteger(static_cast<int32_t>(aValue));
}

// Builds the mask from the named elements: elements with the numbers 0 and 3 give 1 | 8 = 9. An
// empty set gives 0, and an element written twice sets the same bit again.
uint64_t ToSet(const TFormValue& aValue, std::string_view aProperty, const TIdentTable& anIdents) {
    if (aValue.Kind != TFormValue::TKind::Set) ThrowKindMismatch(aValue, aProperty, "a set [" + ListIdents(anIdents) + "]");
    uint64_t mask = 0;
    for (const std::string& item : aValue.Items) {
        const auto it = std::find_if(anIdents.begin(), anIdents.end(), [&](const auto& ident) { return SameIdentifier(ident.second, item); });
        if (it == anIdents.end()) {
            throw EPropertyError("unknown element " + Quote(item) + " in the set of property " + std::string(aProperty) +
                                 "; expected elements of " + ListIdents(anIdents));
        }
        // Shifting a 64-bit value by a negative count or by 64 and more is undefined, so the
        // number is checked before the shift.
        if (it->first < 0 || it->first >= 64) throw EPropertyError("set element " + it->second + " has no bit of its own");
        mask |= uint64_t{1} << it->first;
    }
    return mask;
}

TFormValue FromSet(uint64_t aMask, const TIdentTable& anIdents) {
    std::vector<std::string> items;
    for (const auto& [bit, name] : anIdents) {
        // Elements come out in table order, whatever order they were written in. The range test
        // must stay in front of the shift.
        if (bit >= 0 && bit < 64 && (aMask & (uint64_t{1} << bit))) items.push_back(name);
    }
    return TFormValue::OfSet(std::move(items));
}

std::string ToString(const TFormValue& aValue, std::string_view aProperty) {
    if (aValue.Kind != TFormValue::TKind::String) ThrowKindMismatch(aValue, aProperty, "a string");
    return aValue.Text;
}

// Checks the kind only. Whether the root has such a handler, and with the right parameters, is
// decided by the event property that calls this.
std::string ToHandlerName(const TFormValue& aValue, std::string_view aProperty) {
    if (aValue.Kind != TFormValue::TKind::Identifier) ThrowKindMismatch(aValue, aProperty, "a handler name");
    return aValue.Text;
}

// Names the root's class, because handlers are looked up in the root's table and not in that of
// the component with the event.
void ThrowUnknownHandler(std::string_view aProperty, std::string_view aHandler, const TPropertyTable& aRootTable) {
    throw EPropertyError("unknown handler " + Quote(aHandler) + " for " + std::string(aProperty) + "; " + aRootTable.ClassName() +
                         " publishes no such method");
}

void ThrowHandlerMismatch(std::string_view aProperty, std::string_view aHandler) {
    throw EPropertyError("handler " + Quote(aHandler) + " does not have the parameters of event " + std::string(aProperty));
}

void ThrowFieldMismatch(std::string_view aField, const TComponent& aComponent) {
    throw EPropertyError("component " + Quote(aComponent.Name()) + " of class " + aComponent.ClassName() +
                         " does not fit the published field " + std::string(aField));
}

}  // namespace PropertyValues
