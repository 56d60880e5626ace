#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "TestPlatform.h"

// Sets (or, for nullptr, removes) an environment variable for the lifetime of the object.
class TEnvironmentValue {
public:
    TEnvironmentValue(const char* aName, const char* aValue) : FName(aName) {
        if (const char* old = std::getenv(aName)) FOld = old;
        Apply(aValue);
    }
    TEnvironmentValue(const TEnvironmentValue&) = delete;
    TEnvironmentValue& operator=(const TEnvironmentValue&) = delete;
    ~TEnvironmentValue() { Apply(FOld ? FOld->c_str() : nullptr); }

private:
    void Apply(const char* aValue) { SetTestEnvironment(FName, aValue); }

    const char* FName;
    std::optional<std::string> FOld;
};
