/*
 * Rewrites a gene's direction bytes in place so that the drawn figure changes shape while the gene
 * keeps its size. The placed functions (BendAt, CurlOver, ArcOver and the rest) check their
 * stretch or index, change nothing when it does not fit, and use no random numbers. The drawn
 * functions take scale, position and amount from Random, sometimes measure the stretch with
 * TurnOver, and hand over to their placed counterpart. ShapeSteps repeats ShapeStep, which picks
 * one drawn function by weight. The state shared between calls is the random generator, so the
 * order and number of draws are part of the result for a given seed.
 */
#include "Worms/core/ShapeSteps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Rtl/Random.h"

namespace {

// The mask also wraps negative turns: byte 10 turned by -20 gives -10, which becomes 246.
TWormData Turned(TWormData aByte, int32_t aTurn) { return static_cast<TWormData>((aByte + aTurn) & 0xFF); }

// aNumerator / aDenominator rounded to the nearest integer, half away from zero (aDenominator > 0).
int32_t RoundedQuotient(int64_t aNumerator, int64_t aDenominator) {
    // Doubling both sides adds the half without halving an odd denominator: -5 / 2 gives (10 + 2)
    // / 4 = 3, and the sign is put back afterwards, so -3.
    const int64_t magnitude = (std::llabs(aNumerator) * 2 + aDenominator) / (2 * aDenominator);
    return static_cast<int32_t>(aNumerator < 0 ? -magnitude : magnitude);
}

// The turn from one direction to the next along the shorter way, in -127..128.
int32_t ShortTurn(TWormData aFrom, TWormData aTo) {
    // The masked difference lies in 0..255, and the upper half is then read as a turn the other
    // way: from 250 to 10 is +16, from 10 to 250 is 240 and so -16.
    int32_t turn = (aTo - aFrom) & 0xFF;
    if (turn > 128) turn -= 256;
    return turn;
}

// A signed amount of at most A: a := A >> Random(kAmountScales), then a - Random(2a + 1).
int32_t DrawTurn(int32_t anAmplitude) {
    // With an amplitude of 64 and a shift of 3, scaled is 8 and the result lies in -8..8. Two
    // numbers are drawn even when scaled is 0, so the count of draws does not depend on the
    // amplitude.
    const int32_t scaled = anAmplitude >> Random(kAmountScales);
    return scaled - Random(2 * scaled + 1);
}

// Resamples aOld[0..anOldCount) into aNew[0..aNewCount) by the nearest of evenly spaced places.
void Resample(const TWormData* aOld, int32_t anOldCount, TWormData* aNew, int32_t aNewCount) {
    // Needs at least one old byte, and aOld must not overlap aNew, because old bytes are still
    // read after new ones are written. Both callers pass a copy for that reason.
    for (int32_t k = 0; k < aNewCount; ++k) {
        // The middle of new place k is mapped onto the old range, so the index stays below
        // anOldCount. Going from 4 bytes to 2 takes old bytes 1 and 3; going from 2 to 4 takes 0,
        // 0, 1, 1.
        const int64_t index = (2 * static_cast<int64_t>(k) + 1) * anOldCount / (2 * static_cast<int64_t>(aNewCount));
        aNew[k] = aOld[index];
    }
}

bool InsideGene(int32_t aSize, int32_t aStart, int32_t aLength) {
    // The length is compared with the room left after aStart, because aStart + aLength could
    // overflow for large arguments.
    return aStart >= 0 && aLength >= 1 && aStart < aSize && aLength <= aSize - aStart;
}

}  // namespace

