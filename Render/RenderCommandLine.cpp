/*
 * Turns the program's arguments into a TRenderRequest, or throws ERenderUsage with the one line to
 * show. A single pass tells the gene file from the options and has each value checked as it is
 * read. What depends on several options, such as the format and the combinations that exclude each
 * other, is checked after the pass, because the options may come in any order. An option given
 * twice keeps its last value.
 */
#include "Render/RenderCommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>

#include "Breeder/io/WormPicture.h"
#include "Rtl/Utf8Path.h"

namespace {

using TFormat = TRenderRequest::TFormat;
using TBackground = TRenderRequest::TBackground;

// The whole text must be the number: from_chars accepts no leading blank or plus sign, and
// stopping before the end refuses '10px'. A number too large for int64_t comes back as an error.
// The range check lets callers narrow the result to their field's type.
int64_t ReadNumber(const std::string& anOption, const std::string& aValue, int64_t aMin, int64_t aMax) {
    int64_t value = 0;
    const char* end = aValue.data() + aValue.size();
    const auto [at, error] = std::from_chars(aValue.data(), end, value);
    if (aValue.empty() || error != std::errc() || at != end || value < aMin || value > aMax)
        throw ERenderUsage(anOption + " takes a whole number from " + std::to_string(aMin) + " to " +
                           std::to_string(aMax) + ", not '" + aValue + "'");
    return value;
}

// Only the last ending counts, in any case: 'a.png.GIF' is a GIF. A name that is nothing but
// '.png' has no extension for std::filesystem and is refused.
TFormat FormatOf(const std::string& aPath) {
    std::string ending = Utf8FromPath(PathFromUtf8(aPath).extension());
    // The character is taken as unsigned because tolower is undefined for negative values, which
    // bytes above 127 can be where char is signed.
    std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ending == ".png") return TFormat::Png;
    if (ending == ".svg") return TFormat::Svg;
    if (ending == ".gif") return TFormat::Gif;
    if (ending == ".webp") return TFormat::Webp;
    throw ERenderUsage("cannot tell the picture format of '" + aPath +
                       "': its name must end in .png, .svg, .gif or .webp");
}

// The match is exact, case included. The names passed over are gathered on the way, so that when
// none fits the message lists them all, as in 'line|walk|gene'.
template <typename T, size_t N>
T Choose(const std::string& anOption, const std::string& aValue, const std::pair<const char*, T> (&aChoices)[N]) {
    std::string names;
    for (const auto& [name, value] : aChoices) {
        if (aValue == name) return value;
        names += (names.empty() ? "" : "|") + std::string(name);
    }
    throw ERenderUsage(anOption + " takes " + names + ", not '" + aValue + "'");
}

constexpr std::pair<const char*, TWormColouring> Looks[] = {
    {"line", TWormColouring::Line}, {"walk", TWormColouring::Walk}, {"gene", TWormColouring::Gene}};
constexpr std::pair<const char*, TBackground> Backgrounds[] = {
    {"white", TBackground::White}, {"black", TBackground::Black}, {"none", TBackground::None}};

}  // namespace

TRenderRequest ReadRenderCommandLine(std::span<const char* const> aArguments) {
    TRenderRequest request;
    bool options = true;
    bool haveFile = false;
    for (size_t i = 0; i < aArguments.size(); ++i) {
        const std::string argument = aArguments[i];
        // A lone '-' and an empty argument count as the gene file's name, as does everything after
        // '--', even if it starts with a dash.
        if (!options || argument.size() < 2 || argument[0] != '-' || argument == "-") {
            if (haveFile) throw ERenderUsage("one gene file only: '" + request.GeneFile + "' and '" + argument + "'");
            request.GeneFile = argument;
            // A flag of its own, because an empty file name would otherwise look like none given.
            haveFile = true;
            continue;
        }
        if (argument == "--") {
            options = false;
            continue;
        }
        std::string option = argument;
        std::optional<std::string> inlineValue;
        // Split at the first equals sign only, so '--out=a=b.png' gives the value 'a=b.png'. An
        // argument with a single dash is never split and ends as an unknown option.
        if (const size_t equals = argument.find('='); equals != std::string::npos && argument.starts_with("--")) {
            option = argument.substr(0, equals);
            inlineValue = argument.substr(equals + 1);
        }
        // Without an inline value this moves i on to the next argument, so a branch must call it
        // exactly once. The next argument is taken as it stands: '--name --all' asks for a gene
        // named '--all'.
        const auto value = [&]() -> std::string {
            if (inlineValue) return *inlineValue;
            if (i + 1 >= aArguments.size()) throw ERenderUsage(option + " needs a value");
            return aArguments[++i];
        };
        if (option == "--all") {
            if (inlineValue) throw ERenderUsage("--all takes no value");
            request.All = true;
        } else if (option == "--out") {
            request.Out = value();
            if (request.Out.empty()) throw ERenderUsage("--out needs a file name");
        } else if (option == "--name") {
            request.Name = value();
        } else if (option == "--size") {
            request.Size = static_cast<int32_t>(ReadNumber(option, value(), TWormPicture::MinSide, TWormPicture::MaxWormSide()));
        } else if (option == "--look") {
            request.Look = Choose(option, value(), Looks);
        } else if (option == "--background") {
            request.Background = Choose(option, value(), Backgrounds);
        } else if (option == "--morph-to") {
            request.MorphTo = value();
        } else if (option == "--wriggle") {
            request.WriggleTicks = static_cast<int32_t>(ReadNumber(option, value(), 0, TRenderRequest::MaxTicks));
        } else if (option == "--fps") {
            request.FramesPerSecond = static_cast<int32_t>(ReadNumber(option, value(), 1, TRenderRequest::MaxFramesPerSecond));
        } else if (option == "--seed") {
            // The upper bound is that of int64_t, since ReadNumber works with signed numbers; the
            // upper half of the uint64_t range cannot be given.
            request.Seed = static_cast<uint64_t>(ReadNumber(option, value(), 0, INT64_MAX));
        } else {
            throw ERenderUsage("unknown option " + option + " (see worms-render --help)");
        }
    }
    if (!haveFile) throw ERenderUsage("no gene file given (see worms-render --help)");
    if (request.Out.empty()) throw ERenderUsage("no --out file given (see worms-render --help)");
    request.Format = FormatOf(request.Out);
    if (request.All && request.Name) throw ERenderUsage("--name and --all do not go together");
    if (request.MorphTo && request.WriggleTicks) throw ERenderUsage("--morph-to and --wriggle do not go together");
    // Animated asks whether an option was given, not for its value, so '--wriggle 0' is an
    // animation too.
    if (request.All && request.Animated()) throw ERenderUsage("an animation is of one gene, not of --all");
    // The reverse is allowed: a .gif or .webp without an animation option passes here and becomes
    // a file of one frame.
    if (request.Animated() && request.Format != TFormat::Gif && request.Format != TFormat::Webp)
        throw ERenderUsage("an animation is written as .gif or .webp, not '" + request.Out + "'");
    return request;
}
