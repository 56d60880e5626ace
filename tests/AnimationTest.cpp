/*
 * Builds small synthetic pictures, encodes them as GIF and WebP animations and reads the bytes
 * back with the reference decoders, so that encoder and test do not share a mistake. Pixels,
 * durations and looping are then compared with what went in. Frame durations are also checked as
 * plain arithmetic, and the same numbers return in the saved files. An encoder is used in one
 * order: construct with a size, Add frames of that size, Finish once there is a frame. The file
 * class follows the same order, with a rate in place of durations and Save at the end.
 */
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <webp/demux.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "Animation/AnimationFile.h"
#include "Animation/FrameTiming.h"
#include "Animation/GifAnimation.h"
#include "Animation/WebpAnimation.h"
#include "Rtl/Exceptions.h"
#include "tests/AnimationDecoders.h"

namespace {

// A frame of w x h: a ground of aGround with a square of aSquare at (x, y), 3 pixels wide.
TRgbaFrame Frame(int w, int h, uint32_t aGround, uint32_t aSquare, int x, int y) {
    TRgbaFrame frame{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * static_cast<size_t>(h), aGround)};
    // The square is not clipped: x + 3 must be at most w and y + 3 at most h. Past the right edge
    // it would wrap into the next row, and past the bottom it would write outside the vector.
    for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 3; ++dx) frame.Pixels[static_cast<size_t>(y + dy) * static_cast<size_t>(w) + static_cast<size_t>(x + dx)] = aSquare;
    return frame;
}

TEST(FrameTiming, FramesEndOnTheRateRoundedToUnits) {
    struct TCase {
        int32_t Fps, Units;
        std::vector<int32_t> Durations;
    };
    // A duration is the difference between two rounded end times, so rounding errors do not pile
    // up. At 60 frames a second in milliseconds the ends 16.67, 33.33 and 50 round to 17, 33 and
    // 50, giving 17, 16, 17.
    const TCase cases[] = {
        {10, 100, {10, 10, 10}},
        {30, 100, {3, 4, 3, 3, 4, 3}},  // 100/30 = 3.33: ends at 3, 7, 10, 13, 17, 20
        {7, 1000, {143, 143, 143, 142}},  // ends at 143, 286, 429, 571
        {100, 100, {1, 1}},
        {60, 1000, {17, 16, 17}},
    };
    for (const TCase& c : cases) {
        std::vector<int32_t> got;
        for (size_t i = 0; i < c.Durations.size(); ++i) got.push_back(FrameDuration(static_cast<int64_t>(i), c.Fps, c.Units));
        EXPECT_EQ(got, c.Durations) << c.Fps << " frames a second in 1/" << c.Units;
    }
    // Over a whole second the units add up exactly.
    int64_t sum = 0;
    // The durations telescope to the last end, 30 * 100 / 30 = 100. Rounding each frame by itself
    // would give 30 * 3 = 90 and run fast.
    for (int i = 0; i < 30; ++i) sum += FrameDuration(i, 30, 100);
    EXPECT_EQ(sum, 100);
}

TEST(GifAnimation, FramesOfFewColoursDecodeExactlyWithTheirDelays) {
    // Neighbouring frames share neither ground nor square colour, so a palette or pixels carried
    // over from the frame before would show up as a difference.
    const std::vector<TRgbaFrame> frames = {Frame(16, 8, 0xFFFFFFFF, 0xFF102030, 1, 1),
                                            Frame(16, 8, 0xFF000000, 0xFFFF8000, 12, 4),
                                            Frame(16, 8, 0xFFFFFFFF, 0xFF102030, 6, 2)};
    TGifAnimation gif(16, 8);
    const int delays[] = {10, 3, 250};
    for (size_t i = 0; i < std::size(delays); ++i) gif.Add(frames.at(i), delays[i]);
    const TDecodedAnimation decoded = DecodeGif(gif.Finish());
    // An assertion rather than an expectation: the loop below indexes the decoded vectors by the
    // input's count.
    ASSERT_EQ(decoded.Frames.size(), frames.size());
    EXPECT_TRUE(decoded.LoopsForever);
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(decoded.Frames[i], frames[i]) << "frame " << i;
        EXPECT_EQ(decoded.Durations[i], delays[i]) << "frame " << i;
    }
}