void SnapOver(TGene& aGene, int32_t aStart, int32_t aLength, int32_t aDirections) {
    const int32_t size = aGene.Size();
    if (!InsideGene(size, aStart, aLength) || aDirections < 1 || aDirections > 256) return;
    TWormData* bytes = aGene.Bytes();
    for (int32_t i = aStart; i < aStart + aLength; ++i) {
        // The rounded direction can equal aDirections itself. With 4 directions byte 230 gives 4,
        // then 256, which the mask below turns into 0; byte 100 gives 2 and becomes 128.
        const int32_t nearest = RoundedQuotient(static_cast<int64_t>(bytes[i]) * aDirections, 256);
        bytes[i] = static_cast<TWormData>(RoundedQuotient(static_cast<int64_t>(nearest) * 256, aDirections) & 0xFF);
    }
}

void FlipAt(TGene& aGene, int32_t anIndex) {
    const int32_t size = aGene.Size();
    if (anIndex < 1 || anIndex >= size) return;
    TWormData* bytes = aGene.Bytes();
    // The byte before the flip is not changed by the loop, so it serves as a fixed axis. With axis
    // 64 the bytes 80, 100 become 48, 28: the turn of +20 between them becomes -20.
    const int32_t axis = bytes[anIndex - 1];
    for (int32_t i = anIndex; i < size; ++i) bytes[i] = static_cast<TWormData>((2 * axis - bytes[i]) & 0xFF);
}

void CutOver(TGene& aGene, int32_t aStart, int32_t aLength) {
    const int32_t size = aGene.Size();
    if (!InsideGene(size, aStart, aLength) || aLength >= size) return;
    TWormData* bytes = aGene.Bytes();
    // The remaining bytes are gathered in a copy since Resample overwrites the gene. The check
    // above leaves at least one. Cutting bytes 2..5 out of 8 keeps 0, 1, 6, 7, and each of them
    // then appears twice.
    std::vector<TWormData> kept(bytes, bytes + aStart);
    kept.insert(kept.end(), bytes + aStart + aLength, bytes + size);
    Resample(kept.data(), static_cast<int32_t>(kept.size()), bytes, size);
}

void SpiralOver(TGene& aGene, int32_t aStart, int32_t aLength, int32_t aTurn, bool anOutwards) {
    const int32_t size = aGene.Size();
    if (!InsideGene(size, aStart, aLength)) return;
    TWormData* bytes = aGene.Bytes();
    // The entering direction and the old last byte must be read before the loop, which overwrites
    // byte 0 when the stretch starts there and always overwrites the last byte.
    const TWormData entering = bytes[aStart > 0 ? aStart - 1 : 0];
    const int32_t end = aStart + aLength;
    const TWormData oldLast = bytes[end - 1];
    for (int32_t k = 0; k < aLength; ++k) {
        const double along = static_cast<double>(k + 1) / aLength;
        // Both curves reach exactly 1 at the last byte, so the whole turn is made there. Over 4
        // bytes with a turn of 64 the bytes turn by 32, 45, 55, 64 outwards and by 4, 16, 36, 64
        // inwards.
        const double share = anOutwards ? std::sqrt(along) : along * along;
        bytes[aStart + k] = Turned(entering, static_cast<int32_t>(std::lround(aTurn * share)));
    }
    const int32_t rest = (bytes[end - 1] - oldLast) & 0xFF;
    for (int32_t i = end; i < size; ++i) bytes[i] = Turned(bytes[i], rest);
}

void BendAt(TGene& aGene, int32_t anIndex, int32_t aTurn) {
    const int32_t size = aGene.Size();
    if (anIndex < 0 || anIndex >= size) return;
    TWormData* bytes = aGene.Bytes();
    for (int32_t i = anIndex; i < size; ++i) bytes[i] = Turned(bytes[i], aTurn);
}

