#include "Breeder/ui/WormColouring.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Worms/core/Gene.h"

namespace {

struct TRgb {
    double R, G, B;
};

// The map at nine evenly spaced places, 0 to 1.
constexpr std::array<TRgb, 9> Viridis{{{0x44, 0x01, 0x54},
                                       {0x48, 0x28, 0x78},
                                       {0x3E, 0x4A, 0x89},
                                       {0x31, 0x68, 0x8E},
                                       {0x26, 0x82, 0x8E},
                                       {0x1F, 0x9E, 0x89},
                                       {0x35, 0xB7, 0x79},
                                       {0x6D, 0xCD, 0x59},
                                       {0xFD, 0xE7, 0x25}}};

// The lightest a gene's colour is (its luma, 0 to 1).
constexpr double MaxGeneLuma = 0.5;

TColor Rgb(double r, double g, double b) {
    const auto channel = [](double v) { return static_cast<TColor>(std::clamp(std::lround(v), 0L, 255L)); };
    return channel(r) | (channel(g) << 8) | (channel(b) << 16);
}

}  // namespace

TColor WalkColour(double aPlace) {
    const double place = std::isnan(aPlace) ? 0.0 : std::clamp(aPlace, 0.0, 1.0) * (Viridis.size() - 1);
    const auto low = std::min(static_cast<size_t>(place), Viridis.size() - 2);
    const double t = place - static_cast<double>(low);
    const TRgb& a = Viridis[low];
    const TRgb& b = Viridis[low + 1];
    return Rgb(a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t);
}

TColor GeneColour(const TGene& aGene) {
    // FNV-1a over the size and the bytes, its top bits as the hue.
    uint32_t hash = 2166136261u;
    const auto mix = [&hash](uint32_t aByte) { hash = (hash ^ aByte) * 16777619u; };
    const int32_t size = std::max(aGene.Size(), 0);
    for (int shift = 0; shift < 32; shift += 8) mix((static_cast<uint32_t>(size) >> shift) & 0xFFu);
    for (int32_t i = 0; i < size; ++i) mix(aGene.Bytes()[i]);
    const double hue = static_cast<double>(hash >> 8) / static_cast<double>(1u << 24) * 6.0;
    // Full saturation at lightness 0.4: a colour of chroma 0.8.
    const double chroma = 0.8;
    const double x = chroma * (1.0 - std::fabs(std::fmod(hue, 2.0) - 1.0));
    const double m = 0.4 - chroma / 2;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0: r = chroma, g = x; break;
        case 1: r = x, g = chroma; break;
        case 2: g = chroma, b = x; break;
        case 3: g = x, b = chroma; break;
        case 4: r = x, b = chroma; break;
        default: r = chroma, b = x; break;
    }
    r += m, g += m, b += m;
    // Light hues (yellow, lime, cyan) darkened to at most MaxGeneLuma, so that each shows on a
    // white ground as well as the blues and reds do.
    const double luma = 0.299 * r + 0.587 * g + 0.114 * b;
    const double darken = luma > MaxGeneLuma ? MaxGeneLuma / luma : 1.0;
    return Rgb(r * darken * 255, g * darken * 255, b * darken * 255);
}

TColor FigureColour(TWormColouring aColouring, int32_t aSegment, int32_t aSegments, TColor aPen, TColor aGene) {
    switch (aColouring) {
        case TWormColouring::Walk: {
            if (aSegments <= 1) return WalkColour(0.0);
            // The nearest band, the first and the last at the map's ends.
            const int64_t last = aSegments - 1;
            const int64_t band = (int64_t{aSegment} * (WalkBands - 1) + last / 2) / last;
            return WalkColour(static_cast<double>(band) / (WalkBands - 1));
        }
        case TWormColouring::Gene: return aGene;
        case TWormColouring::Line: break;
    }
    return aPen;
}
