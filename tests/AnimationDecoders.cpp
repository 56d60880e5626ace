/*
 * Decodes GIF and WebP animations with giflib and libwebp, so that tests can compare frames,
 * durations and looping against independent readers. Both ways give full-canvas frames with pixels
 * packed as 0xAARRGGBB. The GIF way composes each frame over a canvas carried on from the frame
 * before, while libwebp's animation decoder does that itself. Bytes that cannot be read record a
 * test failure and return what was decoded so far, so callers must allow for few or no frames.
 */
#include "tests/AnimationDecoders.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <webp/demux.h>

#include <cstring>

namespace {

// The read position that giflib hands back through UserData; it refers to the caller's bytes,
// which must outlive the decoding.
struct TReader {
    const std::vector<uint8_t>& Bytes;
    size_t At = 0;
};

int ReadBytes(GifFileType* aGif, GifByteType* aBuffer, int aCount) {
    auto* reader = static_cast<TReader*>(aGif->UserData);
    // Near the end fewer bytes are given than asked for, and giflib takes the short count as a
    // read error.
    const size_t count = std::min(static_cast<size_t>(aCount), reader->Bytes.size() - reader->At);
    std::memcpy(aBuffer, reader->Bytes.data() + reader->At, count);
    reader->At += count;
    return static_cast<int>(count);
}

bool LoopsForever(const SavedImage& anImage) {
    // The name and the loop count lie in neighbouring blocks, so the scan looks at pairs and stops
    // one short of the end. Data of 1, 0, 0 means endless; 1, 5, 0 is a count of 5 and gives
    // false.
    for (int i = 0; i + 1 < anImage.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = anImage.ExtensionBlocks[i];
        const ExtensionBlock& next = anImage.ExtensionBlocks[i + 1];
        if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
            std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && next.ByteCount == 3 && next.Bytes[0] == 1)
            return next.Bytes[1] == 0 && next.Bytes[2] == 0;
    }
    return false;
}

}  // namespace

TDecodedAnimation DecodeGif(const std::vector<uint8_t>& aBytes) {
    TDecodedAnimation decoded;
    TReader reader{aBytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, ReadBytes, &error);
    if (gif == nullptr) {
        // ADD_FAILURE does not stop the test, so the function must return by itself.
        ADD_FAILURE() << "giflib cannot open the bytes: " << GifErrorString(error);
        return decoded;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        ADD_FAILURE() << "giflib cannot read the bytes: " << GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        return decoded;
    }
    TRgbaFrame canvas{gif->SWidth, gif->SHeight, std::vector<uint32_t>(static_cast<size_t>(gif->SWidth * gif->SHeight), 0)};
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        GraphicsControlBlock control{};
        // An image without a control block leaves these defaults alone; a plain zero would make
        // colour index 0 transparent.
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, i, &control);
        // An image's own colour table goes before the shared one.
        const ColorMapObject* map = image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
        const GifImageDesc& desc = image.ImageDesc;
        TRgbaFrame frame = canvas;
        for (int y = 0; y < desc.Height; ++y)
            for (int x = 0; x < desc.Width; ++x) {
                const int index = image.RasterBits[y * desc.Width + x];
                uint32_t& pixel = frame.Pixels[static_cast<size_t>(desc.Top + y) * static_cast<size_t>(frame.Width) + static_cast<size_t>(desc.Left + x)];
                // A transparent pixel keeps what the canvas copy already shows there.
                if (index == control.TransparentColor) continue;
                const GifColorType colour = map->Colors[index];
                // Opaque alpha goes on top: red 255, green 128, blue 0 gives 0xFFFF8000.
                pixel = 0xFF000000u | static_cast<uint32_t>(colour.Red) << 16 | static_cast<uint32_t>(colour.Green) << 8 | colour.Blue;
            }
        decoded.Frames.push_back(frame);
        // In hundredths of a second, unlike the milliseconds of DecodeWebp.
        decoded.Durations.push_back(control.DelayTime);
        if (control.DisposalMode == DISPOSE_BACKGROUND)
            std::fill(canvas.Pixels.begin(), canvas.Pixels.end(), 0u);
        else
            canvas = frame;
    }
    // giflib stores the extensions read before an image with that image, so the loop block is
    // sought at the first.
    decoded.LoopsForever = gif->ImageCount > 0 && LoopsForever(gif->SavedImages[0]);
    DGifCloseFile(gif, &error);
    return decoded;
}

TDecodedAnimation DecodeWebp(const std::vector<uint8_t>& aBytes) {
    TDecodedAnimation decoded;
    WebPAnimDecoderOptions options;
    WebPAnimDecoderOptionsInit(&options);
    options.color_mode = MODE_BGRA;
    WebPData data{aBytes.data(), aBytes.size()};
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    if (decoder == nullptr) {
        ADD_FAILURE() << "libwebp cannot read the bytes";
        return decoded;
    }
    WebPAnimInfo info;
    WebPAnimDecoderGetInfo(decoder, &info);
    decoded.LoopsForever = info.loop_count == 0;
    int last = 0;
    while (WebPAnimDecoderHasMoreFrames(decoder)) {
        // The decoder owns this buffer and reuses it for the next frame, hence the copy below.
        uint8_t* pixels = nullptr;
        int timestamp = 0;
        if (!WebPAnimDecoderGetNext(decoder, &pixels, &timestamp)) {
            ADD_FAILURE() << "libwebp cannot read frame " << decoded.Frames.size();
            break;
        }
        const int w = static_cast<int>(info.canvas_width);
        const int h = static_cast<int>(info.canvas_height);
        TRgbaFrame frame{w, h, std::vector<uint32_t>(static_cast<size_t>(w * h))};
        for (size_t i = 0; i < frame.Pixels.size(); ++i) {
            const uint8_t* p = pixels + i * 4;  // B, G, R, A
            frame.Pixels[i] = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
        }
        decoded.Frames.push_back(std::move(frame));
        // A timestamp marks the end of its frame, so ends at 100 and 250 give durations of 100 and
        // 150.
        decoded.Durations.push_back(timestamp - last);
        last = timestamp;
    }
    WebPAnimDecoderDelete(decoder);
    return decoded;
}
