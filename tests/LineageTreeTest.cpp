#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Breeder/model/Lineage.h"
#include "Breeder/ui/LineageTreeLayout.h"
#include "Breeder/ui/LineageTreePaint.h"
#include "Breeder/ui/LineageTreeWindow.h"
#include "HeadlessHostScope.h"
#include "Rtl/Exceptions.h"
#include "Ui/Keys.h"
#include "Ui/RecordingCanvas.h"
#include "Ui/ScrollBar.h"

namespace {

using TLayout = TLineageTreeLayout;

// Every generation whose picture meets anArea, found by looking at each one.
std::vector<int32_t> MeetingArea(const TLayout& aLayout, const TRect& anArea) {
    std::vector<int32_t> found;
    for (int32_t g = 0; g < aLayout.Count(); ++g)
        if (!aLayout.PictureRect(g).Intersect(anArea).IsEmpty()) found.push_back(g);
    return found;
}

std::vector<int32_t> Sorted(std::vector<int32_t> aValues) {
    std::sort(aValues.begin(), aValues.end());
    return aValues;
}

bool HasLine(const TLayout::TPart& aPart, TPoint aFrom, TPoint aTo) {
    return std::find(aPart.Lines.begin(), aPart.Lines.end(), TLayout::TLine{aFrom, aTo}) != aPart.Lines.end();
}

int Centre(int32_t aLane) { return TLayout::Margin + aLane * TLayout::LaneWidth + TLayout::Picture / 2; }
int Crossing(int32_t aRow) {
    return TLayout::Margin + aRow * TLayout::RowHeight - (TLayout::RowHeight - TLayout::Picture) / 2;
}

}  // namespace

