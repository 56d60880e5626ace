/*
 * Implements ownership, naming and the notices that components send each other. A component enters
 * its owner's list in the base constructor, but the owner hears of it through InsertNotify, once
 * the object is complete. Destruction runs in a fixed order: mark, tell the free-notification
 * partners, destroy the owned components, leave the owner's list, tell the owner.
 * Free-notification links are kept in the lists of both partners, so whichever dies first can
 * unlink itself from the other.
 */
#include "Ui/Component.h"

#include <algorithm>
#include <cctype>
#include <cxxabi.h>
#include <typeinfo>

namespace {

bool SameTextAscii(const std::string& a, const std::string& b) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF. Passing both ends makes texts of different length unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

bool IsIdentifier(const std::string& aName) {
    if (aName.empty()) return false;
    const auto first = static_cast<unsigned char>(aName.front());
    if (!(std::isalpha(first) || first == '_')) return false;
    return std::all_of(aName.begin(), aName.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// Does nothing when the component is not in the list, so callers need not check first.
void EraseOnce(std::vector<TComponent*>& aList, TComponent* aComponent) {
    const auto it = std::find(aList.begin(), aList.end(), aComponent);
    if (it != aList.end()) aList.erase(it);
}

}  // namespace

TComponent::TComponent(TComponent* anOwner) : FOwner(anOwner) {
    if (FOwner != nullptr) {
        FOwner->FComponents.push_back(this);
        // Set here so that derived constructors already see csDesigning.
        if (FOwner->FState.Contains(TComponentStateFlag::csDesigning)) FState.Include(TComponentStateFlag::csDesigning);
    }
}

TComponent::~TComponent() {
    Destroying();
    // Tell everyone who asked to hear of this component's end, and forget them.
    while (!FFreeNotifies.empty()) {
        TComponent* other = FFreeNotifies.back();
        // Both links are cut before the partner hears the notice. Its handler may then call
        // RemoveFreeNotification without disturbing the loop, which reads the list anew on each
        // pass.
        FFreeNotifies.pop_back();
        EraseOnce(other->FFreeNotifies, this);
        other->Notification(this, TOperation::opRemove);
    }
    DestroyComponents();
    if (FOwner != nullptr) {
        TComponent* owner = FOwner;
        // Leaving the list comes before the notice, so the owner does not pass opRemove on to the
        // object that is being destroyed.
        owner->RemoveOwned(this);
        // NOTE: the owner hears opRemove only when it heard opInsert; an object whose
        // construction failed never joined in the owner's eyes.
        if (FOwnerHeardInsert) owner->Notification(this, TOperation::opRemove);
    }
}

TComponent* TComponent::Components(int anIndex) const {
    if (anIndex < 0 || anIndex >= ComponentCount()) throw EListError::IndexOutOfBounds(anIndex);
    return FComponents[static_cast<size_t>(anIndex)];
}

TComponent* TComponent::FindComponent(const std::string& aName) const {
    if (aName.empty()) return nullptr;
    for (TComponent* component : FComponents)
        if (SameTextAscii(component->FName, aName)) return component;
    return nullptr;
}

void TComponent::ValidateName(const std::string& aName) const {
    if (aName.empty()) return;
    if (!IsIdentifier(aName)) throw EComponentError("'" + aName + "' is not a valid component name");
    if (FOwner != nullptr) {
        const TComponent* other = FOwner->FindComponent(aName);
        // Testing against this lets a component change just the case of its name, such as "edit1"
        // to "Edit1".
        if (other != nullptr && other != this)
            throw EComponentError("A component named " + aName + " already exists");
    }
}

void TComponent::SetName(const std::string& aName) {
    if (aName == FName) return;
    // Throws before FName is touched, so a refused name leaves the old one in place.
    ValidateName(aName);
    FName = aName;
}

void TComponent::SetDesigning(bool aValue) {
    if (aValue)
        FState.Include(TComponentStateFlag::csDesigning);
    else
        FState.Exclude(TComponentStateFlag::csDesigning);
    for (TComponent* component : FComponents) component->SetDesigning(aValue);
}

void TComponent::Loading() { FState.Include(TComponentStateFlag::csLoading); }

void TComponent::Loaded() { FState.Exclude(TComponentStateFlag::csLoading); }

void TComponent::Notification(TComponent* aComponent, TOperation anOperation) {
    // By index, re-reading the count: a handler may destroy owned components.
    for (size_t i = 0; i < FComponents.size(); ++i) FComponents[i]->Notification(aComponent, anOperation);
}

void TComponent::FreeNotification(TComponent* aComponent) {
    if (aComponent == nullptr || aComponent == this) return;
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), aComponent) == FFreeNotifies.end())
        FFreeNotifies.push_back(aComponent);
    // The second half of the link is tested separately, so repeated calls add no duplicates on
    // either side.
    if (std::find(aComponent->FFreeNotifies.begin(), aComponent->FFreeNotifies.end(), this) ==
        aComponent->FFreeNotifies.end())
        aComponent->FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* aComponent) {
    if (aComponent == nullptr) return;
    EraseOnce(FFreeNotifies, aComponent);
    EraseOnce(aComponent->FFreeNotifies, this);
}

std::string TComponent::ClassName() const {
    // Typeid gives the dynamic type, so during a base constructor or destructor the name is that
    // of the base class.
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The buffer from __cxa_demangle comes from malloc and must be released with std::free. If
    // demangling fails, the mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
    const auto scope = name.rfind("::");
    if (scope != std::string::npos) name.erase(0, scope + 2);
    return name;
}

// The destructor of each component calls RemoveOwned on this one, and that is what shortens the
// list and ends the loop.
void TComponent::DestroyComponents() {
    while (!FComponents.empty()) delete FComponents.back();  // removes itself from the list
}

void TComponent::Destroying() {
    // Stops a second walk: a derived destructor may have called Destroying() already, and the base
    // destructor calls it again.
    if (FState.Contains(TComponentStateFlag::csDestroying)) return;
    FState.Include(TComponentStateFlag::csDestroying);
    for (TComponent* component : FComponents) component->Destroying();
}

void TComponent::InsertNotify(TComponent* aComponent) {
    // Set before the notice goes out: if a handler throws, Create destroys the object and the
    // owner still gets the opRemove that matches its opInsert.
    aComponent->FOwnerHeardInsert = true;
    Notification(aComponent, TOperation::opInsert);
}

void TComponent::RemoveOwned(TComponent* aComponent) { EraseOnce(FComponents, aComponent); }
