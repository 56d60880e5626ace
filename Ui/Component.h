#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Rtl/Object.h"
#include "Ui/FlagSet.h"
#include "Ui/UiErrors.h"

enum class TOperation { opInsert, opRemove };

enum class TComponentStateFlag { csLoading, csDesigning, csDestroying };
using TComponentState = TFlagSet<TComponentStateFlag>;

// A handler bound to an object, called with the sender.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// Calls an event handler when it is assigned. The handler is copied first, so that a handler
// which assigns its own event anew does not destroy itself while it runs.
template <class F, class... A>
void FireEvent(const F& anEvent, A&&... args) {
    if (!anEvent) return;
    const F handler = anEvent;
    handler(std::forward<A>(args)...);
}

// A component has an owner that destroys it, owns the components made with it as owner, and
// hears of every component inserted into or removed from its ownership (Notification).
//
// Owned components are made with Create<T>(owner, ...): the constructor links the object into
// its owner's list, and only once the object is complete does the owner hear opInsert, so that
// a handler can test the new component's class. Then AfterConstruction runs. Components without
// an owner are made with CreateUnowned<T>(...).
//
// Destruction: csDestroying is set on the component and everything it owns, the owned
// components are destroyed (the last first), the component leaves its owner's list and then
// the owner hears opRemove. A derived destructor that needs csDestroying during its own steps
// calls Destroying() first.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* anOwner);
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    // Throws EListError for an index outside 0..ComponentCount() - 1.
    TComponent* Components(int anIndex) const;
    // The owned component with that name (ASCII case ignored), nullptr when none.
    TComponent* FindComponent(const std::string& aName) const;

    const std::string& Name() const { return FName; }
    // Empty, or an identifier that no other component of the same owner carries (ASCII case
    // ignored); throws EComponentError otherwise.
    void SetName(const std::string& aName);

    int32_t Tag() const { return FTag; }
    void SetTag(int32_t aValue) { FTag = aValue; }

    TComponentState ComponentState() const { return FState; }
    // Marks this component and everything it owns as being in (or out of) a form designer.
    // A component made with a designing owner is designing from its base constructor on.
    void SetDesigning(bool aValue);
    // Marks the component as being read from a form description; Loaded() ends it.
    void Loading();
    virtual void Loaded();

    // Hears that aComponent joined (opInsert) or is leaving (opRemove) this component's
    // ownership, or the ownership of a component it owns, or that a component it asked
    // FreeNotification of is being destroyed. The base version passes the notice on to every
    // owned component.
    virtual void Notification(TComponent* aComponent, TOperation anOperation);
    // Asks to hear opRemove when aComponent is destroyed (and tells aComponent the same of
    // this one), whoever owns it.
    void FreeNotification(TComponent* aComponent);
    void RemoveFreeNotification(TComponent* aComponent);

    // The class name without namespace, e.g. "TWorm".
    virtual std::string ClassName() const;

    // Runs once the complete object has been made through Create<T> / CreateUnowned<T> and
    // its owner has heard opInsert. The base version does nothing.
    virtual void AfterConstruction() {}

    // Destroys every owned component, the last first.
    void DestroyComponents();

protected:
    // Sets csDestroying on this component and, recursively, on everything it owns.
    void Destroying();

private:
    template <class T, class... A>
    friend T* Create(TComponent* anOwner, A&&... args);

    void InsertNotify(TComponent* aComponent);
    void RemoveOwned(TComponent* aComponent);
    void ValidateName(const std::string& aName) const;

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    std::string FName;
    int32_t FTag = 0;
    TComponentState FState;
    bool FOwnerHeardInsert = false;
};

// Makes an owned component: constructs it (linked into anOwner's list by the base constructor),
// sends anOwner the opInsert notice, then runs AfterConstruction. If the notice or
// AfterConstruction throws, the object is destroyed and the exception passed on.
template <class T, class... A>
T* Create(TComponent* anOwner, A&&... args) {
    static_assert(std::is_base_of_v<TComponent, T>);
    if (anOwner == nullptr) throw EComponentError("Create needs an owner; use CreateUnowned for a component without one");
    auto object = std::make_unique<T>(anOwner, std::forward<A>(args)...);
    T* created = object.get();
    try {
        anOwner->InsertNotify(created);
        created->AfterConstruction();
    } catch (...) {
        object.reset();
        throw;
    }
    return object.release();  // owned by anOwner from now on
}

// Makes a component without an owner; the caller owns it.
template <class T, class... A>
std::unique_ptr<T> CreateUnowned(A&&... args) {
    static_assert(std::is_base_of_v<TComponent, T>);
    auto object = std::make_unique<T>(nullptr, std::forward<A>(args)...);
    object->AfterConstruction();
    return object;
}
