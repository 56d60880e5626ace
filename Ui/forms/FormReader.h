#pragma once

#include <string_view>

class TComponent;

// Reads a form description (see FormParser.h) into aRoot, an existing component whose class
// name the outer block must name. The root's values are applied first, in stored order; each
// nested block makes a component of the named class through the class registry, owned by the
// root, with the enclosing block's component as parent when that is a windowed control, and
// applies its values in stored order. The root's published fields are bound to the components
// of the same name, and event values to the root's published handlers. Every component read
// is in csLoading until the whole description is applied; then each gets Loaded(), the root
// first. OnCreate is not fired here.
//
// Throws EFormError naming aSource and the line for a syntax error, a missing `end`, an unknown
// class or property, a value of the wrong kind or out of range, an unknown enum value, colour,
// handler or field, and a handler or component that does not fit. An exception raised by a
// setter reaches the caller as an EFormError with the line that holds the original nested
// (std::rethrow_if_nested); a failed allocation passes unchanged. After a failure the components made so far stay with the root,
// out of the loading state.
void ReadComponentResource(TComponent& aRoot, std::string_view aText, std::string_view aSource);