TEST(GifAnimation, TransparentPixelsStayTransparentAndOthersBecomeOpaque) {
    TRgbaFrame frame = Frame(8, 8, 0x00000000, 0xFF00FF00, 2, 2);
    frame.Pixels[0] = 0x7F123456;  // below half: transparent
    frame.Pixels[1] = 0x80123456;  // half and above: its colour, opaque
    TGifAnimation gif(8, 8);
    gif.Add(frame, 5);
    const TDecodedAnimation decoded = DecodeGif(gif.Finish());
    ASSERT_EQ(decoded.Frames.size(), 1u);
    const TRgbaFrame& got = decoded.Frames[0];
    // Only the alpha is compared for transparent pixels, since the colour beneath it is not seen.
    // Index 2 * 8 + 2 is the square's first pixel, and 7 * 8 + 7 the last pixel of the ground.
    EXPECT_EQ(got.Pixels[0] >> 24, 0u);
    EXPECT_EQ(got.Pixels[1], 0xFF123456u);
    EXPECT_EQ(got.Pixels[2 * 8 + 2], 0xFF00FF00u);
    EXPECT_EQ(got.Pixels[7 * 8 + 7] >> 24, 0u);
}

TEST(GifAnimation, AFrameOfManyColoursIsReducedCloseToItself) {
    TRgbaFrame frame{64, 64, {}};
    // Red grows by 4 a column and green by 4 a row, so all 64 * 64 = 4096 pixels differ and a
    // palette of 256 cannot hold them.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) frame.Pixels.push_back(0xFF000000u | static_cast<uint32_t>(x * 4) << 16 | static_cast<uint32_t>(y * 4) << 8 | 0x40u);
    TGifAnimation gif(64, 64);
    gif.Add(frame, 10);
    const TDecodedAnimation decoded = DecodeGif(gif.Finish());
    ASSERT_EQ(decoded.Frames.size(), 1u);
    // The largest error of a single colour channel over the whole picture; alpha is left out. The
    // limit of 40 is ten steps of 4. An even split would put 16 colours, a block of 4 by 4
    // spanning 12 a channel, on each palette entry.
    int worst = 0;
    for (size_t i = 0; i < frame.Pixels.size(); ++i)
        for (int shift : {16, 8, 0})
            worst = std::max(worst, std::abs(static_cast<int>((frame.Pixels[i] >> shift) & 0xFF) -
                                             static_cast<int>((decoded.Frames[0].Pixels[i] >> shift) & 0xFF)));
    EXPECT_LE(worst, 40) << "4096 colours in 256: each channel within a few of its 64 steps";
}

TEST(WebpAnimation, FramesDecodeExactlyWithAlphaAndTimestamps) {
    // The see-through frame follows an opaque white one: if it were blended over that instead of
    // replacing it, white would show through. Equality of whole pixels also requires lossless
    // coding.
    std::vector<TRgbaFrame> frames = {Frame(20, 10, 0xFFFFFFFF, 0xFF102030, 1, 1), Frame(20, 10, 0x00000000, 0xC0FF8000, 15, 5),
                                      Frame(20, 10, 0xFF000000, 0xFF00FF00, 8, 3)};
    TWebpAnimation webp(20, 10);
    // On a running clock these frames end at 100, 133 and 1133 ms; the decoded durations must be
    // the steps between those, the last frame's included.
    const int durations[] = {100, 33, 1000};
    for (size_t i = 0; i < std::size(durations); ++i) webp.Add(frames.at(i), durations[i]);
    const TDecodedAnimation decoded = DecodeWebp(webp.Finish());
    ASSERT_EQ(decoded.Frames.size(), frames.size());
    EXPECT_TRUE(decoded.LoopsForever);
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(decoded.Frames[i], frames[i]) << "frame " << i;
        EXPECT_EQ(decoded.Durations[i], durations[i]) << "frame " << i;
    }
}

