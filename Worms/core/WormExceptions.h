#pragma once

#include <cstdint>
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

// A gene line that the reader refuses, with the line's number: what() is "Line N: " followed by
// Reason().
class EGeneLineError : public EInvalidFile {
public:
    EGeneLineError(int64_t aLine, const std::string& aReason)
        : EInvalidFile("Line " + std::to_string(aLine) + ": " + aReason), FLine(aLine), FReason(aReason) {}
    int64_t Line() const { return FLine; }
    const std::string& Reason() const { return FReason; }

private:
    int64_t FLine;
    std::string FReason;
};
