/*
 * Maps class names to component factories for the whole program; names with the same IdentifierKey
 * count as one class.
 */
#include "Ui/forms/ClassRegistry.h"

#include <map>
#include <memory>

#include "Ui/forms/FormValue.h"

namespace {

// Entries live on the heap so that FindClass's pointers survive other registrations.
std::map<std::string, std::unique_ptr<TRegisteredClass>>& Registry() {
    // Made on first use, so a registration during static initialisation of another source file
    // finds it ready.
    static std::map<std::string, std::unique_ptr<TRegisteredClass>> registry;
    return registry;
}

}  // namespace

void RegisterClass(std::string_view aName, TComponentFactory aFactory) {
    if (aName.empty()) throw EClassRegistryError("a class needs a name to be registered");
    if (!aFactory) throw EClassRegistryError("class " + std::string(aName) + " is registered without a factory");
    auto entry = std::make_unique<TRegisteredClass>(TRegisteredClass{std::string(aName), std::move(aFactory)});
    // try_emplace keeps an existing entry, so a duplicate changes nothing and the message shows
    // the name registered first.
    const auto [it, inserted] = Registry().try_emplace(IdentifierKey(aName), std::move(entry));
    if (!inserted) throw EClassRegistryError("a class named " + it->second->Name + " is already registered");
}

// An unknown name is ignored; for a known one, pointers obtained from FindClass become invalid.
void UnregisterClass(std::string_view aName) { Registry().erase(IdentifierKey(aName)); }

const TRegisteredClass* FindClass(std::string_view aName) {
    const auto it = Registry().find(IdentifierKey(aName));
    return it == Registry().end() ? nullptr : it->second.get();
}