TEST(AnimationEncoders, RefuseWrongSizesAndEmptyAnimations) {
    EXPECT_THROW(TGifAnimation(0, 5), EInOutError);
    EXPECT_THROW(TWebpAnimation(5, 0), EInOutError);
    TGifAnimation gif(4, 4);
    // One column too wide. The refused frame must not count, so Finish still finds an empty
    // animation and throws.
    EXPECT_THROW(gif.Add(Frame(5, 4, 0xFFFFFFFF, 0xFF000000, 0, 0), 10), EInOutError);
    EXPECT_THROW(gif.Finish(), EInOutError);
    TWebpAnimation webp(4, 4);
    EXPECT_THROW(webp.Add(Frame(4, 5, 0xFFFFFFFF, 0xFF000000, 0, 0), 10), EInOutError);
    EXPECT_THROW(webp.Finish(), EInOutError);
}

// Gives each test an empty folder of its own for output. The process id in its name keeps test
// programs running at the same time apart, and TearDown removes it even after a failed assertion.
class AnimationFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Folder = std::filesystem::temp_directory_path() / ("worms-animation-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Folder);
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }
    std::filesystem::path Folder;
};

TEST_F(AnimationFileTest, WritesTheFileOnlyOnSaveAtTheRate) {
    const std::string path = (Folder / "a.gif").string();
    {
        TAnimationFile abandoned(TAnimationFile::TFormat::Gif, 8, 8, 30);
        abandoned.Add(Frame(8, 8, 0xFFFFFFFF, 0xFF000000, 0, 0));
    }
    EXPECT_FALSE(std::filesystem::exists(path)) << "an animation given up leaves no file";
    for (const auto format : {TAnimationFile::TFormat::Gif, TAnimationFile::TFormat::Webp}) {
        const std::string out = (Folder / (format == TAnimationFile::TFormat::Gif ? "a.gif" : "a.webp")).string();
        TAnimationFile file(format, 8, 8, 30);
        // The square moves a pixel each time, so no two frames are equal and none could be merged
        // with its neighbour, which would change the count and the durations.
        for (int i = 0; i < 4; ++i) file.Add(Frame(8, 8, 0xFFFFFFFF, 0xFF000000, i, i));
        EXPECT_EQ(file.Frames(), 4);
        file.Save(out);
        std::ifstream in(out, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        const TDecodedAnimation decoded = format == TAnimationFile::TFormat::Gif ? DecodeGif(bytes) : DecodeWebp(bytes);
        ASSERT_EQ(decoded.Frames.size(), 4u);
        // At 30 frames a second the ends are 3, 7, 10, 13 in centiseconds and 33, 67, 100, 133 in
        // milliseconds.
        const std::vector<int> expected = format == TAnimationFile::TFormat::Gif ? std::vector<int>{3, 4, 3, 3}
                                                                                 : std::vector<int>{33, 34, 33, 33};
        EXPECT_EQ(decoded.Durations, expected);
    }
}

TEST_F(AnimationFileTest, AFailedSaveKeepsTheFileThere) {
    // Nothing creates the folder "missing", so opening a file in it fails with ENOENT.
    const std::string path = (Folder / "missing" / "a.webp").string();
    TAnimationFile file(TAnimationFile::TFormat::Webp, 8, 8, 10);
    // The refusal leaves the object usable: a frame is added next and the same animation is saved
    // again.
    EXPECT_THROW(file.Save(path), EInOutError) << "no frames";
    file.Add(Frame(8, 8, 0xFFFFFFFF, 0xFF000000, 0, 0));
    // Caught by hand because the error's code is checked too; ADD_FAILURE covers a Save that
    // returns without throwing.
    try {
        file.Save(path);
        ADD_FAILURE() << "a folder that is not there";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.ErrorCode(), ENOENT);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
