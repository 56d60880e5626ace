/*
 * Moves the mutation's strength up and down the table MutationSteps and gives the breeding kinds
 * their words. Both directions compare strengths through StrengthOf, so a probability and range
 * that match no step still find their neighbours. The table has to stay sorted from weakest to
 * strongest, as each search takes the first match it meets.
 */
#include "Breeder/model/BreederSettings.h"

#include <iterator>

namespace {

// The mean change of a byte by a mutation, times 100 * (2R + 1) / 100: probability p percent,
// a step uniform over -R..R, whose mean size is R (R + 1) / (2R + 1). Compared as fractions
// (no rounding): a / b < c / d as a * d < c * b.
struct TStrength {
    int64_t Numerator;
    int64_t Denominator;
    bool operator<(const TStrength& anOther) const {
        // Multiplying across keeps the order only because both denominators are positive, as 2R +
        // 1 is for any range from 0 up.
        return Numerator * anOther.Denominator < anOther.Numerator * Denominator;
    }
};

// For 50 % and range 5 this is 1500 / 11, about 136; for 65 % and range 8 it is 4680 / 17, about
// 275.
TStrength StrengthOf(int64_t aProbability, int64_t aRange) {
    return {aProbability * aRange * (aRange + 1), 2 * aRange + 1};
}

void Apply(TBreedingParams& aParams, const TMutationStep& aStep) {
    aParams.MutationProbability = aStep.Probability;
    aParams.MutationRange = static_cast<uint8_t>(aStep.Range);
}

struct TKindName {
    TBreedingKind Kind;
    const char* Word;
    const char* Text;
};
constexpr TKindName KindNames[] = {{TBreedingKind::Described, "described", "described mutation"},
                                   {TBreedingKind::Shape, "shape", "shape steps"},
                                   {TBreedingKind::Mixed, "mixed", "shape steps mixed with crossover"}};

const TKindName& NameOf(TBreedingKind aKind) {
    for (const TKindName& name : KindNames)
        if (name.Kind == aKind) return name;
    // A kind without a row gets the first row's words, so callers never receive a null pointer.
    return KindNames[0];
}

}  // namespace

const char* BreedingKindWord(TBreedingKind aKind) { return NameOf(aKind).Word; }

const char* BreedingKindText(TBreedingKind aKind) { return NameOf(aKind).Text; }

std::string MutationText(const TBreedingParams& aBreeding) {
    return "Mutation: " + std::to_string(aBreeding.MutationProbability) + " %, range " + std::to_string(aBreeding.MutationRange);
}

bool StrongerMutation(TBreedingParams& aParams) {
    const TStrength now = StrengthOf(aParams.MutationProbability, aParams.MutationRange);
    for (const TMutationStep& step : MutationSteps) {
        // Strictly less, so settings equal to a step move on to the next one: 50 % and 5 become 65
        // % and 8.
        if (now < StrengthOf(step.Probability, step.Range)) {
            Apply(aParams, step);
            return true;
        }
    }
    return false;
}

bool WeakerMutation(TBreedingParams& aParams) {
    const TStrength now = StrengthOf(aParams.MutationProbability, aParams.MutationRange);
    // Walks from the strongest step down, so the first weaker one found is the nearest below: 50 %
    // and 5 become 35 % and 4.
    for (auto it = std::rbegin(MutationSteps); it != std::rend(MutationSteps); ++it) {
        if (StrengthOf(it->Probability, it->Range) < now) {
            Apply(aParams, *it);
            return true;
        }
    }
    return false;
}
