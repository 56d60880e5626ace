/*
 * Shows a lineage's tree in a scrolling view, inside a window that can also save it as an SVG
 * picture. Keys, wheel, bars and drags work out a wanted scroll and hand it to SetScroll, which
 * clamps it, updates the bars and asks for a repaint. The lineage belongs to the caller and can
 * change between calls, so painting, keys, wheel and clicks first compare revisions through
 * LayOutIfChanged. Painting and clicking add the scroll to view coordinates to reach the tree's.
 * Screen and file share PaintLineageTree, the file with the whole tree as its area.
 */
#include "Breeder/ui/LineageTreeWindow.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <limits>
#include <utility>

#include "Breeder/ui/BreederText.h"
#include "Breeder/model/Lineage.h"
#include "Breeder/ui/LineageTreePaint.h"
#include "Ui/Canvas.h"
#include "Ui/Dialogs.h"
#include "Ui/FileQuestion.h"
#include "Ui/Keys.h"
#include "Ui/PictureOptions.h"
#include "Ui/ResetOnExit.h"
#include "Ui/ScrollBar.h"

namespace {

// An arrow's step.
constexpr int ScrollStep = 40;
// How far a press moves before it drags the tree rather than clicks.
constexpr int PanThreshold = 5;
// A notch of the wheel, as the platform counts it.
constexpr int WheelNotchDelta = 120;

const std::vector<TFileFilter> TreeFilters{{"SVG pictures", {"*.svg"}}};

}  // namespace

TLineageTreeView::TLineageTreeView(TComponent* anOwner) : TCustomPanel(anOwner) {
    SetBevelOuter(TBevelCut::bvNone);
    SetCaption("");
    SetColor(clWhite);
    SetCanvasOptions(TCanvasOptions{true, 1.0});
    FAcross = Create<TScrollBar>(this);
    FAcross->SetParent(this);
    FAcross->SetKind(TScrollBarKind::sbHorizontal);
    FAcross->SetHeight(BarThickness);
    FAcross->SetAlign(TAlign::alBottom);
    FDown = Create<TScrollBar>(this);
    FDown->SetParent(this);
    FDown->SetKind(TScrollBarKind::sbVertical);
    FDown->SetWidth(BarThickness);
    FDown->SetAlign(TAlign::alRight);
    for (TScrollBar* bar : {FAcross, FDown}) {
        bar->SetLineSize(ScrollStep);
        // Both positions are read at once, so a change that UpdateBars makes to one bar must not
        // come back here: the other bar would still hold its old position and undo half of the new
        // scroll. FUpdatingBars holds such calls off.
        bar->OnChange = [this](TObject*) {
            if (!FUpdatingBars) SetScroll({FAcross->Position(), FDown->Position()});
        };
    }
    UpdateBars();
}

void TLineageTreeView::ShowLineage(const TLineage* aLineage, const TWormLook& aLook) {
    // Another lineage (or none) is laid out whatever its revision: no revision is the largest.
    if (aLineage != FLineage) FLaidOutRevision = std::numeric_limits<uint64_t>::max();
    FLineage = aLineage;
    FLook = aLook;
    // A new layout has clamped the scroll already; otherwise it is only checked again.
    if (!LayOutIfChanged()) SetScroll(FScroll);
    if (FLineage != nullptr && FLineage->Current() >= 0) ScrollTo(FLineage->Current());
    Invalidate();
}

bool TLineageTreeView::LayOutIfChanged() {
    const uint64_t revision = FLineage != nullptr ? FLineage->Revision() : 0;
    // Only equality counts, so two lineages that happen to share a revision would pass for one;
    // ShowLineage resets the stored number for that case.
    if (revision == FLaidOutRevision) return false;
    FLayout = FLineage != nullptr ? TLineageTreeLayout::Of(*FLineage) : TLineageTreeLayout();
    FLaidOutRevision = revision;
    // The scroll stays where it was, as far as the new tree reaches.
    const TPoint scroll = FScroll;
    // A clamped scroll is at least 0, so -1, -1 never equals it. SetScroll then gets past its
    // early return and refreshes bars and picture for the new tree even where the scroll itself
    // stays the same.
    FScroll = {-1, -1};
    SetScroll(scroll);
    return true;
}

