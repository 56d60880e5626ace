/*
 * Turns typed getters, setters, fields and methods of a class into the type-erased entries of a
 * TPropertyTable. Reading a value property runs the getter, converts the result to a common value
 * type and encodes it as a TFormValue; writing decodes first and then calls the setter. Events
 * instead look up a handler in the root's table and bind it to the root object. TPublished builds
 * the table through chained calls and remembers the last property, so a refinement must directly
 * follow the property it is meant for. Registration takes the finished table out of the builder.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "Ui/Component.h"
#include "Ui/forms/KeptValues.h"
#include "Ui/forms/NamedHandler.h"
#include "Ui/forms/PropertyTable.h"

// Builds the property table of class T in a few readable lines:
//
//   RegisterPropertyTable(TPublished<TWorm>("TWorm", "TGraphicControl")
//       .Enum("Align", &TWorm::Align, &TWorm::SetAlign, AlignIdents(), alNone)
//       .Integer("Size", &TWorm::Size, &TWorm::SetSize, 120)
//       .Colour("BackColor", &TWorm::BackColor, &TWorm::SetBackColor, clWhite)
//       .Integer("MutationProbability", &TWorm::MutationProbability, &TWorm::FMutationProbability, 50)
//       .Event("OnAudible", &TWorm::OnAudible));
//
// A getter is a const member function, a data member or a callable taking const T&; a setter
// is a member function, a data member (written straight into the field) or a callable taking
// T& and the value. A property given no default is always stored. StoredWhen and Within
// refine the property added last. A form class adds Field("Worm1", &TFormMain::Worm1) and
// Handler("FormCreate", &TFormMain::FormCreate) for its published fields and methods.
namespace PublishedDetail {

// Casts back to the class a table was built for. A mismatch means that a table was used with the
// wrong component, which is a mistake in the program and not in a form description, hence
// std::logic_error instead of EPropertyError.
template <class T>
const T& As(const TComponent& aComponent) {
    const T* object = dynamic_cast<const T*>(&aComponent);
    if (!object) throw std::logic_error("property table used with a component of another class");
    return *object;
}

template <class T>
T& As(TComponent& aComponent) {
    // Reuses the const version and its check. Casting const away is allowed here because the
    // argument was not const to begin with.
    return const_cast<T&>(As<T>(static_cast<const TComponent&>(aComponent)));
}

// Left undefined, so that a type other than std::function fails to compile.
template <class F>
struct SignatureOf;
template <class Signature>
struct SignatureOf<std::function<Signature>> {
    using Type = Signature;
};

// The plain type a getter yields, without reference and const: a getter returning const
// std::string& gives std::string. std::invoke_result_t covers member functions, data members and
// callables alike.
template <class T, class G>
using ReadType = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;

template <class R, class V>
R ConvertTo(const V& aValue) {
    // A class target is built from an int32_t, so an int64_t value is narrowed before the
    // constructor sees it. Enums, plain numbers and strings take the static_cast below.
    if constexpr (std::is_class_v<R> && std::is_integral_v<V>) {
        return R(static_cast<int32_t>(aValue));  // a checked subrange type such as TPercentage
    } else {
        return static_cast<R>(aValue);
    }
}

// Wraps any form of getter into one function type that returns V. T is named by the caller, while
// G is deduced.
template <class V, class T, class G>
std::function<V(const T&)> MakeGetter(G aGetter) {
    return [aGetter](const T& anObject) -> V {
        // An object that stands for a number is first converted to int64_t and then to V, so its
        // class needs a conversion to int64_t. Enums and built-in numbers go to V directly.
        if constexpr (std::is_integral_v<V> && std::is_class_v<ReadType<T, G>>) {
            return static_cast<V>(static_cast<int64_t>(std::invoke(aGetter, anObject)));
        } else {
            return static_cast<V>(std::invoke(aGetter, anObject));
        }
    };
}

// The counterpart of MakeGetter. R is the type the getter yields, and a setter function or
// callable is handed the value converted to it.
template <class V, class T, class R, class S>
std::function<void(T&, const V&)> MakeSetter(S aSetter) {
    return [aSetter](T& anObject, const V& aValue) {
        // For a data member the target is the field's own type and not R, so the field may differ
        // in type from what the getter returns.
        if constexpr (std::is_member_object_pointer_v<S>) {
            using TField = std::remove_cvref_t<decltype(anObject.*aSetter)>;
            anObject.*aSetter = ConvertTo<TField>(aValue);
        } else {
            std::invoke(aSetter, anObject, ConvertTo<R>(aValue));
        }
    };
}

// A property whose value is kept as V between the written form and the component.
template <class T, class V>
class TValueProperty : public TPropertyInfo {
public:
    // An empty aDefault means there is no default, which is not the same as a default of zero or
    // of an empty string.
    TValueProperty(std::string aName, TPropertyKind aKind, std::function<V(const T&)> aGetter,
                   std::function<void(T&, const V&)> aSetter, std::optional<V> aDefault)
        : TPropertyInfo(std::move(aName), aKind), FGetter(std::move(aGetter)), FSetter(std::move(aSetter)), FDefault(std::move(aDefault)) {}

    // Always yields a value, unlike an event, which may have nothing to write.
    std::optional<TFormValue> Read(const TComponent& aComponent) const override { return Encode(FGetter(As<T>(aComponent))); }

    void Write(TComponent& aComponent, const TFormValue& aValue, const THandlerSource&) const override {
        // Decoding comes before the setter, so a value that does not fit throws while the
        // component is still unchanged. The handler source matters to events only.
        const V value = Decode(aValue);
        FSetter(As<T>(aComponent), value);
    }

protected:
    bool DiffersFromDefault(const TComponent& aComponent) const override {
        // Without a default the property counts as different at all times, and the getter is not
        // called. Otherwise the comparison is made on V, not on the written form.
        return !FDefault || FGetter(As<T>(aComponent)) != *FDefault;
    }
    // The two steps in which the kinds differ. Decode must throw EPropertyError for a value it
    // cannot take, since Write passes its result straight to the setter.
    virtual TFormValue Encode(const V& aValue) const = 0;
    virtual V Decode(const TFormValue& aValue) const = 0;

private:
    std::function<V(const T&)> FGetter;
    std::function<void(T&, const V&)> FSetter;
    std::optional<V> FDefault;
};

template <class T>
class TIntegerProperty : public TValueProperty<T, int64_t> {
public:
    TIntegerProperty(std::string aName, std::function<int64_t(const T&)> aGetter, std::function<void(T&, const int64_t&)> aSetter,
                     std::optional<int64_t> aDefault, int64_t aMin, int64_t aMax)
        : TValueProperty<T, int64_t>(std::move(aName), TPropertyKind::Integer, std::move(aGetter), std::move(aSetter), aDefault),
          FMin(aMin), FMax(aMax) {}

    // Replaces the range instead of narrowing it, so the new bounds must themselves fit the type
    // that the setter takes.
    void SetRange(int64_t aMin, int64_t aMax) {
        FMin = aMin;
        FMax = aMax;
    }

protected:
    TFormValue Encode(const int64_t& aValue) const override { return TFormValue::OfInteger(static_cast<int32_t>(aValue)); }
    // The range is checked on writing only; a value read from the component is encoded without
    // this check.
    int64_t Decode(const TFormValue& aValue) const override { return PropertyValues::ToInteger(aValue, this->Name(), FMin, FMax); }

private:
    int64_t FMin;
    int64_t FMax;
};

// The inherited constructor takes the kind as an argument, so the caller has to pass the one that
// belongs to the class. The same holds for colours and strings.
template <class T>
class TBooleanProperty : public TValueProperty<T, bool> {
public:
    using TValueProperty<T, bool>::TValueProperty;

protected:
    TFormValue Encode(const bool& aValue) const override { return PropertyValues::FromBoolean(aValue); }
    bool Decode(const TFormValue& aValue) const override { return PropertyValues::ToBoolean(aValue, this->Name()); }
};

template <class T>
class TColourProperty : public TValueProperty<T, int32_t> {
public:
    using TValueProperty<T, int32_t>::TValueProperty;

protected:
    // The colour travels as a plain int32_t, so a name and a number for the same colour compare
    // equal against the default.
    TFormValue Encode(const int32_t& aValue) const override { return PropertyValues::FromColour(aValue); }
    int32_t Decode(const TFormValue& aValue) const override { return PropertyValues::ToColour(aValue, this->Name()); }
};

// Holds the value as int64_t whatever the enum type is, so one class serves all enums of T; the
// getter and setter wrappers convert to and from the real type.
template <class T>
class TEnumProperty : public TValueProperty<T, int64_t> {
public:
    TEnumProperty(std::string aName, std::function<int64_t(const T&)> aGetter, std::function<void(T&, const int64_t&)> aSetter,
                  std::optional<int64_t> aDefault, TIdentTable anIdents)
        : TValueProperty<T, int64_t>(std::move(aName), TPropertyKind::Enum, std::move(aGetter), std::move(aSetter), aDefault),
          FIdents(std::move(anIdents)) {}

protected:
    TFormValue Encode(const int64_t& aValue) const override { return PropertyValues::FromEnum(aValue, FIdents); }
    int64_t Decode(const TFormValue& aValue) const override { return PropertyValues::ToEnum(aValue, this->Name(), FIdents); }

private:
    // Used in both directions, to find the name for a value and the value for a name.
    TIdentTable FIdents;
};

// The mask is the value compared with the default, so the order in which elements were written
// does not count as a difference.
template <class T>
class TSetProperty : public TValueProperty<T, uint64_t> {
public:
    TSetProperty(std::string aName, std::function<uint64_t(const T&)> aGetter, std::function<void(T&, const uint64_t&)> aSetter,
                 std::optional<uint64_t> aDefault, TIdentTable anIdents)
        : TValueProperty<T, uint64_t>(std::move(aName), TPropertyKind::Set, std::move(aGetter), std::move(aSetter), aDefault),
          FIdents(std::move(anIdents)) {}

protected:
    TFormValue Encode(const uint64_t& aValue) const override { return PropertyValues::FromSet(aValue, FIdents); }
    uint64_t Decode(const TFormValue& aValue) const override { return PropertyValues::ToSet(aValue, this->Name(), FIdents); }

private:
    TIdentTable FIdents;
};

template <class T>
class TStringProperty : public TValueProperty<T, std::string> {
public:
    using TValueProperty<T, std::string>::TValueProperty;

protected:
    // Text passes through unchanged in both directions; Decode accepts only a value of the string
    // kind, not a bare identifier.
    TFormValue Encode(const std::string& aValue) const override { return TFormValue::OfString(aValue); }
    std::string Decode(const TFormValue& aValue) const override { return PropertyValues::ToString(aValue, this->Name()); }
};

// An event: a std::function bound to a published handler of the root by name.
template <class T, class Signature>
class TEventProperty : public TPropertyInfo {
public:
    using TEvent = std::function<Signature>;

    TEventProperty(std::string aName, std::function<TEvent(const T&)> aGetter, std::function<void(T&, TEvent)> aSetter)
        : TPropertyInfo(std::move(aName), TPropertyKind::Event), FGetter(std::move(aGetter)), FSetter(std::move(aSetter)) {}

    // An event that is unassigned or was assigned in code has no name to write, so it reads as
    // nullopt.
    std::optional<TFormValue> Read(const TComponent& aComponent) const override {
        std::string handler = BoundHandlerName(FGetter(As<T>(aComponent)));
        if (handler.empty()) return std::nullopt;
        return TFormValue::OfIdentifier(std::move(handler));
    }

    // Resolves the name in the table of the root, not of the component that has the event. The
    // checks for kind, existence and signature come before the setter, so a failed write leaves
    // the old handler in place.
    void Write(TComponent& aComponent, const TFormValue& aValue, const THandlerSource& aHandlers) const override {
        const std::string name = PropertyValues::ToHandlerName(aValue, Name());
        const THandlerInfo* handler = aHandlers.Table.FindHandler(name);
        if (!handler) PropertyValues::ThrowUnknownHandler(Name(), name, aHandlers.Table);
        // The cast succeeds only for the very same signature. A handler taking other parameters is
        // refused even if its arguments would convert.
        const auto* typed = dynamic_cast<const TTypedHandlerInfo<Signature>*>(handler);
        if (!typed) PropertyValues::ThrowHandlerMismatch(Name(), handler->Name());
        FSetter(As<T>(aComponent), typed->Bind(aHandlers.Root));
    }

protected:
    bool DiffersFromDefault(const TComponent& aComponent) const override {
        // Uses the same test as Read, so an event counts as stored exactly when Read has a name
        // for it.
        return !BoundHandlerName(FGetter(As<T>(aComponent))).empty();
    }

private:
    std::function<TEvent(const T&)> FGetter;
    std::function<void(T&, TEvent)> FSetter;
};

// T is the published class, F the class the field points to, and C the class that declares the
// member, which may be a base of T.
template <class T, class F, class C>
class TComponentField : public TFieldInfo {
public:
    TComponentField(std::string aName, F* C::*aMember) : TFieldInfo(std::move(aName)), FMember(aMember) {}

    void Bind(TComponent& aRoot, TComponent& aComponent) const override {
        // The cast both checks the class and adjusts the pointer. On a misfit the field keeps its
        // earlier value, because the throw comes before the assignment.
        F* typed = dynamic_cast<F*>(&aComponent);
        if (!typed) PropertyValues::ThrowFieldMismatch(Name(), aComponent);
        As<T>(aRoot).*FMember = typed;
    }

    // Bound means not null, so a field that code has set itself counts as well.
    bool IsBound(const TComponent& aRoot) const override { return As<T>(aRoot).*FMember != nullptr; }

private:
    F* C::*FMember;
};

// Keeps a method pointer until a root is known. C may be a base of T, as with a component field.
template <class T, class C, class R, class... A>
class TMethodHandler : public TTypedHandlerInfo<R(A...)> {
public:
    TMethodHandler(std::string aName, R (C::*aMethod)(A...)) : TTypedHandlerInfo<R(A...)>(std::move(aName)), FMethod(aMethod) {}

    std::function<R(A...)> Bind(TComponent& aRoot) const override {
        // The object is captured as a plain pointer, so the returned function must not be called
        // once the root is destroyed.
        C* object = &As<T>(aRoot);
        const auto method = FMethod;
        // The name and the method pointer are copied into the result, which therefore does not
        // depend on this entry or its table. TNamedHandler is what lets BoundHandlerName find the
        // name again later.
        return TNamedHandler<R(A...)>(this->Name(), [object, method](A... args) -> R { return (object->*method)(std::forward<A>(args)...); });
    }

private:
    R (C::*FMethod)(A...);
};

}  // namespace PublishedDetail

// A builder for one table: each call adds an entry or refines the last one and returns the builder
// for the next call. Nothing is visible to lookups until the table is registered.
template <class T>
class TPublished {
public:
    explicit TPublished(std::string aClassName, std::string aBaseClassName = {})
        : FTable(std::make_unique<TPropertyTable>(std::move(aClassName), std::move(aBaseClassName),
                                                  [](const TComponent& aComponent) {
                                                      // Every component is a TComponent, so no cast is
                                                      // needed for the root of the hierarchy. For other
                                                      // classes the test also accepts derived ones, which
                                                      // is why PropertyTableOf compares depths.
                                                      if constexpr (std::is_same_v<T, TComponent>) {
                                                          return true;
                                                      } else {
                                                          return dynamic_cast<const T*>(&aComponent) != nullptr;
                                                      }
                                                  })) {}

    // A signed 32-bit value; narrower getter types (a byte) narrow the accepted range to theirs.
    template <class G, class S>
    TPublished& Integer(std::string aName, G aGetter, S aSetter, std::optional<int64_t> aDefault = std::nullopt) {
        using R = PublishedDetail::ReadType<T, G>;
        int64_t low = INT32_MIN;
        int64_t high = INT32_MAX;
        // For a getter that returns an unsigned byte the range becomes max(INT32_MIN, 0) = 0 to
        // min(INT32_MAX, 255) = 255. A class type has no such limits to ask for here and keeps the
        // full 32-bit range, so it must do any tighter check itself.
        if constexpr (std::is_integral_v<R>) {
            low = std::max<int64_t>(low, static_cast<int64_t>(std::numeric_limits<R>::min()));
            high = std::min<int64_t>(high, static_cast<int64_t>(std::numeric_limits<R>::max()));
        }
        auto property = std::make_unique<PublishedDetail::TIntegerProperty<T>>(
            std::move(aName), PublishedDetail::MakeGetter<int64_t, T>(aGetter), PublishedDetail::MakeSetter<int64_t, T, R>(aSetter),
            aDefault, low, high);
        // Taken before the move. Moving the unique_ptr does not move the property, so the pointer
        // remains good and equals FLast after Add.
        FLastInteger = property.get();
        return Add(std::move(property));
    }

    template <class G, class S>
    TPublished& Boolean(std::string aName, G aGetter, S aSetter, std::optional<bool> aDefault = std::nullopt) {
        using R = PublishedDetail::ReadType<T, G>;
        // The setter receives the getter's type R, so a flag held in another type can be published
        // too, as long as it converts to and from bool.
        return Add(std::make_unique<PublishedDetail::TBooleanProperty<T>>(std::move(aName), TPropertyKind::Boolean,
                                                                          PublishedDetail::MakeGetter<bool, T>(aGetter),
                                                                          PublishedDetail::MakeSetter<bool, T, R>(aSetter), aDefault));
    }

    // A colour, written as its name where it has one (clBlack, clBtnFace ...), else as a number.
    template <class G, class S>
    TPublished& Colour(std::string aName, G aGetter, S aSetter, std::optional<int32_t> aDefault = std::nullopt) {
        using R = PublishedDetail::ReadType<T, G>;
        return Add(std::make_unique<PublishedDetail::TColourProperty<T>>(std::move(aName), TPropertyKind::Colour,
                                                                         PublishedDetail::MakeGetter<int32_t, T>(aGetter),
                                                                         PublishedDetail::MakeSetter<int32_t, T, R>(aSetter), aDefault));
    }

    // R comes from the getter alone. std::type_identity_t keeps the default out of deduction, so a
    // plain value such as alNone converts to std::optional<R>.
    template <class G, class S, class R = PublishedDetail::ReadType<T, G>>
    TPublished& Enum(std::string aName, G aGetter, S aSetter, TIdentTable anIdents,
                     std::type_identity_t<std::optional<R>> aDefault = std::nullopt) {
        std::optional<int64_t> value;
        // An empty default must stay empty; turning it into 0 would suppress the value whose
        // number is 0.
        if (aDefault) value = static_cast<int64_t>(*aDefault);
        return Add(std::make_unique<PublishedDetail::TEnumProperty<T>>(std::move(aName), PublishedDetail::MakeGetter<int64_t, T>(aGetter),
                                                                       PublishedDetail::MakeSetter<int64_t, T, R>(aSetter), value,
                                                                       std::move(anIdents)));
    }

    // A set of identifiers; the getter and setter exchange a mask whose bit n is the element
    // that anIdents names with n.
    template <class G, class S>
    TPublished& Set(std::string aName, G aGetter, S aSetter, TIdentTable anIdents, std::optional<uint64_t> aDefault = std::nullopt) {
        using R = PublishedDetail::ReadType<T, G>;
        // The default is a mask as well: a default of elements 0 and 2 is passed as 1 | 4 = 5.
        return Add(std::make_unique<PublishedDetail::TSetProperty<T>>(std::move(aName), PublishedDetail::MakeGetter<uint64_t, T>(aGetter),
                                                                      PublishedDetail::MakeSetter<uint64_t, T, R>(aSetter), aDefault,
                                                                      std::move(anIdents)));
    }

    template <class G, class S>
    TPublished& String(std::string aName, G aGetter, S aSetter, std::optional<std::string> aDefault = std::nullopt) {
        // The setter gets a std::string whatever the getter returns, so a getter may yield another
        // type that converts to std::string.
        return Add(std::make_unique<PublishedDetail::TStringProperty<T>>(
            std::move(aName), TPropertyKind::String, PublishedDetail::MakeGetter<std::string, T>(aGetter),
            PublishedDetail::MakeSetter<std::string, T, std::string>(aSetter), std::move(aDefault)));
    }

    // An event, as a public std::function member or through a getter and a setter; stored
    // when a handler was bound to it by name.
    template <class C, class Signature>
    TPublished& Event(std::string aName, std::function<Signature> C::*aMember) {
        using TEvent = std::function<Signature>;
        // The getter returns a copy of the std::function, and the copy still contains the
        // TNamedHandler with its name. Assigning replaces the handler the event had before.
        return Add(std::make_unique<PublishedDetail::TEventProperty<T, Signature>>(
            std::move(aName), [aMember](const T& anObject) -> TEvent { return anObject.*aMember; },
            [aMember](T& anObject, TEvent aHandler) { anObject.*aMember = std::move(aHandler); }));
    }

    // For events reached through functions. E must be a std::function, because the signature that
    // a handler has to match is taken from it.
    template <class G, class S, class E = PublishedDetail::ReadType<T, G>>
    TPublished& Event(std::string aName, G aGetter, S aSetter) {
        return Add(std::make_unique<PublishedDetail::TEventProperty<T, typename PublishedDetail::SignatureOf<E>::Type>>(
            std::move(aName), [aGetter](const T& anObject) -> E { return std::invoke(aGetter, anObject); },
            [aSetter](T& anObject, E aHandler) { std::invoke(aSetter, anObject, std::move(aHandler)); }));
    }

    // The property added last is stored only while aCondition holds (and it differs from its default).
    TPublished& StoredWhen(std::function<bool(const T&)> aCondition) {
        // Nothing can be refined before the first property. A second call for the same property
        // replaces the earlier condition and does not combine with it, which also goes for the
        // condition a kept property without a default already has.
        if (!FLast) throw std::logic_error("StoredWhen needs a property before it");
        // The table works with TComponent, so the typed condition is wrapped in a function that
        // casts first.
        FLast->SetStoredWhen([condition = std::move(aCondition)](const TComponent& aComponent) {
            return condition(PublishedDetail::As<T>(aComponent));
        });
        return *this;
    }

    // The integer property added last accepts only aMin..aMax.
    TPublished& Within(int64_t aMin, int64_t aMax) {
        // FLastInteger still points to an earlier integer property after one of another kind was
        // added. Comparing it with FLast makes Integer, Colour, Within throw instead of changing
        // the integer property further back.
        if (!FLastInteger || FLastInteger != FLast) throw std::logic_error("Within needs an integer property before it");
        FLastInteger->SetRange(aMin, aMax);
        return *this;
    }

    // Values class T does not act on, kept beside the component (KeptValues) so that a round
    // trip stores them again. Until set such a value reads as its default; one without a
    // default is stored once it was set.
    TPublished& KeptInteger(std::string aName, std::optional<int64_t> aDefault = std::nullopt) {
        // The key is copied before aName is moved into the property, because the getter, the
        // setter and the stored condition need it afterwards.
        const std::string key = aName;
        Integer(std::move(aName), KeptNumberGetter<int64_t>(key, aDefault), KeptNumberSetter<int64_t>(key), aDefault);
        return StoredWhenKept(key, aDefault.has_value());
    }
    TPublished& KeptBoolean(std::string aName, std::optional<bool> aDefault = std::nullopt) {
        const std::string key = aName;
        // Kept as the number 0 or 1, since the store has no type of its own for flags.
        Boolean(std::move(aName), KeptNumberGetter<bool>(key, aDefault), KeptNumberSetter<bool>(key), aDefault);
        return StoredWhenKept(key, aDefault.has_value());
    }
    TPublished& KeptColour(std::string aName, std::optional<int32_t> aDefault = std::nullopt) {
        const std::string key = aName;
        // The colour number is what is kept, so a colour read by name is held as its value and
        // gets its name back on writing.
        Colour(std::move(aName), KeptNumberGetter<int32_t>(key, aDefault), KeptNumberSetter<int32_t>(key), aDefault);
        return StoredWhenKept(key, aDefault.has_value());
    }
    // E occurs only in the default, so a caller has to name it unless it passes a
    // std::optional<E>.
    template <class E>
    TPublished& KeptEnum(std::string aName, TIdentTable anIdents, std::optional<E> aDefault = std::nullopt) {
        const std::string key = aName;
        std::optional<int64_t> value;
        if (aDefault) value = static_cast<int64_t>(*aDefault);
        // The getter yields int64_t, so the default is passed in that type too and no E reaches
        // the property.
        Enum(std::move(aName), KeptNumberGetter<int64_t>(key, value), KeptNumberSetter<int64_t>(key), std::move(anIdents), value);
        return StoredWhenKept(key, aDefault.has_value());
    }
    TPublished& KeptSet(std::string aName, TIdentTable anIdents, std::optional<uint64_t> aDefault = std::nullopt) {
        const std::string key = aName;
        // The mask is kept as int64_t and cast back on reading. The bits survive the two casts,
        // including bit 63.
        Set(std::move(aName), KeptNumberGetter<uint64_t>(key, aDefault), KeptNumberSetter<uint64_t>(key), std::move(anIdents), aDefault);
        return StoredWhenKept(key, aDefault.has_value());
    }
    TPublished& KeptString(std::string aName, std::optional<std::string> aDefault = std::nullopt) {
        const std::string key = aName;
        // Both the flag and the fallback are taken here because aDefault is moved into the
        // property below.
        const bool hasDefault = aDefault.has_value();
        std::string fallback = aDefault.value_or(std::string());
        String(
            std::move(aName),
            [key, fallback = std::move(fallback)](const T& anObject) { return KeptValues::Text(anObject, key).value_or(fallback); },
            [key](T& anObject, const std::string& aValue) { KeptValues::SetText(anObject, key, aValue); }, std::move(aDefault));
        return StoredWhenKept(key, hasDefault);
    }

    template <class F, class C>
    TPublished& Field(std::string aName, F* C::*aMember) {
        // A null field stays as it is at this point; only the member pointer is recorded, and Bind
        // sets the field of a particular root later.
        FTable->AddField(std::make_unique<PublishedDetail::TComponentField<T, F, C>>(std::move(aName), aMember));
        return *this;
    }

    template <class C, class R, class... A>
    TPublished& Handler(std::string aName, R (C::*aMethod)(A...)) {
        // The parameter types become part of the entry's type, which TEventProperty::Write later
        // tests against the event's signature.
        FTable->AddHandler(std::make_unique<PublishedDetail::TMethodHandler<T, C, R, A...>>(std::move(aName), aMethod));
        return *this;
    }

    // Adds a group of properties that several classes share: `.Apply(PublishFont<TPanel>)`.
    template <class F>
    TPublished& Apply(F aGroup) {
        // The group receives the builder itself, so its properties take their place in the order
        // here, and a refinement after Apply affects the last property the group added.
        aGroup(*this);
        return *this;
    }

    // Hands over the table and leaves the builder without one, so no entries may be added
    // afterwards.
    std::unique_ptr<TPropertyTable> Release() { return std::move(FTable); }

private:
    template <class V>
    static auto KeptNumberGetter(const std::string& aKey, std::optional<V> aDefault) {
        // Without a default the fallback is V{}, that is 0 or false. It is not written for an
        // untouched component, because StoredWhenKept then demands a kept value.
        return [aKey, fallback = aDefault.value_or(V{})](const T& anObject) -> V {
            const auto value = KeptValues::Number(anObject, aKey);
            return value ? static_cast<V>(*value) : fallback;
        };
    }

    template <class V>
    static auto KeptNumberSetter(const std::string& aKey) {
        // Each kind of number goes into the store as int64_t; the getter casts it back to V.
        return [aKey](T& anObject, V aValue) { KeptValues::SetNumber(anObject, aKey, static_cast<int64_t>(aValue)); };
    }

    TPublished& StoredWhenKept(const std::string& aKey, bool aHasDefault) {
        // With a default, a value that was never set reads as that default and is left out by the
        // comparison, so no condition is needed.
        if (aHasDefault) return *this;
        return StoredWhen([aKey](const T& anObject) {
            // Numbers and text are both asked for, because this helper serves every kept kind and
            // a name holds just one of the two.
            return KeptValues::Number(anObject, aKey).has_value() || KeptValues::Text(anObject, aKey).has_value();
        });
    }

    TPublished& Add(std::unique_ptr<TPropertyInfo> aProperty) {
        // The pointer is taken before the move empties aProperty. It does not own the property;
        // the table does.
        FLast = aProperty.get();
        FTable->AddProperty(std::move(aProperty));
        return *this;
    }

    std::unique_ptr<TPropertyTable> FTable;
    // Null until the first property is added, which is how StoredWhen notices that it was called
    // too early.
    TPropertyInfo* FLast = nullptr;
    PublishedDetail::TIntegerProperty<T>* FLastInteger = nullptr;
};

// Chained calls return a reference to the builder, so a chain that starts from a temporary arrives
// here as an lvalue. The temporary lives until the end of the full expression, long enough for
// Release.
template <class T>
void RegisterPropertyTable(TPublished<T>& aPublished) {
    RegisterPropertyTable(aPublished.Release());
}

// Takes a builder passed directly as a temporary, with no chained call after its constructor, or
// one that was moved.
template <class T>
void RegisterPropertyTable(TPublished<T>&& aPublished) {
    RegisterPropertyTable(aPublished.Release());
}
