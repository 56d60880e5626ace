/*
 * A field with Items is handled as an index into them, otherwise as a number, where a Max below
 * Min counts as Min.
 */
#include "Ui/ValuesQuestion.h"

#include <algorithm>

int TValueField::Clamped(int aValue) const {
    if (!Items.empty()) return std::clamp(aValue, 0, static_cast<int>(Items.size()) - 1);
    return std::clamp(aValue, Min, std::max(Min, Max));
}

std::string TValueField::Text() const {
    if (!Items.empty()) return Items[static_cast<size_t>(Clamped(Value))];
    return std::to_string(Clamped(Value)) + (Unit.empty() ? "" : " " + Unit);
}
