#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Rtl/Exceptions.h"

// Text resources compiled into the executable (the main form's description, for instance).
// The CMake function worms_add_text_resource(target NAME file) turns a text file into a
// generated source that defines `void RegisterNAMEResource()` (declared in the generated
// header "resources/NAME.h"); the program calls it at start-up, before looking the text up.
// Names ignore ASCII case.

class EResourceNotFound : public Exception {
public:
    explicit EResourceNotFound(const std::string& aName) : Exception("Resource " + aName + " not found") {}
};

// aText must outlive every lookup (generated resources are static arrays). Registering a name
// again replaces its text.
void RegisterResourceText(std::string_view aName, std::string_view aText);
std::optional<std::string_view> FindResourceText(std::string_view aName);
// The text of aName; throws EResourceNotFound when there is none.
std::string_view ResourceText(std::string_view aName);
