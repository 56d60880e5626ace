/*
 * Encodes frames through giflib into a byte vector, each frame with a colour table of its own. The
 * constructor writes the header and the loop extension, Add appends one whole image, and Finish
 * closes the stream and hands over the bytes; giflib writes the parts in the order of the calls,
 * so that order is the file's layout. Add first tries to index the pixels exactly and turns to the
 * quantizer when there are too many colours. The giflib handle in the shared state also tells
 * whether frames are still taken: Finish sets it to null.
 */
#include "Animation/GifAnimation.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <unordered_map>

#include "Rtl/Exceptions.h"

namespace {

// Drops the differences in alpha among visible pixels, so that 0x80112233 and 0xFF112233 share one
// table entry.
constexpr uint32_t Opaque(uint32_t aPixel) { return aPixel | 0xFF000000u; }
constexpr bool IsTransparent(uint32_t aPixel) { return (aPixel >> 24) < 128; }

// giflib's output callback: UserData is the vector given to EGifOpen. Returning the full count
// tells giflib that the write succeeded.
int AppendBytes(GifFileType* aGif, const GifByteType* aBytes, int aCount) {
    auto* out = static_cast<std::vector<uint8_t>*>(aGif->UserData);
    out->insert(out->end(), aBytes, aBytes + aCount);
    return aCount;
}

void Check(int aResult) {
    if (aResult != GIF_OK) throw EInOutError(ENOMEM);
}

// A colour table of a power of two entries, at least two, giflib's own.
struct TColourTable {
    ColorMapObject* Map = nullptr;
    explicit TColourTable(const std::vector<GifColorType>& aColours) {
        // GIF stores a table's size as a power of two, so 5 colours become 8 entries, the last
        // three black and used by no pixel.
        int count = 2;
        while (count < static_cast<int>(aColours.size())) count *= 2;
        std::vector<GifColorType> padded(aColours);
        padded.resize(static_cast<size_t>(count), GifColorType{0, 0, 0});
        Map = GifMakeMapObject(count, padded.data());
        if (Map == nullptr) throw EInOutError(ENOMEM);
    }
    ~TColourTable() { GifFreeMapObject(Map); }
    TColourTable(const TColourTable&) = delete;
    TColourTable& operator=(const TColourTable&) = delete;
};

GifColorType ColourOf(uint32_t aPixel) {
    return {static_cast<GifByteType>(aPixel >> 16), static_cast<GifByteType>(aPixel >> 8), static_cast<GifByteType>(aPixel)};
}

// aFrame as indices into aColours; false when it has more colours than aLimit.
bool IndexExactly(const TRgbaFrame& aFrame, size_t aLimit, int aTransparent, std::vector<GifByteType>& anIndices,
                  std::vector<GifColorType>& aColours) {
    // Numbers colours in the order they first appear. On false, the indices are half filled and
    // the colours incomplete, so the caller must clear the colours before it tries another way.
    std::unordered_map<uint32_t, GifByteType> indexOf;
    uint32_t last = 0;
    GifByteType lastIndex = 0;
    bool haveLast = false;
    for (size_t i = 0; i < aFrame.Pixels.size(); ++i) {
        const uint32_t pixel = aFrame.Pixels[i];
        if (aTransparent >= 0 && IsTransparent(pixel)) {
            anIndices[i] = static_cast<GifByteType>(aTransparent);
            continue;
        }
        const uint32_t colour = Opaque(pixel);
        // A run of one colour, common in drawn pictures, skips the hash lookup.
        if (!haveLast || colour != last) {
            const auto [at, added] = indexOf.try_emplace(colour, static_cast<GifByteType>(aColours.size()));
            if (added) {
                // With a limit of 256 the last index is 255. The 257th colour's index would wrap
                // to 0 in a byte, but the function returns before it is used.
                if (aColours.size() >= aLimit) return false;
                aColours.push_back(ColourOf(colour));
            }
            last = colour;
            lastIndex = at->second;
            haveLast = true;
        }
        anIndices[i] = lastIndex;
    }
    return true;
}

// aFrame reduced to aLimit colours by giflib's quantizer, transparent pixels to aTransparent.
void IndexQuantized(const TRgbaFrame& aFrame, int aLimit, int aTransparent, std::vector<GifByteType>& anIndices,
                    std::vector<GifColorType>& aColours) {
    const size_t count = aFrame.Pixels.size();
    // giflib's quantizer takes the red, green and blue values as three separate arrays.
    std::vector<GifByteType> red(count), green(count), blue(count);
    for (size_t i = 0; i < count; ++i) {
        const GifColorType colour = ColourOf(aFrame.Pixels[i]);
        red[i] = colour.Red;
        green[i] = colour.Green;
        blue[i] = colour.Blue;
    }
    std::vector<GifColorType> table(256);
    // Goes in as the number of colours wanted and comes back as the number made, which may be
    // smaller; the table is cut to it below.
    int size = aLimit;
    if (GifQuantizeBuffer(static_cast<unsigned>(aFrame.Width), static_cast<unsigned>(aFrame.Height), &size, red.data(),
                          green.data(), blue.data(), anIndices.data(), table.data()) != GIF_OK)
        throw EInOutError(ENOMEM);
    table.resize(static_cast<size_t>(std::clamp(size, 1, aLimit)));
    aColours = table;
    if (aTransparent < 0) return;
    for (size_t i = 0; i < count; ++i)
        if (IsTransparent(aFrame.Pixels[i])) anIndices[i] = static_cast<GifByteType>(aTransparent);
}

}  // namespace

