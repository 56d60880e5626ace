#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Breeder/model/WormLooks.h"
#include "Breeder/ui/LineageTreeLayout.h"
#include "Ui/CustomPanel.h"
#include "Ui/Form.h"
#include "Ui/Label.h"
#include "Worms/WormLook.h"

class TLineage;
class TScrollBar;

// Writes aLineage's whole tree, laid out as aLayout, in aLook (the figures coloured as
// aColouring says) as an SVG picture to aPath, replacing a file there safely. Throws what the
// host's picture writing throws.
void SaveLineageTree(const std::string& aPath, const TLineage& aLineage, const TLineageTreeLayout& aLayout,
                     const TWormLook& aLook, TWormColouring aColouring = TWormColouring::Line);

// The lineage's tree in a control that scrolls over it: the scroll bars along its right and
// bottom edges, the mouse wheel (down and up; with Shift, or a sideways wheel, across), the arrows
// a step, Page Up and Page Down a page, Home and End to the first and the newest row, and the
// mouse dragged with its left button held moves the tree with it. Only the part that shows is
// painted. A left click (a press and a release with no drag between) on a generation (its
// picture or its number) calls OnPick with it.
//
// The layout is made again whenever the lineage's Revision differs from the one it was made
// from (a generation added, the lineage replaced), also when the lineage changed without
// ShowLineage.
class TLineageTreeView : public TCustomPanel {
public:
    explicit TLineageTreeView(TComponent* anOwner);

    // Shows aLineage (kept by the caller; nullptr: nothing) in aLook, laid out anew when it is
    // another lineage or changed; the current generation is scrolled into sight.
    void ShowLineage(const TLineage* aLineage, const TWormLook& aLook);
    // The layout of the lineage as it is now.
    const TLineageTreeLayout& Layout();
    // How the generations' figures are coloured (LookPainting.h), on the screen and in the
    // pictures the window saves; the line at first.
    TWormColouring Colouring() const { return FColouring; }
    void SetColouring(TWormColouring aColouring);
    // The tree's point at the control's top-left corner.
    TPoint Scroll() const { return FScroll; }
    // Scrolls to aPoint, kept inside the tree.
    void SetScroll(TPoint aPoint);
    // Scrolls the least that shows aGeneration whole.
    void ScrollTo(int32_t aGeneration);
    // The part of the client area the tree shows in (the scroll bars take the rest).
    TRect Viewport() const;

    TScrollBar* AcrossBar() const { return FAcross; }
    TScrollBar* DownBar() const { return FDown; }
    // The thickness of the scroll bars.
    static constexpr int BarThickness = 16;
    // How far a notch of the wheel scrolls.
    static constexpr int WheelNotch = 120;

    std::function<void(int32_t aGeneration)> OnPick;

    bool KeepsKey(uint16_t aKey, TShiftState aShift) const override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    bool MouseWheel(TShiftState Shift, TPoint aDelta, TPoint aMousePos) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void BoundsChanged(const TRect& anOldBounds) override;

private:
    // Lays the lineage out again when it changed since; whether it did.
    bool LayOutIfChanged();
    // The scroll bars show the tree's size, the viewport's and the scroll.
    void UpdateBars();

    const TLineage* FLineage = nullptr;
    uint64_t FLaidOutRevision = 0;
    TWormLook FLook;
    TWormColouring FColouring = TWormColouring::Line;
    TLineageTreeLayout FLayout;
    TPoint FScroll;
    TScrollBar* FAcross = nullptr;
    TScrollBar* FDown = nullptr;
    // Set while the view sets the bars, whose changes then are its own.
    bool FUpdatingBars = false;
    // The left press under way: where it was and the scroll then; whether it has become a drag.
    std::optional<TPoint> FPress;
    TPoint FPressScroll;
    bool FPanning = false;
};

// A window of its own beside the breeder's with the lineage's tree, a line above it telling how
// to use it. Ctrl+S saves the whole tree as an SVG picture (asked where); Escape closes the
// window, as its close button does. It also saves the tree of a lineage it does not show
// (AskAndSave), for the breeder's export, remembering the last file either way.
class TLineageTreeWindow : public TForm {
public:
    explicit TLineageTreeWindow(TComponent* anOwner);

    // Shows the window with aLineage's tree (ShowLineage), to the front.
    void ShowTree(const TLineage* aLineage, const TWormLook& aLook);
    // Writes the whole tree shown as an SVG picture to aPath (SaveLineageTree).
    void SaveTree(const std::string& aPath);
    // Asks for a file and saves the tree shown there; the path written, nullopt when cancelled
    // or not written (which was shown).
    std::optional<std::string> AskAndSaveTree();
    // The same for aLineage's whole tree in aLook, shown here or not.
    std::optional<std::string> AskAndSave(const TLineage& aLineage, const TWormLook& aLook);

    TLabel* HintLabel = nullptr;
    TLineageTreeView* View = nullptr;

private:
    const TLineage* FLineage = nullptr;
    TWormLook FLook;
    std::string FLastFile = "lineage.svg";
};
