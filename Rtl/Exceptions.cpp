#include "Rtl/Exceptions.h"

#include <cstring>

EInOutError::EInOutError(int anErrorCode)
    : Exception(std::strerror(anErrorCode)), FErrorCode(anErrorCode) {}
