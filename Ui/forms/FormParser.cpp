/*
 * Turns the text of a form description into a tree of object nodes by recursive descent with one
 * token of lookahead. TLexer cuts the text into tokens, each stamped with its line; TParser holds
 * the current token, decides from it which rule applies, and advances once it has taken what it
 * needs. On entry to a parsing method the current token is the first of its construct, and on
 * return it is the first one after it. The first error throws EFormError and no partial tree is
 * returned.
 */
#include "Ui/forms/FormParser.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "Ui/forms/FormError.h"

namespace {

enum class TTokenKind { Identifier, Integer, String, Symbol, EndOfText };

struct TToken {
    TTokenKind Kind = TTokenKind::EndOfText;
    std::string Text;  // identifier, string contents, or the symbol character
    int32_t Integer = 0;
    int Line = 1;
};

bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentPart(char c) { return IsIdentStart(c) || IsDigit(c); }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

std::string Quote(std::string_view aText) { return "'" + std::string(aText) + "'"; }

std::string DescribeToken(const TToken& aToken) {
    switch (aToken.Kind) {
    case TTokenKind::Identifier: return Quote(aToken.Text);
    case TTokenKind::Integer: return "the number " + std::to_string(aToken.Integer);
    case TTokenKind::String: return "a string";
    case TTokenKind::Symbol: return Quote(aToken.Text);
    case TTokenKind::EndOfText: return "the end of the text";
    }
    return "a token";
}

// Keeps views of the text and the source name, so both must outlive the lexer; tokens own copies
// of their text. Only SkipBlanks counts lines, which is enough because no token can contain a line
// break.
class TLexer {
public:
    TLexer(std::string_view aText, std::string_view aSource) : FText(aText), FSource(aSource) {}

    TToken Next() {
        SkipBlanks();
        TToken token;
        // The end of the text is reported on the line of the last token, not below it.
        token.Line = FPos >= FText.size() ? FLastTokenLine : FLine;
        if (FPos >= FText.size()) return token;
        FLastTokenLine = FLine;
        const char c = FText[FPos];
        // The first character alone fixes the kind of token. A '-' belongs to the number that
        // follows, so the language has no minus symbol.
        if (IsIdentStart(c)) {
            token.Kind = TTokenKind::Identifier;
            token.Text = ReadIdentifier();
        } else if (IsDigit(c) || c == '$' || c == '-') {
            token.Kind = TTokenKind::Integer;
            token.Integer = ReadInteger();
        } else if (c == '\'' || c == '#') {
            token.Kind = TTokenKind::String;
            token.Text = ReadString();
        } else if (c == '=' || c == ':' || c == '[' || c == ']' || c == ',') {
            token.Kind = TTokenKind::Symbol;
            token.Text = std::string(1, c);
            ++FPos;
        } else {
            Fail(FLine, "unexpected character " + DescribeCharacter(c));
        }
        return token;
    }

