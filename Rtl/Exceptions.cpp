/*
 * Builds file errors that keep the code beside a text, strerror's unless the caller gives one.
 */
#include "Rtl/Exceptions.h"

#include <cstring>

EInOutError::EInOutError(int anErrorCode)
    : Exception(std::strerror(anErrorCode)), FErrorCode(anErrorCode) {}

EInOutError::EInOutError(int anErrorCode, const std::string& aMessage) : Exception(aMessage), FErrorCode(anErrorCode) {}
