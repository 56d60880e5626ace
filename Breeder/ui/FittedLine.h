#pragma once

#include <string>

class TLabel;

// Shows aText on aLabel, or as much of it as the label's width holds with a mark of the cut
// (" ..."; never within a character of several bytes), the whole text then being the label's
// hint (its tooltip).
void FitLine(TLabel& aLabel, const std::string& aText);
