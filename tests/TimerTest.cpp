#include <gtest/gtest.h>

#include <vector>

#include "HeadlessHostScope.h"
#include "Ui/Application.h"
#include "Ui/Timer.h"

TEST(Timer, TicksEveryIntervalOfHostTime) {
    THeadlessHostScope host;
    auto timer = CreateUnowned<TTimer>();
    std::vector<uint64_t> ticks;
    timer->SetInterval(10);
    timer->SetOnTimer([&](TObject* Sender) {
        EXPECT_EQ(timer.get(), Sender);
        ticks.push_back(host.Host().Now());
    });
    host.Host().AdvanceTime(35);
    EXPECT_EQ((std::vector<uint64_t>{10, 20, 30}), ticks);

    timer->SetInterval(20);  // restarts from now (35)
    host.Host().AdvanceTime(40);
    EXPECT_EQ((std::vector<uint64_t>{10, 20, 30, 55, 75}), ticks);
}

TEST(Timer, RunsOnlyWhenEnabledWithAnIntervalAndAHandler) {
    struct Case {
        bool enabled;
        uint32_t interval;
        bool handler;
        bool runs;
    };
    const Case cases[] = {
        {true, 1000, true, true}, {false, 1000, true, false}, {true, 0, true, false}, {true, 1000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "enabled " << c.enabled << " interval " << c.interval << " handler "
                                          << c.handler);
        THeadlessHostScope host;
        auto timer = CreateUnowned<TTimer>();
        EXPECT_EQ(1000u, timer->Interval());
        EXPECT_TRUE(timer->Enabled());
        int ticks = 0;
        timer->SetEnabled(c.enabled);
        timer->SetInterval(c.interval);
        if (c.handler) timer->SetOnTimer([&](TObject*) { ++ticks; });
        EXPECT_EQ(c.runs, timer->Running());
        host.Host().AdvanceTime(5000);
        EXPECT_EQ(c.runs ? 5 : 0, ticks);
    }
}

TEST(Timer, AHostWithoutTimersRefusesWhenTheHandlerIsSet) {
    THeadlessHostScope host;
    host.Host().SetTimersAvailable(false);
    auto timer = CreateUnowned<TTimer>();
    timer->SetInterval(1);
    try {
        timer->SetOnTimer([](TObject*) {});
        FAIL() << "no exception";
    } catch (const EOutOfResources& e) {
        EXPECT_STREQ("Not enough timers available", e.what());
    }
    EXPECT_FALSE(timer->Running());
}

TEST(Timer, AFailingTickIsReportedAndTheTimerGoesOn) {
    THeadlessHostScope host;
    TApplication application;
    std::vector<std::string> shown;
    application.SetMessageDisplay([&](const std::string& aMessage) { shown.push_back(aMessage); });
    auto timer = CreateUnowned<TTimer>();
    int ticks = 0;
    timer->SetInterval(1);
    timer->SetOnTimer([&](TObject*) {
        if (++ticks == 2) throw Exception("tick failed");
    });
    host.Host().AdvanceTime(3);
    EXPECT_EQ(3, ticks);
    EXPECT_EQ((std::vector<std::string>{"tick failed"}), shown);
}

TEST(Timer, ATickMayDestroyItsOwnTimer) {
    THeadlessHostScope host;
    auto owner = CreateUnowned<TComponent>();
    auto* doomed = Create<TTimer>(owner.get());
    auto* survivor = Create<TTimer>(owner.get());
    int survivorTicks = 0;
    doomed->SetInterval(5);
    doomed->SetOnTimer([&doomed](TObject*) { delete doomed; });
    survivor->SetInterval(5);
    survivor->SetOnTimer([&](TObject*) { ++survivorTicks; });
    host.Host().AdvanceTime(20);
    EXPECT_EQ(1, owner->ComponentCount());
    EXPECT_EQ(4, survivorTicks);
    EXPECT_EQ(1, host.Host().RunningTimers());
}

