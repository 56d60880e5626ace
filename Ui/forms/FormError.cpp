/*
 * Puts the source and line in front of a form error's message and keeps both as fields for callers
 * to query.
 */
#include "Ui/forms/FormError.h"

namespace {

std::string Compose(std::string_view aSource, int aLine, std::string_view aMessage) {
    std::string text(aSource);
    text += '(';
    text += std::to_string(aLine);
    text += "): ";
    text += aMessage;
    return text;
}

}  // namespace

EFormError::EFormError(std::string_view aSource, int aLine, std::string_view aMessage)
    : Exception(Compose(aSource, aLine, aMessage)), FSource(aSource), FLine(aLine) {}
