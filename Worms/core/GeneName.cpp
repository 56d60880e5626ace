/*
 * Decides whether a name can go into a gene file and come back unchanged, returning the reason
 * against it or an empty string. The name is walked one UTF-8 character at a time, and malformed
 * text ends the walk at once. Separators, control characters and characters foreign to the code
 * page are only noted, so the whole name is seen before one of them is reported, in that order.
 */
#include "Worms/core/GeneName.h"

#include <string_view>
#include <vector>

#include "Rtl/CodePage.h"
#include "Worms/core/GeneFile.h"

namespace {

// The length of the well-formed UTF-8 character at the start of aText; 0 when it is malformed.
size_t CharacterLength(std::string_view aText) {
    const auto lead = static_cast<unsigned char>(aText[0]);
    size_t length = 0;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    // Tested before the loop so that aText[i] stays in range; a character cut off by the end of
    // the name counts as malformed.
    if (length == 0 || aText.size() < length) return 0;
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(aText[i]) & 0xC0) != 0x80) return 0;
    // Overlong forms, surrogates and code points past U+10FFFF.
    const auto second = static_cast<unsigned char>(aText[1]);
    // The second byte settles these: ED A0 80 would be the surrogate U+D800, and F4 90 80 80 would
    // be U+110000.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second >= 0x90))
        return 0;
    return length;
}

bool IsControl(std::string_view aCharacter) {
    const auto first = static_cast<unsigned char>(aCharacter[0]);
    if (aCharacter.size() == 1) return first < 0x20 || first == 0x7F;
    // U+0080..U+009F
    return aCharacter.size() == 2 && first == 0xC2 && static_cast<unsigned char>(aCharacter[1]) < 0xA0;
}

}  // namespace

std::string GeneNameProblem(const std::string& aName) {
    if (aName.empty()) return "a name cannot be empty";
    std::vector<std::string> foreign;
    bool control = false;
    bool separator = false;
    for (size_t at = 0; at < aName.size();) {
        const size_t length = CharacterLength(std::string_view(aName).substr(at));
        if (length == 0) return "it is not valid UTF-8 text";
        const std::string character = aName.substr(at, length);
        at += length;
        if (length == 1 && GeneDelimiters[static_cast<unsigned char>(character[0])]) {
            // A TAB lands here and not among the control characters, because the separators are
            // tested first.
            separator = true;
        } else if (IsControl(character)) {
            control = true;
        } else if (length > 1 && FromCodePage(ToCodePage(character)) != character) {
            // Kept once however often it occurs, so the message lists each in order of first
            // appearance.
            bool known = false;
            for (const std::string& seen : foreign) known = known || seen == character;
            if (!known) foreign.push_back(character);
        }
    }
    if (separator) return "a name is one word, without spaces and without any of , . : ; =";
    if (control) return "a name holds no control characters";
    if (!foreign.empty()) {
        std::string list;
        for (const std::string& character : foreign) list += (list.empty() ? "" : " ") + character;
        return "the gene file cannot hold " + list +
               " (it keeps names in the Western European code page: English and Western European letters, "
               "digits and signs)";
    }
    return {};
}
