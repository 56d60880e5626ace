# Script mode: writes OUTPUT_CPP and OUTPUT_H that register the bytes of INPUT as resource NAME.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR byte_count "${hex_length} / 2")
# Sixteen bytes per line: '\x6f', '\x62', ... (CMake's regular expressions have no {n}).
string(REPEAT "[0-9a-f][0-9a-f]" 16 line_of_hex)
string(REGEX REPLACE "(${line_of_hex})" "\\1\n" hex "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1', " bytes "${hex}")
string(REPLACE ", \n" ",\n    " bytes "${bytes}")

file(WRITE "${OUTPUT_H}" "#pragma once

// Registers the resource ${NAME}, generated from ${INPUT}.
void Register${NAME}Resource();
")
file(WRITE "${OUTPUT_CPP}" "// Generated from ${INPUT}; do not edit.
#include \"resources/${NAME}.h\"

#include <string_view>

#include \"Ui/forms/Resources.h\"

namespace {

constexpr char Text[] = {
    ${bytes}'\\0'};

}  // namespace

void Register${NAME}Resource() { RegisterResourceText(\"${NAME}\", std::string_view(Text, ${byte_count})); }
")