    [[noreturn]] void Fail(int aLine, const std::string& aMessage) const { throw EFormError(FSource, aLine, aMessage); }

private:
    static std::string DescribeCharacter(char c) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 0x20 && code < 0x7F) return Quote(std::string(1, c));
        return "#" + std::to_string(code);
    }

    void SkipBlanks() {
        while (FPos < FText.size()) {
            const char c = FText[FPos];
            if (c == '\n') {
                ++FLine;
            } else if (c != ' ' && c != '\t' && c != '\r') {
                return;
            }
            ++FPos;
        }
    }

    std::string ReadIdentifier() {
        const size_t start = FPos;
        // Font.Name comes back as one identifier. A dot not followed by a letter or underscore is
        // left unread, so the next call of Next refuses it as an unexpected character, as in
        // Font.1.
        for (;;) {
            while (FPos < FText.size() && IsIdentPart(FText[FPos])) ++FPos;
            // A dot joins the parts of a sub-property name: Font.Name.
            if (FPos + 1 < FText.size() && FText[FPos] == '.' && IsIdentStart(FText[FPos + 1])) {
                ++FPos;
                continue;
            }
            return std::string(FText.substr(start, FPos - start));
        }
    }

    int32_t ReadInteger() {
        const bool negative = FText[FPos] == '-';
        if (negative) ++FPos;
        const bool hex = FPos < FText.size() && FText[FPos] == '$';
        if (hex) ++FPos;
        const size_t start = FPos;
        while (FPos < FText.size() && (hex ? IsHexDigit(FText[FPos]) : IsDigit(FText[FPos]))) ++FPos;
        const std::string_view digits = FText.substr(start, FPos - start);
        if (digits.empty()) Fail(FLine, hex ? "'$' must be followed by hexadecimal digits" : "'-' must be followed by a number");
        // Refuses 12ab as a whole instead of splitting it into 12 and ab.
        if (FPos < FText.size() && IsIdentPart(FText[FPos])) Fail(FLine, "malformed number");

        // Hexadecimal digits give the 32 bits as written, so $FF00000F is the system colour it
        // spells; decimal numbers, and the sign, must stay within a signed 32-bit integer.
        int64_t magnitude = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, hex ? 16 : 10);
        // Digits that overflow 64 bits make from_chars report an error; shorter hexadecimal ones
        // must still fit in 32 bits, so $100000000 is refused here.
        bool fits = error == std::errc() && end == digits.data() + digits.size() && (!hex || magnitude <= INT64_C(0xFFFFFFFF));
        int64_t value = 0;
        if (fits) {
            // Hexadecimal goes through uint32_t to int32_t, so $FFFFFFFF becomes -1, while decimal
            // 4294967295 is kept as it is and fails the range check below.
            value = hex ? static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(magnitude))) : magnitude;
            // Negating in 64 bits lets decimal -2147483648 through, although its magnitude alone
            // exceeds INT32_MAX. -$10 gives -16, but -$80000000 turns into +2147483648 and is
            // refused.
            if (negative) value = -value;
            fits = value >= INT32_MIN && value <= INT32_MAX;
        }
        if (!fits) Fail(FLine, "number out of range: " + std::string(negative ? "-" : "") + (hex ? "$" : "") + std::string(digits));
        return static_cast<int32_t>(value);
    }

    // A string is a run of 'quoted' parts and #n character codes with nothing between them.
    std::string ReadString() {
        std::string text;
        // 'a'#10'b' yields three characters: a, a line feed and b. A blank between parts ends the
        // token, and the parser then refuses the second string where it expects a property.
        while (FPos < FText.size()) {
            if (FText[FPos] == '\'') {
                ++FPos;
                for (;;) {
                    if (FPos >= FText.size() || FText[FPos] == '\n' || FText[FPos] == '\r') Fail(FLine, "unterminated string");
                    const char c = FText[FPos++];
                    // A doubled quote stands for one and keeps the run open: 'it''s' gives it's,
                    // and '''' gives a single quote.
                    if (c != '\'') {
                        text += c;
                    } else if (FPos < FText.size() && FText[FPos] == '\'') {
                        text += '\'';
                        ++FPos;
                    } else {
                        break;
                    }
                }
            } else if (FText[FPos] == '#') {
                ++FPos;
                const size_t start = FPos;
                while (FPos < FText.size() && IsDigit(FText[FPos])) ++FPos;
                int code = 0;
                const auto [end, error] = std::from_chars(FText.data() + start, FText.data() + FPos, code);
                // A bare # has start == FPos, #256 fails the limit, and a run of digits too long
                // for an int fails in from_chars. #0 is accepted and puts a NUL in the string.
                if (start == FPos || error != std::errc() || code > 255) Fail(FLine, "'#' must be followed by a character code 0..255");
                text += static_cast<char>(code);
            } else {
                break;
            }
        }
        return text;
    }

    std::string_view FText;
    std::string_view FSource;
    size_t FPos = 0;
    int FLine = 1;
    int FLastTokenLine = 1;
};

class TParser {
public:
    TParser(std::string_view aText, std::string_view aSource) : FLexer(aText, aSource) { Advance(); }