const TLineageTreeLayout& TLineageTreeView::Layout() {
    LayOutIfChanged();
    return FLayout;
}

TRect TLineageTreeView::Viewport() const {
    const TRect client = ClientRect();
    // The bars' strips are left out even when the tree fits. A client area 10 wide would give 10 -
    // 16 = -6, so the edge is held at Left and the width becomes 0.
    return {client.Left, client.Top, std::max(client.Left, client.Right - BarThickness),
            std::max(client.Top, client.Bottom - BarThickness)};
}

void TLineageTreeView::SetScroll(TPoint aPoint) {
    const TSize size = FLayout.Size();
    const TRect view = Viewport();
    // A tree 1000 wide in a view 800 wide scrolls from 0 to 200. For a tree smaller than the view
    // the inner max makes the upper bound 0, since std::clamp needs its bounds in order.
    const TPoint scroll{std::clamp(aPoint.X, 0, std::max(0, size.Width - view.Width())),
                        std::clamp(aPoint.Y, 0, std::max(0, size.Height - view.Height()))};
    if (scroll == FScroll) return;
    FScroll = scroll;
    UpdateBars();
    Invalidate();
}

void TLineageTreeView::UpdateBars() {
    // A bounds change while the constructor is still making the bars would come here before both
    // exist.
    if (FAcross == nullptr || FDown == nullptr) return;
    const TResetOnExit<bool> updating(FUpdatingBars, true, FUpdatingBars);
    const TSize size = FLayout.Size();
    const TRect view = Viewport();
    FAcross->SetPageSize(std::max(1, view.Width()));
    // The range is set before the position, so that a scroll valid for the new tree is not
    // measured against the old range.
    FAcross->SetRange(0, std::max(0, size.Width - view.Width()));
    FAcross->SetPosition(FScroll.X);
    FDown->SetPageSize(std::max(1, view.Height()));
    FDown->SetRange(0, std::max(0, size.Height - view.Height()));
    FDown->SetPosition(FScroll.Y);
}

void TLineageTreeView::BoundsChanged(const TRect& anOldBounds) {
    TCustomPanel::BoundsChanged(anOldBounds);
    // A larger view may show the tree's end: the scroll keeps within it.
    const TPoint scroll = FScroll;
    // The page sizes and ranges depend on the view's size, so the bars must be refreshed even if
    // the scroll does not move.
    FScroll = {-1, -1};
    SetScroll(scroll);
}

void TLineageTreeView::ScrollTo(int32_t aGeneration) {
    LayOutIfChanged();
    if (aGeneration < 0 || aGeneration >= FLayout.Count()) return;
    const TRect view = Viewport();
    const TRect wanted = FLayout.PictureRect(aGeneration).Inflate(TLineageTreeLayout::Margin, TLineageTreeLayout::Margin);
    TPoint scroll = FScroll;
    // A span from 336 to 396 in a view 300 wide at scroll 0 gives 396 - 300 = 96. The left and top
    // edges are tested last, so they win when the view is too small for the whole picture.
    if (wanted.Right > scroll.X + view.Width()) scroll.X = wanted.Right - view.Width();
    if (wanted.Left < scroll.X) scroll.X = wanted.Left;
    if (wanted.Bottom > scroll.Y + view.Height()) scroll.Y = wanted.Bottom - view.Height();
    if (wanted.Top < scroll.Y) scroll.Y = wanted.Top;
    SetScroll(scroll);
}

// These are the same eight keys that KeyDown scrolls by, and the two lists have to agree.
bool TLineageTreeView::KeepsKey(uint16_t aKey, TShiftState aShift) const {
    return aShift.Empty() && (aKey == vkLeft || aKey == vkRight || aKey == vkUp || aKey == vkDown || aKey == vkPrior ||
                              aKey == vkNext || aKey == vkHome || aKey == vkEnd);
}

