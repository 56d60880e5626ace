#pragma once

#include <string>
#include <string_view>

// Conversion between the program's UTF-8 text and the 8-bit code page of text files
// (Windows-1252). Neither direction fails: a character that the code page cannot represent
// (or malformed UTF-8) becomes '?'. A byte that the code page leaves unassigned (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) reads as the control character of the same number and is written back as
// that byte, so that every byte survives a reading and a writing. ASCII text passes unchanged in
// both directions.
std::string ToCodePage(std::string_view aUtf8);
std::string FromCodePage(std::string_view anEightBit);
