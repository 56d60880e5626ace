#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>
#include <optional>
#include <string>

#include "Ui/Canvas.h"
#include "Ui/ControlTypes.h"
#include "Ui/Rect.h"

// Conversions between the toolkit's values and Qt's.

// A plain colour (0x00BBGGRR) as it is; a system colour as the matching role of aPalette
// (clBtnFace: Button, clWindow: Base, clWindowText: Text, clHighlight: Highlight, ...). Throws
// ERangeError for a system colour index that does not exist.
QColor ToQColor(TColor aColor, const QPalette& aPalette);

// Name, size (points; a negative size is in pixels, 0 keeps Qt's default) and styles.
QFont ToQFont(const TFont& aFont);

// The toolkit's strings are UTF-8.
inline QString ToQString(const std::string& aText) { return QString::fromUtf8(aText.data(), static_cast<qsizetype>(aText.size())); }

inline QRect ToQRect(const TRect& aRect) { return {aRect.Left, aRect.Top, aRect.Width(), aRect.Height()}; }
inline TRect ToTRect(const QRect& aRect) { return TRect::FromBounds(aRect.x(), aRect.y(), aRect.width(), aRect.height()); }
inline TPoint ToTPoint(const QPoint& aPoint) { return {aPoint.x(), aPoint.y()}; }

// The Qt shape of a named cursor; nothing for crDefault (the widget's own cursor).
std::optional<Qt::CursorShape> ToCursorShape(TCursor aCursor);
