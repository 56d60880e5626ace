#include "Rtl/CodePage.h"

#include <array>
#include <climits>

#include <windows.h>

#include "Rtl/CodePageBytes.h"
#include "Rtl/Exceptions.h"

namespace {

using namespace CodePageBytes;

constexpr UINT kCodePage = 1252;

[[noreturn]] void ThrowLastError(const char* aWhat) {
    throw Exception(std::string(aWhat) + " failed: system error " + std::to_string(::GetLastError()));
}

// The UTF-16 character of each byte of the code page, the unassigned ones standing for the
// control characters of the same number.
const std::array<wchar_t, 256>& CharactersOfBytes() {
    static const std::array<wchar_t, 256> table = [] {
        std::array<wchar_t, 256> characters{};
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            wchar_t character = 0;
            if (IsUnassigned(static_cast<unsigned char>(b)) ||
                ::MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, &byte, 1, &character, 1) != 1)
                character = static_cast<wchar_t>(b);
            characters[static_cast<size_t>(b)] = character;
        }
        return characters;
    }();
    return table;
}

// The code page's byte for one UTF-16 character, without best fit (no 'a' for an 'ā'): '?' for
// a character the code page lacks.
char ByteOfCharacter(wchar_t aCharacter) {
    if (aCharacter < 0x100 && IsUnassigned(static_cast<unsigned char>(aCharacter))) return static_cast<char>(aCharacter);
    char byte = 0;
    BOOL usedDefault = FALSE;
    const int written = ::WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, &aCharacter, 1, &byte, 1,
                                              kUnrepresentable.data(), &usedDefault);
    return written == 1 && !usedDefault ? byte : kUnrepresentable[0];
}

}  // namespace

std::string ToCodePage(std::string_view aUtf8) {
    if (IsAscii(aUtf8)) return std::string(aUtf8);
    std::string output;
    output.reserve(aUtf8.size());
    while (!aUtf8.empty()) {
        const auto lead = static_cast<unsigned char>(aUtf8.front());
        if (lead < 0x80) {
            output += aUtf8.front();
            aUtf8.remove_prefix(1);
            continue;
        }
        // One character at a time, so that each malformed sequence and each character outside
        // the basic plane (two UTF-16 units) becomes one '?'.
        const size_t length = Utf8SequenceLength(aUtf8);
        wchar_t wide[2];
        const int units = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, aUtf8.data(), static_cast<int>(length),
                                                wide, 2);
        output += units == 1 ? ByteOfCharacter(wide[0]) : kUnrepresentable[0];
        aUtf8.remove_prefix(length);
    }
    return output;
}

std::string FromCodePage(std::string_view anEightBit) {
    if (IsAscii(anEightBit)) return std::string(anEightBit);
    if (anEightBit.size() > static_cast<size_t>(INT_MAX / 3)) throw EOutOfMemory();
    const std::array<wchar_t, 256>& characters = CharactersOfBytes();
    std::wstring wide(anEightBit.size(), L'\0');
    for (size_t i = 0; i < anEightBit.size(); ++i) wide[i] = characters[static_cast<unsigned char>(anEightBit[i])];
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                             nullptr, nullptr);
    if (length <= 0) ThrowLastError("WideCharToMultiByte");
    std::string output(static_cast<size_t>(length), '\0');
    if (::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), output.data(), length, nullptr,
                              nullptr) != length)
        ThrowLastError("WideCharToMultiByte");
    return output;
}
