/*
 * Builds form values of each kind, writes them back in the syntax the parser reads, and supplies
 * the case-blind identifier comparison used by the parser, the reader and the colour lookup. A
 * factory sets the kind and the one field that goes with it; the others keep their defaults, so
 * values made from the same input compare equal under the defaulted operator==.
 */
#include "Ui/forms/FormValue.h"

#include <algorithm>

TFormValue TFormValue::OfInteger(int32_t aValue) {
    TFormValue v;
    v.Kind = TKind::Integer;
    v.Integer = aValue;
    return v;
}

TFormValue TFormValue::OfIdentifier(std::string aName) {
    TFormValue v;
    v.Kind = TKind::Identifier;
    v.Text = std::move(aName);
    return v;
}

TFormValue TFormValue::OfString(std::string aText) {
    TFormValue v;
    v.Kind = TKind::String;
    v.Text = std::move(aText);
    return v;
}

TFormValue TFormValue::OfSet(std::vector<std::string> anItems) {
    TFormValue v;
    v.Kind = TKind::Set;
    v.Items = std::move(anItems);
    return v;
}

std::string_view DescribeKind(TFormValue::TKind aKind) {
    switch (aKind) {
    case TFormValue::TKind::Integer: return "an integer";
    case TFormValue::TKind::Identifier: return "an identifier";
    case TFormValue::TKind::String: return "a string";
    case TFormValue::TKind::Set: return "a set";
    }
    return "a value";
}

namespace {

bool IsControlCharacter(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Switches between quoted runs and #n codes, with inQuotes telling whether a quote is open: a,
// line feed, b becomes 'a'#10'b'. Bytes from 0x80 up stay inside the quotes unchanged.
std::string FormatString(const std::string& aText) {
    // Without this an empty text would write nothing after the '='.
    if (aText.empty()) return "''";
    std::string out;
    bool inQuotes = false;
    for (const char ch : aText) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsControlCharacter(c)) {
            if (inQuotes) out += '\'';
            inQuotes = false;
            out += '#';
            out += std::to_string(c);
            continue;
        }
        if (!inQuotes) out += '\'';
        inQuotes = true;
        // A quote is doubled, so it's is written as 'it''s'.
        if (ch == '\'') out += '\'';
        out += ch;
    }
    if (inQuotes) out += '\'';
    return out;
}

}  // namespace

std::string FormatFormValue(const TFormValue& aValue) {
    switch (aValue.Kind) {
    case TFormValue::TKind::Integer: return std::to_string(aValue.Integer);
    case TFormValue::TKind::Identifier: return aValue.Text;
    case TFormValue::TKind::String: return FormatString(aValue.Text);
    case TFormValue::TKind::Set: {
        std::string out = "[";
        for (size_t i = 0; i < aValue.Items.size(); ++i) {
            if (i > 0) out += ", ";
            out += aValue.Items[i];
        }
        return out + "]";
    }
    }
    return {};
}

bool SameIdentifier(std::string_view a, std::string_view b) {
    // Only A to Z are folded, whatever the locale; bytes outside ASCII must match exactly.
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// Must fold exactly as SameIdentifier does: two names share a key just when SameIdentifier holds
// for them, so change both together.
std::string IdentifierKey(std::string_view anIdentifier) {
    std::string key(anIdentifier);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}