void CurlOver(TGene& aGene, int32_t aStart, int32_t aLength, int32_t aTurn) {
    const int32_t size = aGene.Size();
    const int32_t start = std::max(aStart, 0);
    // Computed in 64 bits because start plus length may exceed 32 bits before it is clipped to the
    // gene.
    const int64_t requestedEnd = static_cast<int64_t>(aStart) + std::max(aLength, 0);
    const auto end = static_cast<int32_t>(std::min<int64_t>(requestedEnd, size));
    if (start >= end) return;
    TWormData* bytes = aGene.Bytes();
    // Above 0 here, since a length of 0 or below has already returned. Clipped bytes still count
    // towards the turn: a stretch of 4 from -2 gives bytes 0 and 1 three and four quarters of it.
    const int64_t length = requestedEnd - aStart;  // the turn is spread over the whole stretch asked for
    for (int32_t i = start; i < end; ++i)
        bytes[i] = Turned(bytes[i], RoundedQuotient(static_cast<int64_t>(aTurn) * (i - aStart + 1), length));
    for (int32_t i = end; i < size; ++i) bytes[i] = Turned(bytes[i], aTurn);
}

void SmoothOver(TGene& aGene, int32_t aStart, int32_t aLength, int32_t aRadius) {
    const int32_t size = aGene.Size();
    const int32_t start = std::max(aStart, 0);
    const auto end = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(aStart) + std::max(aLength, 0), size));
    if (start >= end || aRadius <= 0) return;
    TWormData* bytes = aGene.Bytes();
    // The unwrapped directions of the part the windows read, and their running sums.
    const int32_t first = static_cast<int32_t>(std::max<int64_t>(0, static_cast<int64_t>(start) - aRadius));
    // Only bytes within aRadius of the stretch can enter a window, so just these are unwrapped and
    // summed.
    const auto last = static_cast<int32_t>(std::min<int64_t>(size - 1, static_cast<int64_t>(end) - 1 + aRadius));
    std::vector<int64_t> sums(static_cast<size_t>(last - first) + 2, 0);
    int64_t unwrapped = bytes[first];
    for (int32_t i = first; i <= last; ++i) {
        // Unwrapping lets directions across the 255/0 seam be averaged: 250, 10 becomes 250, 266
        // with the mean 258, which wraps to 2, where the raw bytes would give 130.
        if (i > first) unwrapped += ShortTurn(bytes[i - 1], bytes[i]);
        // Entry j holds the sum of the first j directions, so a window's sum is one subtraction
        // whatever the radius.
        sums[static_cast<size_t>(i - first) + 1] = sums[static_cast<size_t>(i - first)] + unwrapped;
    }
    std::vector<TWormData> smoothed(static_cast<size_t>(end - start));
    for (int32_t i = start; i < end; ++i) {
        // The clipping takes effect only near the ends of the gene, where the window gets shorter
        // and count shrinks with it.
        const auto low = static_cast<int32_t>(std::max<int64_t>(first, static_cast<int64_t>(i) - aRadius));
        const auto high = static_cast<int32_t>(std::min<int64_t>(last, static_cast<int64_t>(i) + aRadius));
        const int64_t sum = sums[static_cast<size_t>(high - first) + 1] - sums[static_cast<size_t>(low - first)];
        const int64_t count = high - low + 1;
        // floor(sum / count + 1/2), also for negative sums.
        const int64_t twice = 2 * sum + count;
        // Integer division truncates towards zero, so a negative value needs its own branch to
        // round down. A sum of -3 over 2 bytes gives twice = -4 and the mean -1.
        const int64_t mean = twice >= 0 ? twice / (2 * count) : -((-twice + 2 * count - 1) / (2 * count));
        smoothed[static_cast<size_t>(i - start)] = static_cast<TWormData>(mean & 0xFF);
    }
    std::copy(smoothed.begin(), smoothed.end(), bytes + start);
}

void StretchOver(TGene& aGene, int32_t aStart, int32_t aLength, int32_t aNewLength) {
    const int32_t size = aGene.Size();
    if (aStart < 0 || aLength < 1 || aStart >= size) return;
    const int32_t fromStart = size - aStart;
    if (aLength > fromStart - 1 || aNewLength < 1 || aNewLength > fromStart - 1) return;
    TWormData* bytes = aGene.Bytes();
    // Both parts are read from this copy, as the boundary between them moves. In a gene of 8,
    // stretching the first 2 bytes to 4 repeats each twice, and the last four bytes come from old
    // bytes 2, 4, 5, 7.
    const std::vector<TWormData> old(bytes + aStart, bytes + size);
    Resample(old.data(), aLength, bytes + aStart, aNewLength);
    Resample(old.data() + aLength, fromStart - aLength, bytes + aStart + aNewLength, fromStart - aNewLength);
}

