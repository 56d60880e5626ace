/*
 * Keeps integers and strings by component and name, in a map held by one process-wide component.
 * The first value kept for a component makes the store ask for that component's free notification,
 * which later drops the whole entry. The functions in KeptValues pass their calls to the store,
 * and the two readers add a check of the value's type.
 */
#include "Ui/forms/KeptValues.h"

#include <map>
#include <memory>
#include <variant>

#include "Ui/Component.h"
#include "Ui/forms/FormValue.h"

namespace {

using TKeptValue = std::variant<int64_t, std::string>;

// Holds the values and hears, through FreeNotification, when a component it holds values
// for is destroyed, so that no entry outlives its component.
class TKeptValueStore : public TComponent {
public:
    explicit TKeptValueStore(TComponent* anOwner) : TComponent(anOwner) {}

    const TKeptValue* Find(const TComponent& aComponent, std::string_view aName) const {
        const auto values = FValues.find(&aComponent);
        if (values == FValues.end()) return nullptr;
        const auto value = values->second.find(IdentifierKey(aName));
        return value == values->second.end() ? nullptr : &value->second;
    }

    void Store(TComponent& aComponent, std::string_view aName, TKeptValue aValue) {
        auto [values, added] = FValues.try_emplace(&aComponent);
        // One request per entry is enough, so it is made when the entry is new. If it throws, the
        // entry is taken out again; otherwise a later call would find it and never ask.
        if (added) {
            try {
                FreeNotification(&aComponent);
            } catch (...) {
                FValues.erase(values);
                throw;
            }
        }
        // A later value under the same name replaces the earlier one, even one of the other type.
        values->second.insert_or_assign(IdentifierKey(aName), std::move(aValue));
    }

    void Notification(TComponent* aComponent, TOperation anOperation) override {
        TComponent::Notification(aComponent, anOperation);
        if (anOperation == TOperation::opRemove) FValues.erase(aComponent);
    }

private:
    std::map<const TComponent*, std::map<std::string, TKeptValue>> FValues;
};

TKeptValueStore& Store() {
    static const std::unique_ptr<TKeptValueStore> store = CreateUnowned<TKeptValueStore>();
    return *store;
}

}  // namespace

namespace KeptValues {

std::optional<int64_t> Number(const TComponent& aComponent, std::string_view aName) {
    const TKeptValue* value = Store().Find(aComponent, aName);
    // A number kept as text counts as absent, because std::get would throw on it.
    if (value == nullptr || !std::holds_alternative<int64_t>(*value)) return std::nullopt;
    return std::get<int64_t>(*value);
}

void SetNumber(TComponent& aComponent, std::string_view aName, int64_t aValue) { Store().Store(aComponent, aName, aValue); }

std::optional<std::string> Text(const TComponent& aComponent, std::string_view aName) {
    const TKeptValue* value = Store().Find(aComponent, aName);
    if (value == nullptr || !std::holds_alternative<std::string>(*value)) return std::nullopt;
    return std::get<std::string>(*value);
}

void SetText(TComponent& aComponent, std::string_view aName, std::string aValue) {
    Store().Store(aComponent, aName, std::move(aValue));
}

}  // namespace KeptValues
