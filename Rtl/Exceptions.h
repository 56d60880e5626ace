#pragma once

#include <cerrno>
#include <stdexcept>
#include <string>

// The runtime's exception classes. Every failure is reported by throwing one of them.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& aMessage) : std::runtime_error(aMessage) {}
    std::string Message() const { return what(); }
};

// An index outside its declared range.
class ERangeError : public Exception {
public:
    ERangeError() : Exception("Range check error") {}
};

// Signed 32-bit arithmetic that would wrap.
class EIntOverflow : public Exception {
public:
    EIntOverflow() : Exception("Integer overflow") {}
};

// An allocation that could not be satisfied.
class EOutOfMemory : public Exception {
public:
    EOutOfMemory() : Exception("Out of memory") {}
};

// The code of a file that changed under an operation (EInOutError), where the C library has no
// name for it (Windows's); the number is Linux's.
#ifndef ESTALE
#define ESTALE 116
#endif

// A failed file operation, carrying the operating system's error code. Its message is the
// system's text for the code, or aMessage where the code alone would not say what happened.
class EInOutError : public Exception {
public:
    explicit EInOutError(int anErrorCode);
    EInOutError(int anErrorCode, const std::string& aMessage);
    int ErrorCode() const { return FErrorCode; }

private:
    int FErrorCode;
};

// An operation that the user cancelled while it ran.
class ECancelled : public Exception {
public:
    ECancelled() : Exception("Cancelled") {}
};

// A system resource (such as a timer) that could not be had.
class EOutOfResources : public Exception {
public:
    explicit EOutOfResources(const std::string& aMessage) : Exception(aMessage) {}
};
