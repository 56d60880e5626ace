#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "Breeder/ui/WormColouring.h"

// What worms-render is asked to make, read from its command line.
struct TRenderRequest {
    enum class TFormat { Png, Svg, Gif, Webp };
    enum class TBackground { White, Black, None };

    static constexpr int32_t DefaultSize = 600;
    static constexpr int32_t DefaultFramesPerSecond = 10;
    static constexpr int32_t MaxFramesPerSecond = 100;
    static constexpr int32_t MaxTicks = 10000;

    std::string GeneFile;
    std::string Out;
    TFormat Format = TFormat::Png;
    // The gene to draw; none: the file's first. All: a contact sheet of every gene.
    std::optional<std::string> Name;
    bool All = false;
    // The side of the picture, or of each cell of a contact sheet, in pixels.
    int32_t Size = DefaultSize;
    TWormColouring Look = TWormColouring::Line;
    TBackground Background = TBackground::White;
    // An animation: a morph to the gene of this name, or a wriggle of this many ticks.
    std::optional<std::string> MorphTo;
    std::optional<int32_t> WriggleTicks;
    int32_t FramesPerSecond = DefaultFramesPerSecond;
    // The random generator's seed for a wriggle; none: from the clock.
    std::optional<uint64_t> Seed;

    bool Animated() const { return MorphTo.has_value() || WriggleTicks.has_value(); }
};

// A command line that asks for nothing worms-render can make; what() is the one line to show.
class ERenderUsage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads aArguments (the command line without the program's name; --help and --version are
// answered before): the gene file, then the options in any order, each as "--option value" or
// "--option=value"; "--" ends the options. The format comes from --out's ending (any case).
// Throws ERenderUsage for an unknown option or format, a missing or bad value, and options
// that do not go together (--name with --all, --morph-to with --wriggle, an animation with
// --all or as .png or .svg).
TRenderRequest ReadRenderCommandLine(std::span<const char* const> aArguments);