// Rows are generation numbers, lanes branches side by side in the order they start: a line
// stays in one lane, a second child of a generation starts a lane, and a branch off a branch
// another one, right of every earlier lane.
TEST(LineageTreeLayout, GenerationsGoDownAndBranchesSideBySide) {
    struct TCase {
        const char* Name;
        std::vector<int32_t> Froms;
        std::vector<int32_t> Lanes;
        std::vector<int32_t> Rows;
    };
    const std::vector<TCase> cases{
        {"one generation", {-1}, {0}, {0}},
        {"a straight line", {-1, 0, 1, 2}, {0, 0, 0, 0}, {0, 1, 2, 3}},
        {"two branches from one generation", {-1, 0, 1, 1, 1}, {0, 0, 0, 1, 2}, {0, 1, 2, 2, 2}},
        {"a branch from a branch", {-1, 0, 1, 0, 3, 3, 5}, {0, 0, 0, 1, 1, 2, 2}, {0, 1, 2, 1, 2, 2, 3}},
        {"a branch goes on when bred from later", {-1, 0, 0, 1, 2}, {0, 0, 1, 0, 1}, {0, 1, 1, 2, 2}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TLayout layout(c.Froms);
        ASSERT_EQ(static_cast<int32_t>(c.Froms.size()), layout.Count());
        for (int32_t g = 0; g < layout.Count(); ++g) {
            EXPECT_EQ(c.Lanes[static_cast<size_t>(g)], layout.Lane(g)) << "generation " << g;
            EXPECT_EQ(c.Rows[static_cast<size_t>(g)], layout.Row(g)) << "generation " << g;
        }
        EXPECT_EQ(*std::max_element(c.Lanes.begin(), c.Lanes.end()) + 1, layout.Lanes());
        // The whole tree holds every picture, and a look at all of it finds every generation.
        const TSize size = layout.Size();
        const TRect whole{0, 0, size.Width, size.Height};
        for (int32_t g = 0; g < layout.Count(); ++g) EXPECT_EQ(whole.Intersect(layout.PictureRect(g)), layout.PictureRect(g));
        EXPECT_EQ(MeetingArea(layout, whole), Sorted(layout.Visible(whole).Generations));
    }
}

// A join runs down from the generation bred from, across to the branch's lane at the height
// between the rows, and down into the branch's first generation.
TEST(LineageTreeLayout, JoinsRunDownAcrossAndDown) {
    const TLayout layout({-1, 0, 1, 1, 3});  // 2 goes on in lane 0; 3 starts lane 1 from 1
    const TLayout::TPart part = layout.Visible({0, 0, layout.Size().Width, layout.Size().Height});
    const TRect one = layout.PictureRect(1);
    const TRect three = layout.PictureRect(3);
    EXPECT_TRUE(HasLine(part, {Centre(0), one.Bottom}, {Centre(0), Crossing(2)}));
    EXPECT_TRUE(HasLine(part, {Centre(0), Crossing(2)}, {Centre(1), Crossing(2)}));
    EXPECT_TRUE(HasLine(part, {Centre(1), Crossing(2)}, {Centre(1), three.Top}));
    // The first generation has nothing above it, the newest nothing below.
    EXPECT_FALSE(HasLine(part, {Centre(0), Crossing(0)}, {Centre(0), layout.PictureRect(0).Top}));
    EXPECT_FALSE(HasLine(part, {Centre(1), layout.PictureRect(4).Bottom}, {Centre(1), Crossing(4)}));
    // Every line is straight across or straight down.
    for (const TLayout::TLine& line : part.Lines) EXPECT_TRUE(line.From.X == line.To.X || line.From.Y == line.To.Y);
}

TEST(LineageTreeLayout, AClickFindsThePictureOrItsNumberAndNothingBetween) {
    const TLayout layout({-1, 0, 0});
    const TRect two = layout.PictureRect(2);
    EXPECT_EQ(2, layout.GenerationAt({two.Left, two.Top}));
    EXPECT_EQ(2, layout.GenerationAt({two.Right + 20, two.Bottom - 1}));  // its number
    EXPECT_EQ(-1, layout.GenerationAt({two.Left, two.Bottom + 2}));      // the room for joins
    EXPECT_EQ(-1, layout.GenerationAt({two.Left, two.Top - TLayout::RowHeight}));  // no generation there
    EXPECT_EQ(-1, layout.GenerationAt({-5, -5}));
    EXPECT_EQ(0, layout.GenerationAt({TLayout::Margin, TLayout::Margin}));
}

TEST(LineageTreeLayout, RefusesAGenerationBredFromNoEarlierOne) {
    for (const std::vector<int32_t>& froms : std::vector<std::vector<int32_t>>{{0}, {-1, 1}, {-1, -1}, {-1, 0, 5}, {-1, -2}}) {
        EXPECT_THROW((TLayout(froms)), ERangeError) << froms.size();
    }
    EXPECT_EQ(0, TLayout().Count());
    EXPECT_TRUE(TLayout().Visible({0, 0, 500, 500}).Generations.empty());
}

// With 10,000 generations, what a window's part of the tree holds is what meets it, and no more
// than fits there, wherever it is: for a straight line, a comb (every generation bred from the
// first) and a bushy tree.
TEST(LineageTreeLayout, AWindowOfALongLineageHoldsOnlyWhatItShows) {
    constexpr int32_t count = 10000;
    std::vector<int32_t> line(count), comb(count), bush(count);
    uint32_t state = 12345;
    for (int32_t g = 0; g < count; ++g) {
        line[static_cast<size_t>(g)] = g - 1;
        comb[static_cast<size_t>(g)] = g == 0 ? -1 : 0;
        state = state * 1103515245u + 12345u;
        // Mostly the one before, sometimes one a little earlier: many branches, many rows.
        bush[static_cast<size_t>(g)] = g == 0 ? -1 : (state >> 16) % 4 != 0 ? g - 1 : static_cast<int32_t>((state >> 8) % static_cast<uint32_t>(g));
    }
    const TSize window{800, 600};
    // A bound from the window alone: every cell that meets it, with its joins.
    const int cells = (window.Width / TLayout::LaneWidth + 2) * (window.Height / TLayout::RowHeight + 3);
    for (const auto& [name, froms] : {std::pair{"line", &line}, std::pair{"comb", &comb}, std::pair{"bush", &bush}}) {
        SCOPED_TRACE(name);
        const TLayout layout(*froms);
        const TSize size = layout.Size();
        for (const TPoint at : {TPoint{0, 0}, TPoint{size.Width / 2, size.Height / 2}, TPoint{size.Width - 400, size.Height - 300},
                                TPoint{size.Width / 3, 0}}) {
            const TRect area = TRect::FromBounds(at.X, at.Y, window.Width, window.Height);
            const TLayout::TPart part = layout.Visible(area);
            EXPECT_EQ(MeetingArea(layout, area), Sorted(part.Generations)) << at.X << ", " << at.Y;
            EXPECT_LE(static_cast<int>(part.Generations.size()), cells);
            EXPECT_LE(static_cast<int>(part.Lines.size()), 3 * cells);
        }
    }
    // The comb's first row is crossed by 9,999 joins: where they all run on past the window it
    // shows one line.
    const TLayout layout(comb);
    const TLayout::TPart part = layout.Visible(TRect::FromBounds(0, 0, window.Width, window.Height));
    int across = 0;
    for (const TLayout::TLine& join : part.Lines) across += join.From.Y == join.To.Y ? 1 : 0;
    EXPECT_LE(across, window.Width / TLayout::LaneWidth + 2);
    EXPECT_GE(across, 1);
}

namespace {

// A lineage of aFroms' shape, every generation of one worm, generation g's worm the gene {g % 8}.
TLineage LineageOf(const std::vector<int32_t>& aFroms, int32_t aCurrent) {
    std::vector<TLineage::TGeneBytes> genes;
    for (uint8_t b = 0; b < 8; ++b) genes.push_back({b, b, static_cast<uint8_t>(b + 1)});
    std::vector<TLineage::TGeneration> generations;
    for (size_t g = 0; g < aFroms.size(); ++g) {
        TLineage::TGeneration generation;
        generation.From = aFroms[g];
        generation.Rows = 1;
        generation.Cols = 1;
        generation.Parent = 0;
        generation.Kept = {{0, static_cast<TLineage::TGeneId>(g % 8)}};
        generations.push_back(generation);
    }
    return TLineage::From(genes, generations, aCurrent);
}

}  // namespace

// Painting a window's part of a lineage of 10,000 generations paints the generations that show
// there and nothing of the others: each with its number, the current one framed.
TEST(LineageTreePaint, PaintsWhatShowsAndFramesTheCurrentGeneration) {
    constexpr int32_t count = 10000;
    std::vector<int32_t> froms(count);
    for (int32_t g = 0; g < count; ++g) froms[static_cast<size_t>(g)] = g == 0 ? -1 : g % 3 == 0 ? g - 2 : g - 1;
    const int32_t current = 7001;
    const TLineage lineage = LineageOf(froms, current);
    const TLayout layout = TLayout::Of(lineage);
    const TRect shown = layout.PictureRect(current);
    const TRect area = TRect::FromBounds(std::max(0, shown.Left - 300), shown.Top - 200, 800, 600);
    TRecordingCanvas canvas;
    PaintLineageTree(canvas, lineage, layout, area, TWormLook{});

    const std::vector<int32_t> showing = layout.Visible(area).Generations;
    ASSERT_FALSE(showing.empty());
    ASSERT_LT(showing.size(), 100u);
    std::vector<std::string> numbers, expected;
    int frames = 0;
    for (const TCanvasCall& call : canvas.Calls()) {
        if (call.Op == TCanvasOp::TextOut && call.Text.starts_with("#")) numbers.push_back(call.Text);
        if (call.Op == TCanvasOp::Rectangle && call.PenColor == clRed) {
            ++frames;
            // In the tree's coordinates, the area's corner at the canvas's 0, 0.
            EXPECT_EQ(shown.Inflate(3, 3), (TRect{call.Args[0], call.Args[1], call.Args[2], call.Args[3]}));
            EXPECT_EQ((TPoint{-area.Left, -area.Top}), call.Origin);
        }
    }
    for (const int32_t g : showing) expected.push_back("#" + std::to_string(lineage.Number(g)));
    EXPECT_EQ(expected, numbers);
    EXPECT_EQ(1, frames);
    // The canvas is left as it was.
    EXPECT_EQ(TPoint{}, canvas.Origin());
    EXPECT_EQ(std::nullopt, canvas.DeviceClip());
}

namespace {

// A tree view of 400 x 300 over a lineage of aFroms' shape.
class LineageTreeViewTest : public ::testing::Test {
protected:
    void Show(const std::vector<int32_t>& aFroms, int32_t aCurrent) {
        Lineage = LineageOf(aFroms, aCurrent);
        View->SetBounds(0, 0, 400, 300);
        View->ShowLineage(&Lineage, TWormLook{});
    }
    // The generation numbers and branch texts painted, in order.
    std::vector<std::string> PaintedTexts() {
        TRecordingCanvas canvas;
        View->PaintTo(canvas);
        std::vector<std::string> texts;
        for (const TCanvasCall& call : canvas.Calls())
            if (call.Op == TCanvasOp::TextOut) texts.push_back(call.Text);
        return texts;
    }

    THeadlessHostScope HostScope;
    TLineage Lineage;
    std::unique_ptr<TLineageTreeView> View = CreateUnowned<TLineageTreeView>();
};

// A line of aCount generations and six branches from its first one: tall and wide.
std::vector<int32_t> TallAndWide(int32_t aCount) {
    std::vector<int32_t> froms{-1};
    for (int32_t g = 1; g < aCount; ++g) froms.push_back(g - 1);
    for (int branch = 0; branch < 6; ++branch) froms.push_back(0);
    return froms;
}

}  // namespace

// The scroll bars show the tree's size beyond the viewport and the scroll; moving a bar, the
// wheel (Shift or a sideways wheel: across) and a new size scroll the view within the tree.
TEST_F(LineageTreeViewTest, TheScrollBarsAndTheWheelScrollTheTreeWithinItsSize) {
    Show(TallAndWide(40), 0);
    const TSize size = View->Layout().Size();
    const TRect view = View->Viewport();
    EXPECT_EQ((TRect{0, 0, 400 - TLineageTreeView::BarThickness, 300 - TLineageTreeView::BarThickness}), view);
    TScrollBar& across = *View->AcrossBar();
    TScrollBar& down = *View->DownBar();
    EXPECT_EQ(TScrollBarKind::sbHorizontal, across.Kind());
    EXPECT_EQ(TScrollBarKind::sbVertical, down.Kind());
    EXPECT_EQ(size.Width - view.Width(), across.Max());
    EXPECT_EQ(size.Height - view.Height(), down.Max());
    EXPECT_EQ(view.Width(), across.PageSize());
    EXPECT_EQ(view.Height(), down.PageSize());
    ASSERT_GT(across.Max(), 2 * TLineageTreeView::WheelNotch);
    ASSERT_GT(down.Max(), 4 * TLineageTreeView::WheelNotch);

    struct Step {
        const char* what = "";
        void (*run)(TLineageTreeView&) = nullptr;
        TPoint scroll;
    };
    const int notch = TLineageTreeView::WheelNotch;
    const int endX = size.Width - view.Width();
    const int endY = size.Height - view.Height();
    const Step steps[] = {
        {"the wheel towards the user: down a notch", [](TLineageTreeView& v) { v.MouseWheel({}, {0, -120}, {5, 5}); }, {0, notch}},
        {"two notches more", [](TLineageTreeView& v) { v.MouseWheel({}, {0, -240}, {5, 5}); }, {0, 3 * notch}},
        {"half a notch back", [](TLineageTreeView& v) { v.MouseWheel({}, {0, 60}, {5, 5}); }, {0, 3 * notch - notch / 2}},
        {"with Shift: across", [](TLineageTreeView& v) { v.MouseWheel({TShift::ssShift}, {0, -120}, {5, 5}); },
         {notch, 3 * notch - notch / 2}},
        {"a sideways wheel", [](TLineageTreeView& v) { v.MouseWheel({}, {-120, 0}, {5, 5}); }, {2 * notch, 3 * notch - notch / 2}},
        {"far up: the top", [](TLineageTreeView& v) { v.MouseWheel({}, {0, 120000}, {5, 5}); }, {2 * notch, 0}},
        {"the down bar moved", [](TLineageTreeView& v) { v.DownBar()->SetPosition(77); }, {2 * notch, 77}},
        {"the across bar to its end", [](TLineageTreeView& v) { v.AcrossBar()->StepPages(1000); }, {endX, 77}},
        {"the keys still scroll", [](TLineageTreeView& v) {
             uint16_t key = vkEnd;
             v.KeyDown(key, {});
         }, {endX, endY}},
    };
    for (const Step& step : steps) {
        step.run(*View);
        SCOPED_TRACE(step.what);
        EXPECT_EQ(step.scroll, View->Scroll());
        EXPECT_EQ(step.scroll.X, across.Position());
        EXPECT_EQ(step.scroll.Y, down.Position());
    }
    // The wheel is used even at an end: nothing around the view scrolls instead.
    EXPECT_TRUE(View->MouseWheel({}, {0, -120}, {5, 5}));

    // A taller view shows more: the bars' pages and ranges follow, the scroll keeps within.
    View->SetBounds(0, 0, 400, 600);
    EXPECT_EQ(600 - TLineageTreeView::BarThickness, down.PageSize());
    EXPECT_EQ(size.Height - (600 - TLineageTreeView::BarThickness), down.Max());
    EXPECT_EQ(down.Max(), View->Scroll().Y);
    EXPECT_EQ(down.Max(), down.Position());
}

// A lineage replaced by another of as many generations (a session read) without a word to the
// view is laid out again when the view next paints, scrolls or is clicked: the tree shown is the
// new one.
TEST_F(LineageTreeViewTest, ALineageReplacedByOneOfTheSameLengthIsLaidOutAgain) {
    Show({-1, 0, 1, 2}, 3);
    EXPECT_EQ((std::vector<std::string>{"#0", "#1", "#2", "#3"}), PaintedTexts());
    EXPECT_EQ(1, View->Layout().Lanes());

    Lineage = LineageOf({-1, 0, 0, 0}, 2);
    EXPECT_EQ((std::vector<std::string>{"#0", "#1", "#1", "branch 1", "#1", "branch 2"}), PaintedTexts());
    EXPECT_EQ(3, View->Layout().Lanes());
    EXPECT_EQ(4, View->Layout().Count());

    // A click lands on the new tree's generation.
    std::vector<int32_t> picked;
    View->OnPick = [&picked](int32_t aGeneration) { picked.push_back(aGeneration); };
    Lineage = LineageOf({-1, 0, 1, 1}, 0);
    const TRect third = TLineageTreeLayout::Of(Lineage).PictureRect(3);
    const TPoint at = TPoint{third.Left + 3, third.Top + 3} - View->Scroll();
    TControl& mouse = *View;
    mouse.MouseDown(TMouseButton::mbLeft, {}, at.X, at.Y);
    mouse.MouseUp(TMouseButton::mbLeft, {}, at.X, at.Y);
    EXPECT_EQ((std::vector<int32_t>{3}), picked);

    // No lineage after one: nothing is left of the old tree.
    View->ShowLineage(nullptr, TWormLook{});
    EXPECT_EQ(TLineageTreeLayout().Size(), View->Layout().Size());
}
