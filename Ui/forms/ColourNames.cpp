/*
 * Translates between colour values and the identifiers a form description writes for them, with
 * one constant table serving both directions. Each lookup scans the table from the top and returns
 * the first match, or nullopt when there is none, so the caller decides what an unlisted colour or
 * name means.
 */
#include "Ui/forms/ColourNames.h"

#include <array>
#include <utility>

#include "Ui/forms/FormValue.h"

namespace {

// The names are views of string literals, so a name handed out stays valid for the whole run. The
// array size must be kept in step with the rows: too small does not compile, too large leaves
// value-initialized pairs with empty names at the end.
constexpr std::array<std::pair<TColor, std::string_view>, 43> ColourNames{{
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
}};

}  // namespace

std::optional<std::string_view> ColourToIdent(TColor aColour) {
    for (const auto& [colour, name] : ColourNames) {
        if (colour == aColour) return name;
    }
    return std::nullopt;
}

std::optional<TColor> IdentToColour(std::string_view aName) {
    for (const auto& [colour, name] : ColourNames) {
        if (SameIdentifier(name, aName)) return colour;
    }
    return std::nullopt;
}
