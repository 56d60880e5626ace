#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One value of a form description as it is written: an integer, an identifier (True/False,
// enum values, colour names, handler names), a string, or a set of identifiers.
struct TFormValue {
    enum class TKind { Integer, Identifier, String, Set };

    TKind Kind = TKind::Integer;
    int32_t Integer = 0;
    std::string Text;                // the identifier or the string
    std::vector<std::string> Items;  // the members of a set, in written order

    static TFormValue OfInteger(int32_t aValue);
    static TFormValue OfIdentifier(std::string aName);
    static TFormValue OfString(std::string aText);
    static TFormValue OfSet(std::vector<std::string> anItems);

    friend bool operator==(const TFormValue&, const TFormValue&) = default;
};

// The word an error message uses for a kind of value: "an integer", "a string" ...
std::string_view DescribeKind(TFormValue::TKind aKind);

// The value as the description's text writes it: 12, -3, True, alClient, 'it''s', [akLeft, akTop].
// Control characters in strings are written as #n codes between quoted runs.
std::string FormatFormValue(const TFormValue& aValue);

// Identifiers compare without regard to ASCII case, as the description's language does.
bool SameIdentifier(std::string_view a, std::string_view b);
// The identifier in lower case, as a key for maps that ignore case.
std::string IdentifierKey(std::string_view anIdentifier);