// A 1 ms timer for 10 s of host time whose wakeups come late by the latency: without CatchUp
// the missed ticks are lost; with it a wakeup fires every tick due by then, at most
// TTickCatchUp::MaxMissed (100) besides its own.
TEST(Timer, LateWakeupsLoseTheirTicksUnlessTheTimerCatchesUp) {
    struct Case {
        uint64_t Latency;
        bool CatchUp;
        int Ticks;
    };
    const Case cases[] = {
        {0, false, 10000}, {1, false, 5000}, {5, false, 1666}, {1000, false, 9},
        // Wakeups every 6 ms make up 6 ticks each; the last four ticks wait for the next one.
        {0, true, 10000}, {1, true, 10000}, {5, true, 9996},
        // Wakeups every 1001 ms: 1 + 100 ticks each, the rest dropped.
        {1000, true, 909},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "latency " << c.Latency << " ms, catch up " << c.CatchUp);
        THeadlessHostScope host;
        host.Host().SetTimerLatency(c.Latency);
        auto timer = CreateUnowned<TTimer>();
        int ticks = 0;
        timer->SetInterval(1);
        timer->SetCatchUp(c.CatchUp);
        timer->SetOnTimer([&](TObject*) { ++ticks; });
        host.Host().AdvanceTime(10000);
        EXPECT_EQ(c.Ticks, ticks);
    }
}

// A timer paced to frames for 10 s of host time: it wakes once per whole number of intervals
// within a refresh (at least one, at most the 101 a wakeup fires) and each wakeup fires every
// tick due by then, so a 1 ms timer on a 60 Hz screen wakes every 16 ms; late wakeups catch up
// as with CatchUp.
TEST(Timer, ATimerPacedToFramesWakesOncePerRefreshAndFiresEveryTickDue) {
    struct Case {
        uint32_t Interval;
        double RefreshHz;
        uint64_t Latency;
        int Ticks;
        int Wakeups;
    };
    const Case cases[] = {
        {1, 60, 0, 10000, 625},
        // Wakeups at 17, 33, ..., 9985 ms: the ticks after the last one wait for the next.
        {1, 60, 1, 9985, 624},
        {1, 60, 5, 9989, 624},
        // Wakeups 1001 ms apart: 1 + 100 ticks each, the rest dropped.
        {1, 60, 1000, 909, 9},
        {1, 100, 0, 10000, 1000},
        // Three intervals fit a refresh: wakeups every 15 ms, up to 9990 ms.
        {5, 60, 0, 1998, 666},
        // An interval longer than a refresh: a wakeup for every tick.
        {40, 60, 0, 250, 250},
        // A refresh longer than the 101 ticks one wakeup fires: a wakeup every 101 ms.
        {1, 5, 0, 9999, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "interval " << c.Interval << " ms, refresh " << c.RefreshHz << " Hz, latency "
                                          << c.Latency << " ms");
        THeadlessHostScope host;
        host.Host().SetRefreshRate(c.RefreshHz);
        host.Host().SetTimerLatency(c.Latency);
        auto timer = CreateUnowned<TTimer>();
        int ticks = 0;
        std::vector<uint64_t> wakeups;
        timer->SetInterval(c.Interval);
        timer->SetPacedToFrames(true);
        timer->SetOnTimer([&](TObject*) {
            ++ticks;
            if (wakeups.empty() || wakeups.back() != host.Host().Now()) wakeups.push_back(host.Host().Now());
        });
        host.Host().AdvanceTime(10000);
        EXPECT_EQ(c.Ticks, ticks);
        EXPECT_EQ(static_cast<size_t>(c.Wakeups), wakeups.size());
    }
}

TEST(Timer, ATickThatStopsACatchingUpTimerEndsItsBurst) {
    THeadlessHostScope host;
    host.Host().SetTimerLatency(5);
    auto timer = CreateUnowned<TTimer>();
    int ticks = 0;
    timer->SetInterval(1);
    timer->SetCatchUp(true);
    timer->SetOnTimer([&](TObject*) {
        if (++ticks == 3) timer->SetEnabled(false);
    });
    host.Host().AdvanceTime(100);
    EXPECT_EQ(3, ticks);
    EXPECT_FALSE(timer->Running());
}
