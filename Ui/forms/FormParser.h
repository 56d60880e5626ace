#pragma once

#include <string_view>

#include "Ui/forms/FormDescription.h"

// Parses the text of a form description:
//   object FormMain: TFormMain
//     Caption = 'FormMain'
//     object Worm1: TWorm
//       Align = alClient
//     end
//   end
// A block holds its `Property = value` lines first, then its nested blocks. Values are
// integers (decimal, negative, $hex), identifiers, 'quoted strings' ('' for a quote, #n for a
// character code between quoted runs) and sets [a, b]. Keywords and identifiers are not case
// sensitive. Throws EFormError naming aSource and the line on any syntax error.
TFormObjectNode ParseFormDescription(std::string_view aText, std::string_view aSource);

// Nesting deeper than this is refused, so hostile text cannot exhaust the stack.
inline constexpr int MaxFormNesting = 256;
