#pragma once

#include <string>

#include "Rtl/Exceptions.h"

// The library's exception base class. Nothing raises a bare EWorm.
class EWorm : public Exception {
public:
    explicit EWorm(const std::string& aMessage) : Exception(aMessage) {}
};

// A gene collection file that cannot be read as one.
class EInvalidFile : public EWorm {
public:
    EInvalidFile() : EWorm("Not a Quobbat ?") {}
    explicit EInvalidFile(const std::string& aMessage) : EWorm(aMessage) {}
};
