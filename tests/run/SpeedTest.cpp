/*
 * Checks that arrows and menu items lead to one shared speed level, from which the checked item,
 * the arrow position, the box text and the timer interval follow. The fake timer counts interval
 * writes and restarts, which shows when a click reached it.
 */
#include <gtest/gtest.h>

#include "FakeRunWindow.h"
#include "RunControl.h"

namespace lof {
namespace {

class SpeedTest : public ::testing::Test, protected testing::RunFixture {
protected:
    void ExpectLevel(int level, const std::string& box) {
        EXPECT_EQ(control.CheckedLevel(), level);
        EXPECT_EQ(control.UpDownPosition(), level);
        EXPECT_EQ(control.SpeedBoxText(), box);
        EXPECT_EQ(timer.interval, RunControl::kIntervals[level]);
    }
};

// Passes without an interval write because the fake timer's initial 1500 already equals the level
// 2 entry.
TEST_F(SpeedTest, StartsAtTheMiddleLevel) { ExpectLevel(2, "2"); }

TEST_F(SpeedTest, ArrowsMoveOneLevelAndShowItsCaption) {
    control.UDSpeedClick(true);
    ExpectLevel(3, "Быстро");
    control.UDSpeedClick(false);
    ExpectLevel(2, "Средне");
    control.UDSpeedClick(false);
    control.UDSpeedClick(false);
    ExpectLevel(0, "Очень медленно");
    control.UDSpeedClick(false);  // the lower limit changes nothing
    ExpectLevel(0, "Очень медленно");
    // Four clicks climb from level 0 to 4; the other two meet the upper limit.
    for (int i = 0; i < 6; ++i) control.UDSpeedClick(true);
    ExpectLevel(4, "Очень быстро");
}

TEST_F(SpeedTest, MenuGivesTheSameStateAsTheArrows) {
    const struct {
        void (RunControl::*click)();
        int level;
        const char* caption;
    } items[] = {
        {&RunControl::MVeryFastClick, 4, "Очень быстро"},
        {&RunControl::MFastClick, 3, "Быстро"},
        {&RunControl::MSlowClick, 1, "Медленно"},
        {&RunControl::MVerySlowClick, 0, "Очень медленно"},
        {&RunControl::MAverageClick, 2, "Средне"},
    };
    // One fixture serves all items, so each must differ from the level before it: the middle one
    // comes last, since choosing it at the start would leave the box at "2".
    for (const auto& item : items) {
        (control.*item.click)();
        ExpectLevel(item.level, item.caption);
    }
}

TEST_F(SpeedTest, ChoosingTheCurrentLevelChangesNothing) {
    control.MAverageClick();
    ExpectLevel(2, "2");
    EXPECT_EQ(timer.intervalWrites, 0);
}

TEST_F(SpeedTest, NewIntervalRestartsOnlyARunningCountdown) {
    control.MFastClick();  // while Fresh: only stored
    EXPECT_EQ(timer.restarts, 0);
    EXPECT_EQ(timer.interval, 1000);

    machine.Comands.SetCell(kCommandCol, 1, "H ");
    control.AcPlayExecute();
    // The timer is enabled now, so the write of 500 counts as a restart; writing an unchanged
    // interval would count one too.
    control.UDSpeedClick(true);
    EXPECT_EQ(timer.interval, 500);
    EXPECT_EQ(timer.restarts, 1);
    control.UDSpeedClick(true);  // at the top: nothing, the countdown goes on
    EXPECT_EQ(timer.restarts, 1);
    EXPECT_EQ(control.State(), RunState::Running);
}

}  // namespace
}  // namespace lof
