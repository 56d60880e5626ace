#pragma once

#include <cstdint>

#include "Rtl/Exceptions.h"

// A percentage: an unsigned byte restricted to 0..100. Storing anything outside that range
// raises ERangeError and leaves the previous value; reading is a plain byte load.
class TPercentage {
public:
    constexpr TPercentage() = default;
    constexpr TPercentage(int32_t aValue) : FValue(Checked(aValue)) {}

    constexpr operator uint8_t() const { return FValue; }

private:
    static constexpr uint8_t Checked(int32_t aValue) {
        if (aValue < 0 || aValue > 100) throw ERangeError();
        return static_cast<uint8_t>(aValue);
    }

    uint8_t FValue = 0;
};
