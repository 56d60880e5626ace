#pragma once

#include <string>
#include <string_view>

#include "Rtl/Exceptions.h"

// A form description that cannot be read. The message names the source and the line:
// "FormMain.txt(12): unknown property 'Colour' of TWorm".
class EFormError : public Exception {
public:
    EFormError(std::string_view aSource, int aLine, std::string_view aMessage);

    const std::string& Source() const { return FSource; }
    int Line() const { return FLine; }

private:
    std::string FSource;
    int FLine;
};
