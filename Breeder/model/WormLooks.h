#pragma once

#include <optional>
#include <string_view>

// How a worm's figure is coloured, on the screen and in a picture: in the worm's pen colour (the
// line, as the library's worm draws it), in a colour that runs along its walk from start to end,
// or in one colour of its own, taken from its gene.
enum class TWormColouring { Line, Walk, Gene };

// The looks in the order they are offered and cycled through.
inline constexpr TWormColouring WormColourings[] = {TWormColouring::Line, TWormColouring::Walk, TWormColouring::Gene};

// The word the settings file uses for aColouring ("line", "walk", "gene", as worms-render's --look),
// and the look of such a word (none for any other).
const char* ColouringWord(TWormColouring aColouring);
std::optional<TWormColouring> ColouringOfWord(std::string_view aWord);
// The look as the status line names it ("line", "colour along
// the walk", "colour of the gene").
const char* ColouringText(TWormColouring aColouring);
// The look after aColouring, the first again after the last.
TWormColouring NextColouring(TWormColouring aColouring);
