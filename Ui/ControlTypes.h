#pragma once

#include <cstdint>
#include <functional>

#include "Rtl/Object.h"
#include "Ui/FlagSet.h"
#include "Ui/Rect.h"

// Enumerations and event signatures shared by the controls, the drag manager and the host.

// How a control sits in its parent: free (alNone) or glued to a side or the whole client area.
enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

enum class TShift { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TFlagSet<TShift>;

// What a drag-over notice reports: the drag entered the control, moved over it, or left it.
enum class TDragState { dsDragEnter, dsDragLeave, dsDragMove };

// dmManual: a drag starts only through BeginDrag; dmAutomatic: a left press starts one.
enum class TDragMode { dmManual, dmAutomatic };

// A frame around a control: none, or a single line.
enum class TBorderStyle { bsNone, bsSingle };

// A mouse cursor. The host maps the named ones to its own shapes.
using TCursor = int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHandPoint = -21;

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;
// The mouse wheel turned by Delta (see TControl::MouseWheel) at MousePos (client coordinates);
// Handled comes in false, and a handler that used the turn sets it.
using TMouseWheelEvent =
    std::function<void(TObject* Sender, TShiftState Shift, TPoint Delta, TPoint MousePos, bool& Handled)>;
using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
