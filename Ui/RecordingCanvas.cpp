/*
 * Turns drawing calls into records and records into text, painting nothing. Each drawing override
 * packs its arguments into a list of ints and passes it to Record, which adds a copy of the
 * current drawing state. ToString formats one record and Dump joins them in call order. The
 * position of an argument in the list carries its meaning, so the overrides and ToString must
 * agree on it.
 */
#include "Ui/RecordingCanvas.h"

#include <cstdio>
#include <ostream>
#include <sstream>

namespace {

const char* OpName(TCanvasOp anOp) {
    switch (anOp) {
        case TCanvasOp::MoveTo: return "MoveTo";
        case TCanvasOp::LineTo: return "LineTo";
        case TCanvasOp::Rectangle: return "Rectangle";
        case TCanvasOp::Ellipse: return "Ellipse";
        case TCanvasOp::FillRect: return "FillRect";
        case TCanvasOp::Frame3D: return "Frame3D";
        case TCanvasOp::TextOut: return "TextOut";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

std::string Hex(TColor aColor) {
    char buffer[16];
    // Six digits is a minimum, so 0x80 gives $000080; a full 32-bit value takes eight, which still
    // fits the buffer.
    std::snprintf(buffer, sizeof buffer, "$%06X", static_cast<unsigned>(aColor));
    return buffer;
}

// Counts UTF-8 code points: continuation bytes are not characters of their own.
int CharacterCount(const std::string& aText) {
    int count = 0;
    // "é" is the bytes C3 A9; A9 masks to 0x80 and is skipped, so the count is 1.
    for (unsigned char c : aText)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

std::string TCanvasCall::ToString() const {
    std::ostringstream out;
    out << OpName(Op) << '(';
    for (size_t i = 0; i < Args.size(); ++i) {
        if (i > 0) out << ", ";
        // Frame3D keeps its two colours among the plain ints, at the positions DoFrame3D gives
        // them; a change of order there must be followed here.
        const bool isColour = Op == TCanvasOp::Frame3D && (i == 4 || i == 5);
        if (isColour)
            out << Hex(Args[i]);
        else
            out << Args[i];
    }
    if (Op == TCanvasOp::TextOut) out << ", \"" << Text << '"';
    out << ')';
    // A clear brush hides its colour in the text, so two calls that print alike can still differ
    // under operator==.
    out << " brush=" << (BrushStyle == TBrushStyle::bsClear ? std::string("clear") : Hex(BrushColor));
    out << " pen=" << Hex(PenColor) << '/' << PenWidth;
    if (Op == TCanvasOp::TextOut) out << " font=" << Hex(FontColor);
    // The origin and the options are printed only when they differ from the defaults.
    if (Origin.X != 0 || Origin.Y != 0) out << " origin=" << Origin.X << ',' << Origin.Y;
    if (Options.Antialiased) out << " antialiased";
    if (Options.PenScale != 1.0) out << " pen*" << Options.PenScale;
    return out.str();
}

std::ostream& operator<<(std::ostream& aStream, const TCanvasCall& aCall) { return aStream << aCall.ToString(); }

std::string TRecordingCanvas::Dump() const {
    std::string text;
    // The last line ends with a newline too; no calls give an empty string.
    for (const TCanvasCall& call : FCalls) text += call.ToString() + '\n';
    return text;
}

void TRecordingCanvas::Record(TCanvasOp anOp, std::vector<int> anArgs, std::string aText) {
    // The state is copied, so later changes to brush, pen or font leave earlier records alone. The
    // values fill TCanvasCall by position and must follow the order of its fields.
    FCalls.push_back(TCanvasCall{anOp, std::move(anArgs), std::move(aText), Brush().Color, Brush().Style,
                                 Pen().Color, Pen().Width, Font().Color, Origin(), Options()});
}

void TRecordingCanvas::Rectangle(int X1, int Y1, int X2, int Y2) { Record(TCanvasOp::Rectangle, {X1, Y1, X2, Y2}); }

void TRecordingCanvas::Ellipse(int X1, int Y1, int X2, int Y2) { Record(TCanvasOp::Ellipse, {X1, Y1, X2, Y2}); }

void TRecordingCanvas::FillRect(const TRect& aRect) {
    Record(TCanvasOp::FillRect, {aRect.Left, aRect.Top, aRect.Right, aRect.Bottom});
}

void TRecordingCanvas::TextOut(int X, int Y, const std::string& aText) { Record(TCanvasOp::TextOut, {X, Y}, aText); }

TSize TRecordingCanvas::TextExtent(const std::string& aText) {
    // Empty text is 0 wide but still CharHeight high.
    return {CharacterCount(aText) * CharWidth, CharHeight};
}

void TRecordingCanvas::DoMoveTo(TPoint aPoint) { Record(TCanvasOp::MoveTo, {aPoint.X, aPoint.Y}); }

// The start is not recorded, so lines to the same point from different starts compare equal when
// the state matches.
void TRecordingCanvas::DoLineTo(TPoint, TPoint aTo) { Record(TCanvasOp::LineTo, {aTo.X, aTo.Y}); }

void TRecordingCanvas::DoFrame3D(const TRect& aRect, TColor aTopLeft, TColor aBottomRight, int aWidth) {
    Record(TCanvasOp::Frame3D, {aRect.Left, aRect.Top, aRect.Right, aRect.Bottom, aTopLeft, aBottomRight, aWidth});
}
