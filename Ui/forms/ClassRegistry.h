#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Rtl/Exceptions.h"

class TComponent;

// Makes a component of one class, owned by anOwner (made through Create<T>, so the owner
// hears opInsert once the object is complete), and returns it.
using TComponentFactory = std::function<TComponent&(TComponent& anOwner)>;

// A name given twice to RegisterClass, or an empty name or factory.
class EClassRegistryError : public Exception {
public:
    explicit EClassRegistryError(const std::string& aMessage) : Exception(aMessage) {}
};

struct TRegisteredClass {
    std::string Name;
    TComponentFactory Factory;
};

// The process-wide registry of classes that form descriptions may name. Lookups ignore
// ASCII case. Nothing registers itself: programs and libraries register their classes from
// an explicit initialization call (RegisterToolkitClasses for the toolkit's own).
void RegisterClass(std::string_view aName, TComponentFactory aFactory);
// Removing a name that is not registered does nothing.
void UnregisterClass(std::string_view aName);
// nullptr when absent. The pointer stays valid until the name is unregistered.
const TRegisteredClass* FindClass(std::string_view aName);

// The factory for class T: `RegisterClass("TWorm", FactoryOf<TWorm>())`.
template <class T>
TComponentFactory FactoryOf() {
    return [](TComponent& anOwner) -> TComponent& { return *Create<T>(&anOwner); };
}
