#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Rtl/Exceptions.h"
#include "Ui/forms/FormValue.h"

class TComponent;
class TPropertyTable;

// The published interface of a streamable class: its properties in declaration order, each
// with a kind, a getter, a setter and a default, chained to the base class's table; and, for a
// form class, its published component fields and handler methods. A form description is read
// and written through these tables only.

enum class TPropertyKind { Integer, Boolean, Colour, Enum, Set, String, Event };

// The written names of an enum's values, or of a set's elements by bit number.
using TIdentTable = std::vector<std::pair<int64_t, std::string>>;

template <class E>
TIdentTable MakeIdents(std::initializer_list<std::pair<E, const char*>> anIdents) {
    TIdentTable table;
    for (const auto& [value, name] : anIdents) table.emplace_back(static_cast<int64_t>(value), name);
    return table;
}

// A value that does not fit a property, an unknown handler, or a component that does not fit
// a field. The message names the property; a reader adds the source and the line.
class EPropertyError : public Exception {
public:
    explicit EPropertyError(const std::string& aMessage) : Exception(aMessage) {}
};

// The root component whose published handlers event properties bind to, and its table.
struct THandlerSource {
    TComponent& Root;
    const TPropertyTable& Table;
};

class TPropertyInfo {
public:
    TPropertyInfo(std::string aName, TPropertyKind aKind) : FName(std::move(aName)), FKind(aKind) {}
    TPropertyInfo(const TPropertyInfo&) = delete;
    TPropertyInfo& operator=(const TPropertyInfo&) = delete;
    virtual ~TPropertyInfo() = default;

    const std::string& Name() const { return FName; }
    TPropertyKind Kind() const { return FKind; }

    // The value as a description writes it; nullopt when there is nothing to write (an event
    // without a handler bound by name).
    virtual std::optional<TFormValue> Read(const TComponent& aComponent) const = 0;
    // Applies a written value through the setter. Throws EPropertyError when it does not fit.
    virtual void Write(TComponent& aComponent, const TFormValue& aValue, const THandlerSource& aHandlers) const = 0;
    // Whether a writer stores the current value: the stored-when condition holds and the value
    // differs from the default (always, for a property without a default).
    bool IsStored(const TComponent& aComponent) const;

    void SetStoredWhen(std::function<bool(const TComponent&)> aCondition) { FStoredWhen = std::move(aCondition); }

protected:
    virtual bool DiffersFromDefault(const TComponent& aComponent) const = 0;

private:
    std::string FName;
    TPropertyKind FKind;
    std::function<bool(const TComponent&)> FStoredWhen;
};

// A published component field of a form class: `Worm1` -> TWorm* member.
class TFieldInfo {
public:
    explicit TFieldInfo(std::string aName) : FName(std::move(aName)) {}
    TFieldInfo(const TFieldInfo&) = delete;
    TFieldInfo& operator=(const TFieldInfo&) = delete;
    virtual ~TFieldInfo() = default;

    const std::string& Name() const { return FName; }
    // Points the field of aRoot at aComponent; throws EPropertyError when its class does not fit.
    virtual void Bind(TComponent& aRoot, TComponent& aComponent) const = 0;
    virtual bool IsBound(const TComponent& aRoot) const = 0;

private:
    std::string FName;
};

// A published handler method of a form class: `FormCreate` -> void (TFormMain::*)(TObject*).
class THandlerInfo {
public:
    explicit THandlerInfo(std::string aName) : FName(std::move(aName)) {}
    THandlerInfo(const THandlerInfo&) = delete;
    THandlerInfo& operator=(const THandlerInfo&) = delete;
    virtual ~THandlerInfo() = default;

    const std::string& Name() const { return FName; }

private:
    std::string FName;
};

template <class Signature>
class TTypedHandlerInfo : public THandlerInfo {
public:
    using THandlerInfo::THandlerInfo;
    // The method bound to aRoot, wrapped so that it keeps its name (TNamedHandler).
    virtual std::function<Signature> Bind(TComponent& aRoot) const = 0;
};

