/*
 * Keeps one process-wide map from identifier keys to text views, which registration fills and both
 * lookups search.
 */
#include "Ui/forms/Resources.h"

#include <map>

#include "Ui/forms/FormValue.h"

namespace {

// Built on the first call, so it is ready even for a registration made during static
// initialisation.
std::map<std::string, std::string_view>& Texts() {
    static std::map<std::string, std::string_view> texts;
    return texts;
}

}  // namespace

void RegisterResourceText(std::string_view aName, std::string_view aText) { Texts().insert_or_assign(IdentifierKey(aName), aText); }

std::optional<std::string_view> FindResourceText(std::string_view aName) {
    const auto it = Texts().find(IdentifierKey(aName));
    if (it == Texts().end()) return std::nullopt;
    return it->second;
}

std::string_view ResourceText(std::string_view aName) {
    if (const auto text = FindResourceText(aName)) return *text;
    throw EResourceNotFound(std::string(aName));
}
