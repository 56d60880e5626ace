#include "Rtl/CodePage.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <iconv.h>

#include "Rtl/CodePageBytes.h"
#include "Rtl/Exceptions.h"

namespace {

using namespace CodePageBytes;

constexpr const char* kCodePage = "WINDOWS-1252";
constexpr const char* kUtf8 = "UTF-8";

// What stands for a character that a conversion cannot take, and how many input bytes it takes.
struct TReplacement {
    std::string Text;
    size_t Skip;
};

// One iconv conversion descriptor, opened once per thread and direction.
class TConverter {
public:
    TConverter(const char* aTo, const char* aFrom) : FHandle(iconv_open(aTo, aFrom)) {
        if (FHandle == reinterpret_cast<iconv_t>(-1)) {
            throw Exception(std::string("No conversion from ") + aFrom + " to " + aTo + ": " +
                            std::strerror(errno));
        }
    }
    ~TConverter() { iconv_close(FHandle); }
    TConverter(const TConverter&) = delete;
    TConverter& operator=(const TConverter&) = delete;

    // aReplace tells what stands for an unconvertible character at the start of its argument
    // (the rest of the input) and how many input bytes it takes.
    template <class TReplace>
    std::string Convert(std::string_view anInput, TReplace aReplace) {
        iconv(FHandle, nullptr, nullptr, nullptr, nullptr);
        std::string output(anInput.size() * 2 + 8, '\0');
        // iconv takes a non-const input pointer on glibc but never writes through it.
        char* in = const_cast<char*>(anInput.data());
        size_t inLeft = anInput.size();
        size_t written = 0;
        while (inLeft > 0) {
            char* out = output.data() + written;
            size_t outLeft = output.size() - written;
            const size_t result = iconv(FHandle, &in, &inLeft, &out, &outLeft);
            const int error = errno;
            written = output.size() - outLeft;
            if (result != static_cast<size_t>(-1)) break;
            if (error == E2BIG) {
                output.resize(output.size() * 2);
                continue;
            }
            if (error != EILSEQ && error != EINVAL) throw Exception(std::strerror(error));
            const TReplacement replacement = aReplace(std::string_view(in, inLeft));
            if (output.size() - written < replacement.Text.size()) output.resize(output.size() * 2);
            std::memcpy(output.data() + written, replacement.Text.data(), replacement.Text.size());
            written += replacement.Text.size();
            const size_t skip = std::min(inLeft, replacement.Skip);
            in += skip;
            inLeft -= skip;
        }
        output.resize(written);
        return output;
    }

private:
    iconv_t FHandle;
};

}  // namespace

std::string ToCodePage(std::string_view aUtf8) {
    if (IsAscii(aUtf8)) return std::string(aUtf8);
    thread_local TConverter converter(kCodePage, kUtf8);
    return converter.Convert(aUtf8, [](std::string_view aRest) {
        if (aRest.size() >= 2 && aRest[0] == '\xC2' && IsUnassigned(static_cast<unsigned char>(aRest[1])))
            return TReplacement{std::string(1, aRest[1]), 2};
        return TReplacement{std::string(kUnrepresentable), Utf8SequenceLength(aRest)};
    });
}

std::string FromCodePage(std::string_view anEightBit) {
    if (IsAscii(anEightBit)) return std::string(anEightBit);
    thread_local TConverter converter(kUtf8, kCodePage);
    return converter.Convert(anEightBit, [](std::string_view aRest) {
        // The UTF-8 form of U+0080..U+00BF: 0xC2, then the byte itself.
        if (IsUnassigned(static_cast<unsigned char>(aRest[0]))) return TReplacement{std::string{'\xC2', aRest[0]}, 1};
        return TReplacement{"\xEF\xBF\xBD", 1};   // U+FFFD, which no byte of the code page should need
    });
}
