#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "HeadlessHostScope.h"
#include "Ui/Form.h"
#include "Ui/GraphicControl.h"
#include "Ui/HeadlessWindow.h"

namespace {

// What a paint showed, and when.
struct TShown {
    uint64_t Time = 0;
    int Value = 0;
    friend bool operator==(const TShown&, const TShown&) = default;
    friend std::ostream& operator<<(std::ostream& aStream, const TShown& aShown) {
        return aStream << aShown.Value << " at " << aShown.Time;
    }
};

// A graphic control that notes the value it shows each time it paints.
class TValueProbe : public TGraphicControl {
public:
    TValueProbe(TComponent* anOwner, const THeadlessHost& aHost) : TGraphicControl(anOwner), FHost(aHost) {}

    int Value = 0;
    std::vector<TShown> Shown;

protected:
    void Paint() override {
        Shown.push_back({FHost.Now(), Value});
        Canvas().FillRect(ClientRect());
    }

private:
    const THeadlessHost& FHost;
};

// A shown form with a probe; the frames of its showing are over by Start.
struct TProbedForm {
    static constexpr uint64_t Start = 1000;

    explicit TProbedForm(THeadlessHost& aHost) {
        Probe = Create<TValueProbe>(Form.get(), aHost);
        Probe->SetBounds(0, 0, 50, 50);
        Probe->SetParent(Form.get());
        Form->Show();
        aHost.AdvanceTime(Start);
        Probe->Shown.clear();
    }

    std::unique_ptr<TForm> Form = CreateUnowned<TForm>();
    TValueProbe* Probe = nullptr;
};

}  // namespace

// Invalidations at the given times (milliseconds from the start): the paints they lead to,
// each with the value it showed (the value is set to the request's time as it is made).
TEST(PaintPacing, InvalidationsWithinARefreshShareOnePaintThatShowsTheLatest) {
    struct Case {
        const char* Name;
        double Hertz;
        std::vector<uint64_t> Requests;
        std::vector<TShown> Paints;
    };
    auto everyMillisecond = [](uint64_t aLast) {
        std::vector<uint64_t> times;
        for (uint64_t t = 0; t <= aLast; ++t) times.push_back(t);
        return times;
    };
    // At 60 Hz frames lie 16.7 ms apart; times are whole milliseconds, rounded down.
    const Case cases[] = {
        {"one request: painted at once", 60, {0}, {{0, 0}}},
        {"requests within one refresh: the next frame shows the last", 60, {0, 1, 5, 16}, {{0, 0}, {16, 16}}},
        {"a request a refresh after the last frame: painted at once", 60, {0, 17}, {{0, 0}, {17, 17}}},
        {"a quiet spell: painted at once again", 60, {0, 10, 500}, {{0, 0}, {16, 10}, {500, 500}}},
        {"a request every millisecond: a frame every refresh", 60, everyMillisecond(45),
         {{0, 0}, {16, 16}, {33, 33}, {50, 45}}},
        {"a 50 Hz screen: frames 20 ms apart", 50, {0, 5, 25, 41}, {{0, 0}, {20, 5}, {40, 25}, {60, 41}}},
        {"a screen that gives no rate: 60 Hz", 0, {0, 1}, {{0, 0}, {16, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        THeadlessHostScope host;
        host.Host().SetRefreshRate(c.Hertz);
        TProbedForm form(host.Host());
        for (const uint64_t time : c.Requests) {
            host.Host().AdvanceTime(TProbedForm::Start + time - host.Host().Now());
            form.Probe->Value = static_cast<int>(time);
            form.Probe->Invalidate();
        }
        host.Host().AdvanceTime(100);
        std::vector<TShown> paints;
        for (const TShown& shown : form.Probe->Shown) paints.push_back({shown.Time - TProbedForm::Start, shown.Value});
        EXPECT_EQ(c.Paints, paints);
    }
}

TEST(PaintPacing, OneFramePaintsEveryWindowThatAskedAndPassesOverHiddenAndDestroyedOnes) {
    THeadlessHostScope host;
    TProbedForm first(host.Host());
    TProbedForm hidden(host.Host());
    TProbedForm destroyed(host.Host());
    TProbedForm last(host.Host());
    for (TProbedForm* form : {&first, &hidden, &destroyed, &last}) form->Probe->Invalidate();
    hidden.Form->Hide();
    destroyed.Form.reset();

    host.Host().AdvanceTime(0);
    EXPECT_EQ(1u, first.Probe->Shown.size());
    EXPECT_EQ(0u, hidden.Probe->Shown.size());
    EXPECT_EQ(1u, last.Probe->Shown.size());
    const auto& window = dynamic_cast<const THeadlessWindow&>(*last.Form->Handle());
    EXPECT_EQ(host.Host().Now(), window.PaintTimes().back());
    EXPECT_FALSE(window.LastPaint().empty());
}