class TPropertyTable {
public:
    TPropertyTable(std::string aClassName, std::string aBaseClassName, std::function<bool(const TComponent&)> anIsInstance);
    TPropertyTable(const TPropertyTable&) = delete;
    TPropertyTable& operator=(const TPropertyTable&) = delete;
    ~TPropertyTable() = default;

    const std::string& ClassName() const { return FClassName; }
    const std::string& BaseClassName() const { return FBaseClassName; }
    const TPropertyTable* Base() const { return FBase.get(); }
    // How many tables lie below this one in the chain (0 for a table without a base).
    int Depth() const { return FBase ? FBase->Depth() + 1 : 0; }
    bool IsInstance(const TComponent& aComponent) const { return FIsInstance(aComponent); }

    // Every property of the chain in stored order: the base's first, then this class's own
    // in declaration order. A class that declares a property again replaces the base's entry
    // and takes its own place in the order.
    const std::vector<const TPropertyInfo*>& Properties() const { return FAllProperties; }
    const TPropertyInfo* FindProperty(std::string_view aName) const;
    std::vector<const TFieldInfo*> Fields() const;
    const TFieldInfo* FindField(std::string_view aName) const;
    const THandlerInfo* FindHandler(std::string_view aName) const;

    void AddProperty(std::unique_ptr<TPropertyInfo> aProperty);
    void AddField(std::unique_ptr<TFieldInfo> aField);
    void AddHandler(std::unique_ptr<THandlerInfo> aHandler);
    // Links the table to its base; done once, by RegisterPropertyTable.
    void SetBase(std::shared_ptr<const TPropertyTable> aBase);

private:
    void RebuildPropertyOrder();

    std::string FClassName;
    std::string FBaseClassName;
    std::function<bool(const TComponent&)> FIsInstance;
    std::shared_ptr<const TPropertyTable> FBase;
    std::vector<std::unique_ptr<TPropertyInfo>> FOwnProperties;
    std::vector<const TPropertyInfo*> FAllProperties;
    std::vector<std::unique_ptr<TFieldInfo>> FFields;
    std::vector<std::unique_ptr<THandlerInfo>> FHandlers;
};

// The process-wide set of property tables. Registration links a table to its base, which
// must already be registered (an empty base name starts a chain). Throws EPropertyError for a
// class name registered twice or an unknown base.
void RegisterPropertyTable(std::unique_ptr<TPropertyTable> aTable);
void UnregisterPropertyTable(std::string_view aClassName);
const TPropertyTable* FindPropertyTable(std::string_view aClassName);
// The table of the most derived registered class that aComponent is an instance of; nullptr
// when none fits.
const TPropertyTable* PropertyTableOf(const TComponent& aComponent);

// The value kinds' conversions between written values and the setters' values. They throw
// EPropertyError naming aProperty when a value does not fit.
namespace PropertyValues {
int64_t ToInteger(const TFormValue& aValue, std::string_view aProperty, int64_t aMin, int64_t aMax);
bool ToBoolean(const TFormValue& aValue, std::string_view aProperty);
TFormValue FromBoolean(bool aValue);
int32_t ToColour(const TFormValue& aValue, std::string_view aProperty);
TFormValue FromColour(int32_t aValue);
int64_t ToEnum(const TFormValue& aValue, std::string_view aProperty, const TIdentTable& anIdents);
TFormValue FromEnum(int64_t aValue, const TIdentTable& anIdents);
uint64_t ToSet(const TFormValue& aValue, std::string_view aProperty, const TIdentTable& anIdents);
TFormValue FromSet(uint64_t aMask, const TIdentTable& anIdents);
std::string ToString(const TFormValue& aValue, std::string_view aProperty);
std::string ToHandlerName(const TFormValue& aValue, std::string_view aProperty);
[[noreturn]] void ThrowUnknownHandler(std::string_view aProperty, std::string_view aHandler, const TPropertyTable& aRootTable);
[[noreturn]] void ThrowHandlerMismatch(std::string_view aProperty, std::string_view aHandler);
[[noreturn]] void ThrowFieldMismatch(std::string_view aField, const TComponent& aComponent);
}  // namespace PropertyValues