void ArcOver(TGene& aGene, int32_t aStart, int32_t aLength, int32_t aTurn) {
    const int32_t size = aGene.Size();
    if (aStart < 0 || aLength < 1 || aStart >= size || aLength > size - aStart) return;
    TWormData* bytes = aGene.Bytes();
    const TWormData entering = bytes[aStart > 0 ? aStart - 1 : 0];
    const int32_t end = aStart + aLength;
    const TWormData oldLast = bytes[end - 1];
    for (int32_t k = 0; k < aLength; ++k)
        bytes[aStart + k] = Turned(entering, RoundedQuotient(static_cast<int64_t>(aTurn) * (k + 1), aLength));
    // Turning the rest by the change of the last byte keeps the angle at the joint: if that byte
    // goes from 40 to 64, a following 50 becomes 74, still +10 from it.
    const int32_t rest = (bytes[end - 1] - oldLast) & 0xFF;
    for (int32_t i = end; i < size; ++i) bytes[i] = Turned(bytes[i], rest);
}

// The sum is not wrapped, so two full loops count as 512. Modulo 256 it equals the last byte minus
// the entering one, so an ArcOver by exactly this turn leaves the bytes after the stretch
// unchanged.
int32_t TurnOver(const TGene& aGene, int32_t aStart, int32_t aLength) {
    if (aStart < 0 || aLength < 1 || aStart >= aGene.Size() || aLength > aGene.Size() - aStart) return 0;
    const TWormData* bytes = aGene.Bytes();
    TWormData previous = bytes[aStart > 0 ? aStart - 1 : 0];
    int32_t turn = 0;
    for (int32_t i = aStart; i < aStart + aLength; ++i) {
        turn += ShortTurn(previous, bytes[i]);
        previous = bytes[i];
    }
    return turn;
}

void CornerOver(TGene& aGene, int32_t aStart, int32_t aLength, int32_t aCorner, int32_t aTurn) {
    const int32_t size = aGene.Size();
    if (aStart < 0 || aLength < 1 || aStart >= size || aLength > size - aStart) return;
    if (aCorner < aStart || aCorner >= aStart + aLength) return;
    TWormData* bytes = aGene.Bytes();
    const TWormData entering = bytes[aStart > 0 ? aStart - 1 : 0];
    const int32_t end = aStart + aLength;
    const TWormData oldLast = bytes[end - 1];
    // The corner lies inside the stretch, so the last byte is a turned one; with aCorner equal to
    // aStart the whole stretch is turned.
    for (int32_t i = aStart; i < end; ++i) bytes[i] = i < aCorner ? entering : Turned(entering, aTurn);
    const int32_t rest = (bytes[end - 1] - oldLast) & 0xFF;
    for (int32_t i = end; i < size; ++i) bytes[i] = Turned(bytes[i], rest);
}

void PolygonOver(TGene& aGene, int32_t aStart, int32_t aLength, int32_t aSides, int32_t aTurn) {
    const int32_t size = aGene.Size();
    if (aStart < 0 || aLength < 1 || aStart >= size || aLength > size - aStart || aSides < 1) return;
    TWormData* bytes = aGene.Bytes();
    const TWormData entering = bytes[aStart > 0 ? aStart - 1 : 0];
    const int32_t end = aStart + aLength;
    const TWormData oldLast = bytes[end - 1];
    for (int32_t k = 0; k < aLength; ++k) {
        // Eight bytes and 4 sides give pieces 0, 0, 1, 1, 2, 2, 3, 3, turned by 64, 128, 192 and
        // 256 for a turn of 256. The last byte reaches the full turn when there are no more sides
        // than bytes.
        const int64_t side = static_cast<int64_t>(k) * aSides / aLength;
        bytes[aStart + k] = Turned(entering, RoundedQuotient(static_cast<int64_t>(aTurn) * (side + 1), aSides));
    }
    const int32_t rest = (bytes[end - 1] - oldLast) & 0xFF;
    for (int32_t i = end; i < size; ++i) bytes[i] = Turned(bytes[i], rest);
}

