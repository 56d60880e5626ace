#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Breeder/ui/LineageTreeLayout.h"
#include "Ui/CustomPanel.h"
#include "Ui/Form.h"
#include "Ui/Label.h"
#include "Worms/WormLook.h"

class TLineage;

// The lineage's tree in a control that scrolls over it: the arrows a step, Page Up and Page Down
// a page, Home and End to the first and the newest row, and the mouse dragged with its left
// button held moves the tree with it. Only the part that shows is painted. A left click (a press
// and a release with no drag between) on a generation (its picture or its number) calls OnPick
// with it.
class TLineageTreeView : public TCustomPanel {
public:
    explicit TLineageTreeView(TComponent* anOwner);

    // Shows aLineage (kept by the caller; nullptr: nothing), laid out anew, in aLook; the current
    // generation is scrolled into sight.
    void ShowLineage(const TLineage* aLineage, const TWormLook& aLook);
    const TLineageTreeLayout& Layout() const { return FLayout; }
    // The tree's point at the control's top-left corner.
    TPoint Scroll() const { return FScroll; }
    // Scrolls to aPoint, kept inside the tree.
    void SetScroll(TPoint aPoint);
    // Scrolls the least that shows aGeneration whole.
    void ScrollTo(int32_t aGeneration);

    std::function<void(int32_t aGeneration)> OnPick;

    bool KeepsKey(uint16_t aKey, TShiftState aShift) const override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    const TLineage* FLineage = nullptr;
    TWormLook FLook;
    TLineageTreeLayout FLayout;
    TPoint FScroll;
    // The left press under way: where it was and the scroll then; whether it has become a drag.
    std::optional<TPoint> FPress;
    TPoint FPressScroll;
    bool FPanning = false;
};

// A window of its own beside the breeder's with the lineage's tree, a line above it telling how
// to use it. Ctrl+S saves the whole tree as an SVG picture (asked where); Escape closes the
// window, as its close button does.
class TLineageTreeWindow : public TForm {
public:
    explicit TLineageTreeWindow(TComponent* anOwner);

    // Shows the window with aLineage's tree (ShowLineage), to the front.
    void ShowTree(const TLineage* aLineage, const TWormLook& aLook);
    // Writes the whole tree as an SVG picture to aPath, replacing a file there safely. Throws
    // what the host's picture writing throws.
    void SaveTree(const std::string& aPath) const;
    // Asks for a file and saves the tree there; the path written, nullopt when cancelled or not
    // written (which was shown).
    std::optional<std::string> AskAndSaveTree();

    TLabel* HintLabel = nullptr;
    TLineageTreeView* View = nullptr;

private:
    const TLineage* FLineage = nullptr;
    TWormLook FLook;
    std::string FLastFile = "lineage.svg";
};