struct TGifAnimation::TState {
    // Neither copied nor moved: giflib keeps the address of Bytes, which must stay put while the
    // handle is open.
    TState() = default;
    TState(const TState&) = delete;
    TState& operator=(const TState&) = delete;
    TState(TState&&) = delete;
    TState& operator=(TState&&) = delete;
    std::vector<uint8_t> Bytes;
    GifFileType* Gif = nullptr;
    int Width = 0;
    int Height = 0;
    int Frames = 0;

    ~TState() {
        // Reached with an open handle when Finish was not called or the constructor threw after
        // EGifOpen. Closing may still write to Bytes, which is alive here because members are
        // destroyed after this body.
        if (Gif != nullptr) {
            int error = 0;
            EGifCloseFile(Gif, &error);
        }
    }
};

TGifAnimation::TGifAnimation(int aWidth, int aHeight) : FState(std::make_unique<TState>()) {
    // GIF keeps both sizes in 16-bit fields.
    if (aWidth <= 0 || aHeight <= 0 || aWidth > 65535 || aHeight > 65535) throw EInOutError(EINVAL);
    FState->Width = aWidth;
    FState->Height = aHeight;
    int error = 0;
    FState->Gif = EGifOpen(&FState->Bytes, AppendBytes, &error);
    if (FState->Gif == nullptr) throw EInOutError(ENOMEM);
    // Must come before the screen descriptor, which writes the version into the header; the
    // extensions used here need GIF89a.
    EGifSetGifVersion(FState->Gif, true);
    Check(EGifPutScreenDesc(FState->Gif, aWidth, aHeight, 8, 0, nullptr));
    // Loops forever: the application extension that browsers read, with a count of 0.
    static constexpr GifByteType Name[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static constexpr GifByteType Loop[] = {1, 0, 0};
    Check(EGifPutExtensionLeader(FState->Gif, APPLICATION_EXT_FUNC_CODE));
    Check(EGifPutExtensionBlock(FState->Gif, sizeof Name, Name));
    Check(EGifPutExtensionBlock(FState->Gif, sizeof Loop, Loop));
    Check(EGifPutExtensionTrailer(FState->Gif));
}

TGifAnimation::~TGifAnimation() = default;

void TGifAnimation::Add(const TRgbaFrame& aFrame, int aCentiseconds) {
    // The pixel count is checked as well as the sizes, because the rows below are read straight
    // from an array of that length.
    if (FState->Gif == nullptr || aFrame.Width != FState->Width || aFrame.Height != FState->Height ||
        aFrame.Pixels.size() != static_cast<size_t>(aFrame.Width) * static_cast<size_t>(aFrame.Height))
        throw EInOutError(EINVAL);
    const bool transparent = std::any_of(aFrame.Pixels.begin(), aFrame.Pixels.end(), IsTransparent);
    const size_t limit = transparent ? 255 : 256;
    std::vector<GifByteType> indices(aFrame.Pixels.size());
    std::vector<GifColorType> colours;
    // The transparent index comes after the colours; it is known once they are counted.
    if (!IndexExactly(aFrame, limit, transparent ? 255 : -1, indices, colours)) {
        colours.clear();
        IndexQuantized(aFrame, static_cast<int>(limit), transparent ? 255 : -1, indices, colours);
    }
    int transparentIndex = NO_TRANSPARENT_COLOR;
    // Until now transparent pixels carry the placeholder 255. With 3 colours they become index 3
    // and the table needs 4 entries instead of 256; a frame with no visible pixel gets index 0 and
    // a table of two.
    if (transparent) {
        transparentIndex = static_cast<int>(colours.size());
        for (size_t i = 0; i < indices.size(); ++i)
            if (IsTransparent(aFrame.Pixels[i])) indices[i] = static_cast<GifByteType>(transparentIndex);
        colours.push_back({0, 0, 0});
    }
    const TColourTable table(colours);

    GraphicsControlBlock control{};
    // A frame with transparent pixels replaces the one before it instead of showing it there.
    control.DisposalMode = transparent ? DISPOSE_BACKGROUND : DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = std::clamp(aCentiseconds, 1, 65535);
    control.TransparentColor = transparentIndex;
    std::array<GifByteType, 4> extension{};
    EGifGCBToExtension(&control, extension.data());
    // A graphics control extension applies to the image that follows it, so it goes before the
    // image descriptor. After the descriptor giflib expects exactly Height rows of Width indices.
    Check(EGifPutExtension(FState->Gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extension.size()), extension.data()));
    Check(EGifPutImageDesc(FState->Gif, 0, 0, FState->Width, FState->Height, false, table.Map));
    for (int y = 0; y < FState->Height; ++y)
        Check(EGifPutLine(FState->Gif, indices.data() + static_cast<size_t>(y) * static_cast<size_t>(FState->Width),
                          FState->Width));
    // Counted only once every row is written, so a frame that failed does not let Finish pass as
    // if there were one.
    ++FState->Frames;
}

std::vector<uint8_t> TGifAnimation::Finish() {
    if (FState->Gif == nullptr || FState->Frames == 0) throw EInOutError(EINVAL);
    int error = 0;
    GifFileType* gif = FState->Gif;
    // Cleared before closing, as EGifCloseFile frees the handle: the destructor must not close it
    // again, and later calls to Add or Finish get EINVAL. Closing writes the trailer byte, so
    // Bytes is moved out only afterwards.
    FState->Gif = nullptr;
    if (EGifCloseFile(gif, &error) != GIF_OK) throw EInOutError(ENOMEM);
    return std::move(FState->Bytes);
}
