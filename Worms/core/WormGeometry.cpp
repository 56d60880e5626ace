#include "Worms/core/WormGeometry.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Rtl/CheckedMath.h"

namespace {

constexpr long double kTwoPi = 6.283185307179586477L;

// The step of byte g: angle := g * 2pi / 256 (product first), then its sine and cosine.
struct TStep {
    long double Sin;
    long double Cos;
};

TStep StepOf(TWormData g) {
    const long double angle = static_cast<long double>(g) * kTwoPi / 256.0L;
    return {std::sin(angle), std::cos(angle)};
}

// One coordinate of the walk: the stored double plus an extended step, rounded to double.
double Advance(double aCoordinate, long double aStep) {
    return static_cast<double>(static_cast<long double>(aCoordinate) + aStep);
}

// Strict comparisons on the stored doubles; the minimum is only tested when the maximum was
// not raised, which loses nothing since the maximum never lies below the minimum.
void Widen(double aValue, double& aMin, double& aMax) {
    if (aValue > aMax) {
        aMax = aValue;
    } else if (aValue < aMin) {
        aMin = aValue;
    }
}

// A byte has only 256 directions, so their steps are computed once, by the same code as the
// per-step walk. Each extended step s is kept whole and also split into two doubles,
// s == High + Low exactly (Low holds the 11 bits of s below a double's precision).
struct TSplitStep {
    double SinHigh;
    double CosHigh;
    double SinLow;
    double CosLow;
};

struct TStepTable {
    std::array<TStep, 256> Steps;
    std::array<TSplitStep, 256> Split;
};

const TStepTable& StepTable() {
    static const TStepTable table = [] {
        TStepTable t{};
        for (size_t g = 0; g < 256; ++g) {
            const TStep step = StepOf(static_cast<TWormData>(g));
            const auto sinHigh = static_cast<double>(step.Sin);
            const auto cosHigh = static_cast<double>(step.Cos);
            t.Steps[g] = step;
            t.Split[g] = {sinHigh, cosHigh, static_cast<double>(step.Sin - sinHigh),
                          static_cast<double>(step.Cos - cosHigh)};
        }
        return t;
    }();
    return table;
}

// The fast walk takes X and Y side by side in one SSE2 register and relies on doubles being
// evaluated as doubles; it is used where long double is the x87 extended type (64 significant
// bits). Elsewhere the table is walked plainly.
#if defined(__SSE2__) && FLT_EVAL_METHOD == 0
// The walk in double arithmetic, X and Y side by side, with the exact extended result.
//
// For one coordinate x and step s = High + Low, let a := fl(x + High) and u the spacing of
// doubles around a. When a is neither zero nor a power of two (below one the spacing halves)
// and the exact remainder r = x + s - a has |r| < u * 2047/4096, then rounding x + s to 64 bits
// lands strictly within u/2 of a (a lies on that finer grid of spacing u/2048), so rounding
// that on to 53 bits gives a again: the extended result is a. The remainder is the error of
// x + High, exact by the error-free two-sum, plus Low; its own rounding (relative 2^-53) is
// covered by testing against u * 1023/2048. A step where either coordinate fails the test
// (about one in thirty on a long walk, more near the origin) is taken in extended precision.
TWormBounds FastWalk(const TWormData* aBytes, int32_t aSize, TWormPoint* aPoints) {
    const TStepTable& table = StepTable();
    const __m128d absMask = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFFLL));
    const __m128d exponentMask = _mm_castsi128_pd(_mm_set1_epi64x(0x7FF0000000000000LL));
    const __m128d margin = _mm_set1_pd(1023.0 / 2048.0 / 4503599627370496.0);  // u = binade * 2^-52
    __m128d point = _mm_setzero_pd();
    __m128d lowest = point;
    __m128d highest = point;
    _mm_storeu_pd(&aPoints[0].X, point);
    for (int32_t i = 0; i < aSize; ++i) {
        const TWormData g = aBytes[i];
        const TSplitStep& split = table.Split[g];
        const __m128d high = _mm_loadu_pd(&split.SinHigh);
        const __m128d low = _mm_loadu_pd(&split.SinLow);
        const __m128d sum = _mm_add_pd(point, high);
        const __m128d highPart = _mm_sub_pd(sum, point);
        const __m128d error = _mm_add_pd(_mm_sub_pd(point, _mm_sub_pd(sum, highPart)), _mm_sub_pd(high, highPart));
        const __m128d remainder = _mm_and_pd(_mm_add_pd(error, low), absMask);
        const __m128d binade = _mm_and_pd(sum, exponentMask);
        const __m128d closeToSum = _mm_cmple_pd(remainder, _mm_mul_pd(binade, margin));
        const __m128d offPowerOfTwo = _mm_cmpneq_pd(_mm_and_pd(sum, absMask), binade);
        if (_mm_movemask_pd(_mm_and_pd(closeToSum, offPowerOfTwo)) == 3) [[likely]] {
            point = sum;
        } else {
            const double x = Advance(_mm_cvtsd_f64(point), table.Steps[g].Sin);
            const double y = Advance(_mm_cvtsd_f64(_mm_unpackhi_pd(point, point)), table.Steps[g].Cos);
            point = _mm_set_pd(y, x);
        }
        // Neither NaN nor -0 occurs on the walk, so plain max and min give the same bounds as
        // the strict comparisons.
        highest = _mm_max_pd(point, highest);
        lowest = _mm_min_pd(point, lowest);
        _mm_storeu_pd(&aPoints[i + 1].X, point);
    }
    return {_mm_cvtsd_f64(lowest), _mm_cvtsd_f64(highest), _mm_cvtsd_f64(_mm_unpackhi_pd(lowest, lowest)),
            _mm_cvtsd_f64(_mm_unpackhi_pd(highest, highest))};
}
#endif

