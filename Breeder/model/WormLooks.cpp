/*
 * Ties each worm colouring to its settings word and status text through one table, and steps
 * through the colourings in the order of WormColourings.
 */
#include "Breeder/model/WormLooks.h"

#include <iterator>

namespace {

struct TLookName {
    TWormColouring Colouring;
    const char* Word;
    const char* Text;
};
constexpr TLookName LookNames[] = {{TWormColouring::Line, "line", "line"},
                                   {TWormColouring::Walk, "walk", "colour along the walk"},
                                   {TWormColouring::Gene, "gene", "colour of the gene"}};

const TLookName& NameOf(TWormColouring aColouring) {
    for (const TLookName& name : LookNames)
        if (name.Colouring == aColouring) return name;
    // A value outside the table falls back to the first row, Line, so the reference is always
    // valid.
    return LookNames[0];
}

}  // namespace

const char* ColouringWord(TWormColouring aColouring) { return NameOf(aColouring).Word; }

// The match is exact, case included: "Line" gives none.
std::optional<TWormColouring> ColouringOfWord(std::string_view aWord) {
    for (const TLookName& name : LookNames)
        if (aWord == name.Word) return name.Colouring;
    return std::nullopt;
}

const char* ColouringText(TWormColouring aColouring) { return NameOf(aColouring).Text; }

TWormColouring NextColouring(TWormColouring aColouring) {
    const auto count = std::size(WormColourings);
    // The remainder wraps the end: Gene, at index 2 of 3, gives (2 + 1) % 3 = 0, Line.
    for (size_t i = 0; i < count; ++i)
        if (WormColourings[i] == aColouring) return WormColourings[(i + 1) % count];
    return WormColourings[0];
}