void Polygon(TGene& aGene, const TBreedingParams& aParams) {
    const int32_t size = aGene.Size();
    if (size <= 0) return;
    // The minimum of 1 matters for genes below 16 bytes: a size of 10 gives 10, 5, 2, 1 and, for a
    // shift of 4, 0 raised to 1.
    const int32_t length = std::max(1, size >> Random(5));
    // The + 1 lets the stretch end on the gene's last byte; a stretch as long as the gene starts
    // at 0.
    const int32_t start = Random(size - length + 1);
    const int32_t sides = 2 + Random(5);
    // Each draw has its own statement, which fixes their order. Swapping such lines changes what a
    // seed breeds.
    const int32_t turn = TurnOver(aGene, start, length) + DrawTurn(kCurlTurnPerRange * aParams.MutationRange);
    PolygonOver(aGene, start, length, sides, turn);
}

void Corner(TGene& aGene, const TBreedingParams& aParams) {
    const int32_t size = aGene.Size();
    if (size <= 0) return;
    const int32_t length = std::max(1, size >> Random(5));
    const int32_t start = Random(size - length + 1);
    const int32_t corner = start + Random(length);
    const int32_t turn = TurnOver(aGene, start, length) + DrawTurn(kBendTurnPerRange * aParams.MutationRange);
    CornerOver(aGene, start, length, corner, turn);
}

void Arc(TGene& aGene, const TBreedingParams& aParams) {
    const int32_t size = aGene.Size();
    if (size <= 0) return;
    const int32_t length = std::max(1, size >> Random(5));
    const int32_t start = Random(size - length + 1);
    const int32_t turn = TurnOver(aGene, start, length) + DrawTurn(kCurlTurnPerRange * aParams.MutationRange);
    ArcOver(aGene, start, length, turn);
}

void Bend(TGene& aGene, const TBreedingParams& aParams) {
    const int32_t size = aGene.Size();
    if (size <= 0) return;
    const int32_t index = Random(size);
    const int32_t turn = DrawTurn(kBendTurnPerRange * aParams.MutationRange);
    BendAt(aGene, index, turn);
}

void Curl(TGene& aGene, const TBreedingParams& aParams) {
    const int32_t size = aGene.Size();
    if (size <= 0) return;
    const int32_t length = std::max(1, size >> Random(5));
    const int32_t start = Random(size - length + 1);
    const int32_t turn = DrawTurn(kCurlTurnPerRange * aParams.MutationRange);
    CurlOver(aGene, start, length, turn);
}

void Smooth(TGene& aGene, const TBreedingParams& aParams) {
    const int32_t size = aGene.Size();
    if (size <= 0) return;
    const int32_t length = std::max(1, size >> Random(5));
    const int32_t start = Random(size - length + 1);
    const int32_t radius = 1 + Random(aParams.MutationRange + 1);
    SmoothOver(aGene, start, length, radius);
}

void Stretch(TGene& aGene, const TBreedingParams& aParams) {
    const int32_t size = aGene.Size();
    if (size < 2) return;
    const int32_t length = std::max(1, (size - 1) >> Random(5));
    // A length of at most size - 1 and this start leave at least one byte after the stretch, as
    // StretchOver requires.
    const int32_t start = Random(size - length);
    // At least 1, so that short stretches can change too: length 4 with range 1 would otherwise
    // give 0. Length 40 with range 5 gives 20.
    const auto change = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(length) * aParams.MutationRange / 10, 1, size));
    // The upper limit is never below length, so the clamp's bounds are in order.
    const int32_t newLength = std::clamp(length + DrawTurn(change), 1, size - start - 1);
    StretchOver(aGene, start, length, newLength);
}