template <typename StepFn>
TWormBounds PlainWalk(const TWormData* aBytes, int32_t aSize, TWormPoint* aPoints, StepFn aStepOf) {
    TWormBounds bounds{0.0, 0.0, 0.0, 0.0};
    double x = 0.0;
    double y = 0.0;
    aPoints[0] = {x, y};
    for (int32_t i = 0; i < aSize; ++i) {
        const TStep& step = aStepOf(aBytes[i]);
        x = Advance(x, step.Sin);
        y = Advance(y, step.Cos);
        Widen(x, bounds.MinX, bounds.MaxX);
        Widen(y, bounds.MinY, bounds.MaxY);
        aPoints[i + 1] = {x, y};
    }
    return bounds;
}

double Extent(double aMin, double aMax) {
    const auto extent = static_cast<double>(static_cast<long double>(aMax) - aMin);
    return extent < 1.0 ? 1.0 : extent;
}

}  // namespace

TWormBounds BuildPoints(const TWormData* aBytes, int32_t aSize, TWormPoint* aPoints) {
#if defined(__SSE2__) && FLT_EVAL_METHOD == 0
    if constexpr (std::numeric_limits<long double>::digits == 64) return FastWalk(aBytes, aSize, aPoints);
#endif
    const TStepTable& table = StepTable();
    return PlainWalk(aBytes, aSize, aPoints, [&table](TWormData g) -> const TStep& { return table.Steps[g]; });
}

TWormBounds BuildPointsReference(const TWormData* aBytes, int32_t aSize, TWormPoint* aPoints) {
    return PlainWalk(aBytes, aSize, aPoints, StepOf);
}

void ScalePoints(TWormPoint* aPoints, int32_t aCount, const TWormBounds& aBounds, int32_t aWidth,
                 int32_t aHeight, uint8_t aClearance) {
    const int32_t margins = 2 * aClearance;
    const long double factorX = CheckedSub(aWidth, margins);
    const long double factorY = CheckedSub(aHeight, margins);
    const long double extX = Extent(aBounds.MinX, aBounds.MaxX);
    const long double extY = Extent(aBounds.MinY, aBounds.MaxY);
    const long double minX = aBounds.MinX;
    const long double minY = aBounds.MinY;
    const long double clearance = aClearance;
    for (int32_t i = 0; i < aCount; ++i) {
        TWormPoint& p = aPoints[i];
        p.X = static_cast<double>((p.X - minX) / extX * factorX + clearance);
        p.Y = static_cast<double>((p.Y - minY) / extY * factorY + clearance);
    }
}
