#include <charconv>
#include <string>

#include "Rtl/TextFile.h"
#include "Worms/core/Gene.h"

// The gene's part of a gene line: "size, byte, byte, ...;" and the line end, built whole and
// written in one go.
void TGene::Save(TTextFile& aFile) const {
    constexpr size_t kMaxNumberLength = 11;          // "-2147483648"
    constexpr size_t kMaxByteLength = 5;             // ", 255"
    const size_t count = FSize > 0 ? static_cast<size_t>(FSize) : 0;
    std::string line(kMaxNumberLength + count * kMaxByteLength + 1, '\0');
    char* out = line.data();
    char* const end = line.data() + line.size();
    out = std::to_chars(out, end, FSize).ptr;
    for (size_t i = 0; i < count; ++i) {
        *out++ = ',';
        *out++ = ' ';
        out = std::to_chars(out, end, FData[i]).ptr;
    }
    *out++ = ';';
    aFile.WriteLine(std::string_view(line.data(), static_cast<size_t>(out - line.data())));
}