void Snap(TGene& aGene, const TBreedingParams&) {
    const int32_t size = aGene.Size();
    if (size <= 0) return;
    const int32_t length = std::max(1, size >> Random(5));
    const int32_t start = Random(size - length + 1);
    SnapOver(aGene, start, length, 4 << Random(2));
}

void Spiral(TGene& aGene, const TBreedingParams& aParams) {
    const int32_t size = aGene.Size();
    if (size <= 0) return;
    const int32_t length = std::max(1, size >> Random(5));
    const int32_t start = Random(size - length + 1);
    // Drawn before the turn and outside the call below, since the evaluation order of arguments is
    // not fixed.
    const bool outwards = Random(2) == 0;
    const int32_t turn = TurnOver(aGene, start, length) + DrawTurn(kCurlTurnPerRange * aParams.MutationRange);
    SpiralOver(aGene, start, length, turn, outwards);
}

void Flip(TGene& aGene, const TBreedingParams&) {
    const int32_t size = aGene.Size();
    if (size <= 0) return;
    FlipAt(aGene, Random(size));
}

void Cut(TGene& aGene, const TBreedingParams&) {
    const int32_t size = aGene.Size();
    if (size < 2) return;
    // The shift is at least 1, so at least half of the gene stays: 9 bytes lose 4, 2 or 1, and 2
    // bytes lose 1.
    const int32_t length = std::max(1, (size - 1) >> (1 + Random(4)));
    CutOver(aGene, Random(size - length + 1), length);
}

TShapeStep ShapeStepOfDraw(int32_t aDraw) {
    int32_t kind = 0;
    // Takes off each weight until the draw fits. Draw 8 passes seven weights of 1, leaving 1,
    // which is below Snap's 3; draws 7..9 give Snap and 12..14 give Cut. The bound on kind makes a
    // larger draw end at Cut instead of reading past the table.
    while (kind + 1 < kShapeStepCount && aDraw >= kShapeStepWeights[static_cast<size_t>(kind)])
        aDraw -= kShapeStepWeights[static_cast<size_t>(kind++)];
    return static_cast<TShapeStep>(kind);
}

TShapeStep ShapeStep(TGene& aGene, const TBreedingParams& aParams) {
    const auto step = ShapeStepOfDraw(Random(kShapeStepWeightSum));
    switch (step) {
        case TShapeStep::Bend: Bend(aGene, aParams); break;
        case TShapeStep::Curl: Curl(aGene, aParams); break;
        case TShapeStep::Smooth: Smooth(aGene, aParams); break;
        case TShapeStep::Stretch: Stretch(aGene, aParams); break;
        case TShapeStep::Arc: Arc(aGene, aParams); break;
        case TShapeStep::Corner: Corner(aGene, aParams); break;
        case TShapeStep::Polygon: Polygon(aGene, aParams); break;
        case TShapeStep::Snap: Snap(aGene, aParams); break;
        case TShapeStep::Spiral: Spiral(aGene, aParams); break;
        case TShapeStep::Flip: Flip(aGene, aParams); break;
        case TShapeStep::Cut: Cut(aGene, aParams); break;
    }
    return step;
}

int32_t ShapeSteps(TGene& aGene, const TBreedingParams& aParams) {
    int32_t steps = 0;
    // The first step is made without a chance draw. The count is tested before Random is called,
    // so the limit ends the loop without a draw; a probability of 0 gives one step, 100 or more
    // gives kMostShapeSteps.
    do {
        ShapeStep(aGene, aParams);
        ++steps;
    } while (steps < kMostShapeSteps && Random(100) < aParams.MutationProbability);
    return steps;
}
