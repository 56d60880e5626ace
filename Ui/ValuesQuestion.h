#pragma once

#include <string>
#include <vector>

// One field of a question for several values at once (THost::AskValues): a choice among
// Items or, without Items, a whole number from Min to Max.
struct TValueField {
    std::string Label;
    std::vector<std::string> Items;
    int Min = 0;
    int Max = 0;
    // The value shown first and, once the question is accepted, the value chosen: an index into
    // Items, or the number.
    int Value = 0;
    // Shown after a number ("px").
    std::string Unit;

    // aValue within the field's range: 0..Items - 1 for a choice, Min..Max for a number.
    int Clamped(int aValue) const;
    // The value as the question shows it: the item's text, or the number with its unit.
    std::string Text() const;
    friend bool operator==(const TValueField&, const TValueField&) = default;
};
