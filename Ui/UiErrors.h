#pragma once

#include <string>

#include "Rtl/Exceptions.h"

// The toolkit's exception classes.

// A component name that is not an identifier or is taken; a component made without an owner.
class EComponentError : public Exception {
public:
    explicit EComponentError(const std::string& aMessage) : Exception(aMessage) {}
};

// An index outside a list of items or controls.
class EListError : public Exception {
public:
    explicit EListError(const std::string& aMessage) : Exception(aMessage) {}
    static EListError IndexOutOfBounds(int anIndex) {
        return EListError("List index out of bounds (" + std::to_string(anIndex) + ")");
    }
};

// An operation that the object's state does not allow: drawing outside a paint, a control made
// its own parent.
class EInvalidOperation : public Exception {
public:
    explicit EInvalidOperation(const std::string& aMessage) : Exception(aMessage) {}
};