    TFormObjectNode ParseDocument() {
        if (!IsKeyword("object")) Fail("expected 'object' but found " + DescribeToken(FToken));
        TFormObjectNode root = ParseObject(1);
        // Text after the outer 'end' is an error, so a description holds exactly one root object.
        if (FToken.Kind != TTokenKind::EndOfText) Fail("expected the end of the text but found " + DescribeToken(FToken));
        return root;
    }

private:
    // Parses `object [Name:] Class ... end`; the current token is `object`.
    TFormObjectNode ParseObject(int aDepth) {
        // The root is depth 1, so 256 levels are accepted and the 257th is refused before it
        // recurses further.
        if (aDepth > MaxFormNesting) Fail("objects nested more than " + std::to_string(MaxFormNesting) + " deep");
        TFormObjectNode node;
        node.Line = FToken.Line;
        Advance();
        // Whether this is a name or a class is known only from the next token: in `object Worm1:
        // TWorm` the colon makes Worm1 the name, while `object TWorm` leaves the name empty.
        std::string first = ExpectIdentifier("a component name or class name");
        if (IsSymbol(":")) {
            Advance();
            node.Name = std::move(first);
            node.ClassName = ExpectIdentifier("a class name");
        } else {
            node.ClassName = std::move(first);
        }
        for (;;) {
            if (FToken.Kind == TTokenKind::EndOfText) {
                Fail("missing 'end' of object " + Quote(node.Name.empty() ? node.ClassName : node.Name) + " begun at line " +
                     std::to_string(node.Line));
            }
            if (IsKeyword("end")) {
                Advance();
                return node;
            }
            if (IsKeyword("object")) {
                node.Children.push_back(ParseObject(aDepth + 1));
                continue;
            }
            if (FToken.Kind != TTokenKind::Identifier) Fail("expected a property, 'object' or 'end' but found " + DescribeToken(FToken));
            // Keeps a block's properties ahead of its children, the order in which the reader
            // applies them.
            if (!node.Children.empty()) Fail("property " + Quote(FToken.Text) + " after a nested object; properties come first");
            node.Properties.push_back(ParseProperty());
        }
    }

    TFormPropertyNode ParseProperty() {
        TFormPropertyNode property;
        property.Line = FToken.Line;
        property.Name = FToken.Text;
        Advance();
        if (!IsSymbol("=")) Fail("expected '=' after " + Quote(property.Name) + " but found " + DescribeToken(FToken));
        Advance();
        property.Value = ParseValue(property.Name);
        return property;
    }

    TFormValue ParseValue(const std::string& aProperty) {
        TFormValue value;
        switch (FToken.Kind) {
        case TTokenKind::Integer: value = TFormValue::OfInteger(FToken.Integer); break;
        case TTokenKind::String: value = TFormValue::OfString(FToken.Text); break;
        case TTokenKind::Identifier:
            // `Caption =` with nothing after it would otherwise take the following 'end' or
            // 'object' as its value and fail later, far from the cause. These two words can
            // therefore never be identifier values.
            if (IsKeyword("object") || IsKeyword("end")) Fail("missing value of " + Quote(aProperty));
            value = TFormValue::OfIdentifier(FToken.Text);
            break;
        case TTokenKind::Symbol:
            // ParseSet consumes its own closing bracket, so it returns directly and skips the
            // Advance below.
            if (FToken.Text == "[") return ParseSet();
            [[fallthrough]];
        case TTokenKind::EndOfText:
            Fail("expected a value of " + Quote(aProperty) + " but found " + DescribeToken(FToken));
        }
        Advance();
        return value;
    }

    TFormValue ParseSet() {
        std::vector<std::string> items;
        Advance();
        if (IsSymbol("]")) {
            Advance();
            return TFormValue::OfSet(std::move(items));
        }
        for (;;) {
            // Reached at the start and after each comma, so a trailing comma as in [akLeft,] is an
            // error. Duplicate elements are kept, in written order.
            items.push_back(ExpectIdentifier("a set element"));
            if (IsSymbol("]")) {
                Advance();
                return TFormValue::OfSet(std::move(items));
            }
            if (!IsSymbol(",")) Fail("expected ',' or ']' in a set but found " + DescribeToken(FToken));
            Advance();
        }
    }

    std::string ExpectIdentifier(const char* aWhat) {
        if (FToken.Kind != TTokenKind::Identifier) Fail(std::string("expected ") + aWhat + " but found " + DescribeToken(FToken));
        std::string text = std::move(FToken.Text);
        Advance();
        return text;
    }

    bool IsKeyword(std::string_view aWord) const { return FToken.Kind == TTokenKind::Identifier && SameIdentifier(FToken.Text, aWord); }
    bool IsSymbol(std::string_view aSymbol) const { return FToken.Kind == TTokenKind::Symbol && FToken.Text == aSymbol; }
    void Advance() { FToken = FLexer.Next(); }
    [[noreturn]] void Fail(const std::string& aMessage) const { FLexer.Fail(FToken.Line, aMessage); }

    TLexer FLexer;
    TToken FToken;
};

}  // namespace

// The parser and its views live only for this call; the tree owns its strings, so aText need not
// outlive it.
TFormObjectNode ParseFormDescription(std::string_view aText, std::string_view aSource) {
    return TParser(aText, aSource).ParseDocument();
}