void TLineageTreeView::KeyDown(uint16_t& Key, TShiftState Shift) {
    TCustomPanel::KeyDown(Key, Shift);
    if (Key == 0 || !Shift.Empty()) return;
    LayOutIfChanged();
    // A page leaves one step of the old view in sight: 600 high moves 560. In a very low view it
    // is still a full step.
    const int page = std::max(ScrollStep, Viewport().Height() - ScrollStep);
    TPoint scroll = FScroll;
    switch (Key) {
        case vkLeft: scroll.X -= ScrollStep; break;
        case vkRight: scroll.X += ScrollStep; break;
        case vkUp: scroll.Y -= ScrollStep; break;
        case vkDown: scroll.Y += ScrollStep; break;
        case vkPrior: scroll.Y -= page; break;
        case vkNext: scroll.Y += page; break;
        case vkHome: scroll = {0, 0}; break;
        // Deliberately past the end: SetScroll cuts it back to the last full view. The sideways
        // scroll stays, whereas Home resets both.
        case vkEnd: scroll.Y = FLayout.Size().Height; break;
        default: return;
    }
    // Marks the key as used, also when the tree is already at its end and nothing moves.
    Key = 0;
    SetScroll(scroll);
}

bool TLineageTreeView::MouseWheel(TShiftState Shift, TPoint aDelta, TPoint aMousePos) {
    if (TCustomPanel::MouseWheel(Shift, aDelta, aMousePos)) return true;
    LayOutIfChanged();
    TPoint delta = aDelta;
    // Shift turns the wheel's scrolling across, as in most programs.
    if (Shift.Contains(TShift::ssShift) && delta.X == 0) std::swap(delta.X, delta.Y);
    // Part of a notch scrolls in proportion: a turn of 30 gives 30 * 120 / 120 = 30 pixels. The
    // product is formed in 64 bits so that a large turn cannot overflow before the division.
    const auto pixels = [](int aTurn) { return static_cast<int>(int64_t{aTurn} * WheelNotch / WheelNotchDelta); };
    SetScroll({FScroll.X - pixels(delta.X), FScroll.Y - pixels(delta.Y)});
    // Used even at an end of the tree: nothing around the view scrolls instead.
    return true;
}

void TLineageTreeView::Paint() {
    if (FLineage == nullptr) {
        TCustomPanel::Paint();
        return;
    }
    // A lineage changed without ShowLineage (a file read whole) is laid out here first.
    LayOutIfChanged();
    const TRect view = Viewport();
    // The viewport moved by the scroll is the area in tree coordinates: 0 to 800 at scroll 200
    // becomes 200 to 1000.
    PaintLineageTree(Canvas(), *FLineage, FLayout, view.Offset(FScroll.X, FScroll.Y), FLook, FColouring);
}

void TLineageTreeView::SetColouring(TWormColouring aColouring) {
    if (aColouring == FColouring) return;
    FColouring = aColouring;
    Invalidate();
}

void TLineageTreeView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomPanel::MouseDown(Button, Shift, X, Y);
    if (Button != TMouseButton::mbLeft) return;
    // A set FPress also means that a left press is under way; MouseMove and MouseUp do nothing of
    // their own without it.
    FPress = TPoint{X, Y};
    FPressScroll = FScroll;
    FPanning = false;
}

void TLineageTreeView::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomPanel::MouseMove(Shift, X, Y);
    if (!FPress) return;
    const TPoint moved = TPoint{X, Y} - *FPress;
    // A move of 4 pixels is still a click, one of 5 a drag. Once dragging, the press stays a drag
    // even if the mouse returns to where it began.
    if (!FPanning && std::max(std::abs(moved.X), std::abs(moved.Y)) < PanThreshold) return;
    FPanning = true;
    // Measured from the press, not from the last move, so clamping at an edge adds up no error:
    // pressed at 100 with scroll 200, the mouse at 130 gives 170.
    SetScroll(FPressScroll - moved);
}

void TLineageTreeView::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomPanel::MouseUp(Button, Shift, X, Y);
    if (Button != TMouseButton::mbLeft || !FPress) return;
    const TPoint press = *FPress;
    const bool panned = FPanning;
    // The press is cleared before OnPick runs, so whatever the handler does finds no press left
    // over.
    FPress.reset();
    FPanning = false;
    if (panned || FLineage == nullptr) return;
    LayOutIfChanged();
    // Where the button went down decides, not where it came up a few pixels away.
    const int32_t generation = FLayout.GenerationAt(press + FScroll);
    if (generation >= 0 && OnPick) OnPick(generation);
}

