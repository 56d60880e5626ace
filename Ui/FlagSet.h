/*
 * Keeps a set of enum values in one 32-bit word, the enumerator with value n owning bit n. Include
 * and Exclude change the set in place and return it, so that calls can be chained.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>

// A small set of enum values (at most 32), the way the toolkit's flag properties are kept:
// shift states, component states, font styles.
template <class E>
class TFlagSet {
    static_assert(std::is_enum_v<E>);

public:
    constexpr TFlagSet() = default;
    constexpr TFlagSet(std::initializer_list<E> aFlags) {
        for (E flag : aFlags) Include(flag);
    }

    constexpr bool Contains(E aFlag) const { return (FBits & Bit(aFlag)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr TFlagSet& Include(E aFlag) {
        FBits |= Bit(aFlag);
        return *this;
    }
    constexpr TFlagSet& Exclude(E aFlag) {
        FBits &= ~Bit(aFlag);
        return *this;
    }
    constexpr uint32_t Bits() const { return FBits; }
    // Takes the bits as they are: one that matches no enumerator stays in the set and counts in
    // Empty and ==.
    static constexpr TFlagSet FromBits(uint32_t aBits) {
        TFlagSet set;
        set.FBits = aBits;
        return set;
    }

    constexpr friend TFlagSet operator|(TFlagSet a, TFlagSet b) { return FromBits(a.FBits | b.FBits); }
    constexpr friend TFlagSet operator&(TFlagSet a, TFlagSet b) { return FromBits(a.FBits & b.FBits); }
    constexpr friend bool operator==(TFlagSet a, TFlagSet b) = default;

private:
    // The enumerator's value must lie in 0 to 31, as a larger shift is undefined. Value 3 gives 1
    // << 3 = 8.
    static constexpr uint32_t Bit(E aFlag) { return uint32_t{1} << static_cast<unsigned>(aFlag); }

    uint32_t FBits = 0;
};
