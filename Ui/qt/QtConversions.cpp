/*
 * Translates the toolkit's colours, fonts and cursors into their Qt counterparts. A system colour
 * is looked up through a table in the palette the caller passes; any other colour is unpacked from
 * its bytes. The functions keep no state, so each result is a snapshot: a later palette or font
 * change needs a new conversion.
 */
#include "Ui/qt/QtConversions.h"

#include <array>
#include <utility>

#include "Rtl/Exceptions.h"

namespace {

using TRole = std::pair<QPalette::ColorGroup, QPalette::ColorRole>;

// The palette role for each system colour index 0..24.
constexpr std::array<TRole, 25> SystemRoles = {{
    {QPalette::Active, QPalette::Button},                // clScrollBar
    {QPalette::Active, QPalette::Dark},                  // clBackground (the desktop)
    {QPalette::Active, QPalette::Highlight},             // clActiveCaption
    {QPalette::Inactive, QPalette::Highlight},           // clInactiveCaption
    {QPalette::Active, QPalette::Window},                // clMenu
    {QPalette::Active, QPalette::Base},                  // clWindow
    {QPalette::Active, QPalette::Shadow},                // clWindowFrame
    {QPalette::Active, QPalette::WindowText},            // clMenuText
    {QPalette::Active, QPalette::Text},                  // clWindowText
    {QPalette::Active, QPalette::HighlightedText},       // clCaptionText
    {QPalette::Active, QPalette::Window},                // clActiveBorder
    {QPalette::Inactive, QPalette::Window},              // clInactiveBorder
    {QPalette::Active, QPalette::Mid},                   // clAppWorkSpace
    {QPalette::Active, QPalette::Highlight},             // clHighlight
    {QPalette::Active, QPalette::HighlightedText},       // clHighlightText
    {QPalette::Active, QPalette::Button},                // clBtnFace
    {QPalette::Active, QPalette::Dark},                  // clBtnShadow
    {QPalette::Disabled, QPalette::Text},                // clGrayText
    {QPalette::Active, QPalette::ButtonText},            // clBtnText
    {QPalette::Inactive, QPalette::HighlightedText},     // clInactiveCaptionText
    {QPalette::Active, QPalette::Light},                 // clBtnHighlight
    {QPalette::Active, QPalette::Shadow},                // cl3DDkShadow
    {QPalette::Active, QPalette::Midlight},              // cl3DLight
    {QPalette::Active, QPalette::ToolTipText},           // clInfoText
    {QPalette::Active, QPalette::ToolTipBase},           // clInfoBk
}};

}  // namespace

QColor ToQColor(TColor aColor, const QPalette& aPalette) {
    const auto bits = static_cast<uint32_t>(aColor);
    if (IsSystemColor(aColor)) {
        // The low 24 bits are the position in SystemRoles, so the order of that table is part of
        // the conversion: 15 gives the Active Button colour, 24 is the last entry and 25 throws.
        const uint32_t index = bits & 0x00FFFFFFu;
        if (index >= SystemRoles.size()) throw ERangeError();
        const auto [group, role] = SystemRoles[index];
        return aPalette.color(group, role);
    }
    // Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
    return {static_cast<int>(bits & 0xFFu), static_cast<int>((bits >> 8) & 0xFFu), static_cast<int>((bits >> 16) & 0xFFu)};
}

QFont ToQFont(const TFont& aFont) {
    QFont font(ToQString(aFont.Name));
    // The sign picks the unit: 12 means 12 points, -16 means 16 pixels. Zero calls neither setter,
    // as Qt takes only sizes above zero.
    if (aFont.Size > 0)
        font.setPointSize(aFont.Size);
    else if (aFont.Size < 0)
        font.setPixelSize(-aFont.Size);
    font.setBold(aFont.Style.Contains(TFontStyle::fsBold));
    font.setItalic(aFont.Style.Contains(TFontStyle::fsItalic));
    font.setUnderline(aFont.Style.Contains(TFontStyle::fsUnderline));
    font.setStrikeOut(aFont.Style.Contains(TFontStyle::fsStrikeOut));
    return font;
}

std::optional<Qt::CursorShape> ToCursorShape(TCursor aCursor) {
    switch (aCursor) {
        // The empty result is kept for crDefault alone, so a caller can tell it from a cursor that
        // really asks for the arrow.
        case crDefault: return std::nullopt;
        case crNone: return Qt::BlankCursor;
        case crCross: return Qt::CrossCursor;
        case crIBeam: return Qt::IBeamCursor;
        case crHourGlass: return Qt::WaitCursor;
        case crDrag: return Qt::DragMoveCursor;
        case crNoDrop: return Qt::ForbiddenCursor;
        case crHandPoint: return Qt::PointingHandCursor;
        // A cursor without a case above falls back to the arrow instead of failing.
        default: return Qt::ArrowCursor;
    }
}