TLineageTreeWindow::TLineageTreeWindow(TComponent* anOwner) : TForm(anOwner) {
    SetCaption(std::string("Lineage - ") + ProgramName);
    SetPosition(TPosition::poScreenCenter);
    SetBounds(0, 0, 840, 640);
    // The form sees keys before the focused view does, which Escape and Ctrl+S rely on.
    SetKeyPreview(true);
    HintLabel = Create<TLabel>(this);
    HintLabel->SetParent(this);
    HintLabel->SetAlign(TAlign::alTop);
    HintLabel->SetCaption(" Click a generation: its grid comes back.  Wheel (Shift: across), bars, drag, arrows, Page keys: "
                          "scroll.  Ctrl+S: save as SVG.  Esc: close");
    View = Create<TLineageTreeView>(this);
    View->SetParent(this);
    View->SetAlign(TAlign::alClient);
    OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState Shift) {
        if (Key == vkEscape && Shift.Empty()) {
            Key = 0;
            Close();
        } else if (Key == 'S' && Shift == TShiftState{TShift::ssCtrl}) {
            Key = 0;
            AskAndSaveTree();
        }
    };
}

void TLineageTreeWindow::ShowTree(const TLineage* aLineage, const TWormLook& aLook) {
    // Only the pointer is kept, for saving later, so the lineage must outlive its showing here or
    // be replaced by another call.
    FLineage = aLineage;
    FLook = aLook;
    View->ShowLineage(aLineage, aLook);
    Show();
    SetActiveControl(View);
    BringToFront();
}

void SaveLineageTree(const std::string& aPath, const TLineage& aLineage, const TLineageTreeLayout& aLayout,
                     const TWormLook& aLook, TWormColouring aColouring) {
    const TSize size = aLayout.Size();
    TPictureOptions options;
    options.Format = TPictureFormat::Svg;
    options.Title = std::string("A lineage of ") + std::to_string(aLayout.Count()) + " generations - " + ProgramName;
    SavePicture(aPath, size, options, [&](TCanvas& aCanvas) {
        // An area from 0, 0 to the layout's full size leaves the origin unshifted and takes in
        // every generation.
        PaintLineageTree(aCanvas, aLineage, aLayout, {0, 0, size.Width, size.Height}, aLook, aColouring);
    });
}

void TLineageTreeWindow::SaveTree(const std::string& aPath) {
    // Layout() brings the layout up to date first, so the file matches the lineage as it is now,
    // even if the view has not been painted since a change.
    if (FLineage != nullptr) SaveLineageTree(aPath, *FLineage, View->Layout(), FLook, View->Colouring());
}

std::optional<std::string> TLineageTreeWindow::AskAndSaveTree() {
    if (FLineage == nullptr) return std::nullopt;
    return AskAndSave(*FLineage, FLook);
}

std::optional<std::string> TLineageTreeWindow::AskAndSave(const TLineage& aLineage, const TWormLook& aLook) {
    const auto file = AskFileToSave({"Save the lineage as a picture", FLastFile, TreeFilters, 0});
    if (!file) return std::nullopt;
    const std::string path = WithDefaultSuffix(file->Path, "svg");
    try {
        // The tree shown is laid out already; another one is laid out for the picture.
        if (&aLineage == FLineage)
            SaveLineageTree(path, aLineage, View->Layout(), aLook, View->Colouring());
        else
            SaveLineageTree(path, aLineage, TLineageTreeLayout::Of(aLineage), aLook, View->Colouring());
    } catch (const std::exception& e) {
        // A failure ends here as a message and nullopt; FLastFile keeps its former value, since it
        // is set only after a successful write.
        ShowProgramError("The lineage could not be written to " + path + ":\n" + e.what());
        return std::nullopt;
    }
    FLastFile = path;
    return AbsolutePath(path);
}
