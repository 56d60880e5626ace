/*
 * Gives glibc's short program name, or an empty string for null.
 */
#include "Rtl/ProgramName.h"

#include <cerrno>

std::string ProgramName() {
    return program_invocation_short_name != nullptr ? program_invocation_short_name : "";
}
