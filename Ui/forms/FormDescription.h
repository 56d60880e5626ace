#pragma once

#include <string>
#include <vector>

#include "Ui/forms/FormValue.h"

// A form description parsed into a tree; every node keeps the line it began on so that
// errors found while applying it can name the line.

struct TFormPropertyNode {
    std::string Name;  // may be dotted: Font.Name
    TFormValue Value;
    int Line = 0;
};

struct TFormObjectNode {
    std::string Name;  // empty for an unnamed component
    std::string ClassName;
    int Line = 0;
    std::vector<TFormPropertyNode> Properties;  // in stored order
    std::vector<TFormObjectNode> Children;      // in stored order
};
