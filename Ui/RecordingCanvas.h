#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "Ui/Canvas.h"

enum class TCanvasOp { MoveTo, LineTo, Rectangle, Ellipse, FillRect, Frame3D, TextOut };

// One drawing call on a TRecordingCanvas: its arguments as the painter passed them (logical
// coordinates; Frame3D: left, top, right, bottom, top-left colour, bottom-right colour,
// width), and the state in force, the canvas's options included.
struct TCanvasCall {
    TCanvasOp Op;
    std::vector<int> Args;
    std::string Text;
    TColor BrushColor;
    TBrushStyle BrushStyle;
    TColor PenColor;
    int PenWidth;
    TColor FontColor;
    TPoint Origin;
    TCanvasOptions Options{};

    // One readable line, e.g. "Rectangle(1, 1, 80, 80) brush=$FFFFFF pen=$808080/4"; options
    // other than the defaults follow at its end ("antialiased pen*2.5").
    std::string ToString() const;
    friend bool operator==(const TCanvasCall&, const TCanvasCall&) = default;
};

std::ostream& operator<<(std::ostream& aStream, const TCanvasCall& aCall);

// A canvas that draws nothing and records every call in order. Text is measured with a fixed
// cell of CharWidth x CharHeight pixels per character.
class TRecordingCanvas : public TCanvas {
public:
    static constexpr int CharWidth = 7;
    static constexpr int CharHeight = 14;

    const std::vector<TCanvasCall>& Calls() const { return FCalls; }
    void ClearCalls() { FCalls.clear(); }
    // Every call, one line each.
    std::string Dump() const;

    void Rectangle(int X1, int Y1, int X2, int Y2) override;
    void Ellipse(int X1, int Y1, int X2, int Y2) override;
    void FillRect(const TRect& aRect) override;
    void TextOut(int X, int Y, const std::string& aText) override;
    TSize TextExtent(const std::string& aText) override;

protected:
    void DoMoveTo(TPoint aPoint) override;
    void DoLineTo(TPoint aFrom, TPoint aTo) override;
    void DoFrame3D(const TRect& aRect, TColor aTopLeft, TColor aBottomRight, int aWidth) override;

private:
    void Record(TCanvasOp anOp, std::vector<int> anArgs, std::string aText = {});

    std::vector<TCanvasCall> FCalls;
};
