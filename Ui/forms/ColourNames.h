#pragma once

#include <optional>
#include <string_view>

#include "Ui/Colors.h"

// The names a form description writes for colours: clBlack ... clWhite, the system colours
// clScrollBar ... clInfoBk, clNone and clDefault. Lookups by name ignore ASCII case.
std::optional<std::string_view> ColourToIdent(TColor aColour);
std::optional<TColor> IdentToColour(std::string_view aName);
