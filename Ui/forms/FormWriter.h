#pragma once

#include <string>

class TComponent;

// The form description of aRoot: its block with every property whose value differs from the
// default (and those always stored), in property-table order, then the components the root
// owns, in creation order, each nested in the block of its parent control (or in the root's).
// Reading it back into a fresh root of the same class gives the same components and values.
// Throws EPropertyError for a component whose class has no property table or is not
// registered, since the text could not be read back.
std::string WriteComponent(const TComponent& aRoot);
