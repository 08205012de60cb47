/*
 * Moves the clock through hours and days, with the program running, paused or closed, and checks
 * what the passing time changes: energy, the reset at nine, attendance and reminders. Most tests
 * bring the saved state to a known value, pass time or restart, and then read the state back.
 * Tickets serve as the sign of a reset: they are spent first, and a refill to three shows that it
 * came.
 */
#include "data/enums/items.h"
#include "data/enums/quests.h"
#include "data/enums/shop.h"
#include "data/tables/attendance.h"
#include "data/tables/quest.h"
#include "data/tables/reward.h"
#include "foundation/game_setting.h"
#include "game/cheats.h"
#include "game/game_manager.h"
#include "game/hub_records.h"
#include "game/save/game_data.h"
#include "game/ui_type.h"
#include "support/clock_test.h"

namespace {

using namespace std::chrono_literals;
using enum eItemType;

class Daily : public ClockTest {
protected:
    static void SpendTickets() { Hub().UseItem(IT_PvpPlay_Ticket, Game().PVPTicket()); }
    // This tells something only after SpendTickets; tickets that were never spent could be three
    // without a reset.
    static bool WasReset() { return Game().PVPTicket() == 3; }
    static cAttendanceRecord& Week() { return *Game().FindAttendanceRecord(eAttendanceType::ADT_7D); }
    static int MarkedDays() { return std::ranges::count_if(Week().AttList, &cPurposeData::isClear); }
    static const cAttendanceType_Reward& WeekDay(int day) {
        return AttendanceTable().AttendanceType_Reward.Get(eAttendanceType::ADT_7D, day);
    }
};

TEST_F(Daily, EnergyComesBackAPointEveryTwelveMinutesUpToItsCap) {
    const int cap = Game().PlayerData.MaxEnergy;
    // Energy goes to five above the cap and back to exactly the cap, so nothing is gained before
    // 13:00. Spending 10 then starts the twelve-minute count.
    Hub().AddItem(IT_Energy, cap + 5 - Game().Energy());
    Hub().UseItem(IT_Energy, 5);
    PassTimeTo(Day(0, 13));
    Hub().UseItem(IT_Energy, 10);
    PassTimeTo(Day(0, 13, 11));
    Hub().UseItem(IT_Energy, 5);  // Does not move the clock.
    EXPECT_EQ(Game().Energy(), cap - 15);
    // The count still runs from 13:00, so the first point comes at 13:12. Had the spending at
    // 13:11 restarted it, none would be due before 13:23.
    PassTimeTo(Day(0, 13, 13));
    EXPECT_EQ(Game().Energy(), cap - 14);

    // From 13:00 to 15:30 is 150 minutes, which is 12 whole points: cap - 15 + 12 = cap - 3.
    RestartAt(Day(0, 15, 30));
    EXPECT_EQ(Game().Energy(), cap - 3);
    // Setting the clock back neither takes energy away nor adds any.
    PassTimeTo(Day(0, 10));
    EXPECT_EQ(Game().Energy(), cap - 3);
    RestartAt(Day(400, 12));
    EXPECT_EQ(Game().Energy(), cap);
}

TEST_F(Daily, TheResetComesOnceForEveryNineOClockHoweverItPassed) {
    const struct {
        DateTime From, To;
        bool Resets;
    } spans[] = {{Day(1, 8), Day(1, 8, 59), false}, {Day(2, 8, 59), Day(2, 9, 1), true},
                 {Day(3, 10), Day(4, 8), false},    {Day(5, 8), Day(6, 8), true},
                 {Day(7, 10), Day(12, 3), true},    {Day(13, 10), Day(13, 23), false}};
    for (const bool closed : {false, true}) {
        // The second round, with the program closed, lies 20 days later so that its dates follow
        // all those of the first.
        const std::chrono::days shift(closed ? 20 : 0);
        for (const auto& [from, to, resets] : spans) {
            SCOPED_TRACE(WriteTimestamp(from + shift, false));
            PassTimeTo(from + shift);
            // Spending comes after the move to the start time, since that move may itself cross
            // nine and refill the tickets.
            SpendTickets();
            closed ? RestartAt(to + shift) : PassTimeTo(to + shift);
            EXPECT_EQ(WasReset(), resets);
            // Another second of play must not repeat a reset that was already given.
            SpendTickets();
            World().StepFor(1);
            EXPECT_FALSE(WasReset());
        }
    }
}

TEST_F(Daily, ATickOnTheVeryStrokeOfNineLosesNoPartOfTheReset) {
    SpendTickets();
    const DateTime questsHeldUntil = Game().DailyQuestCompleteRecord.LastCheckTime;
    // Half a second before nine, with steps of half a second, puts a tick exactly on 9:00:00.
    // Tickets, attendance and daily quests must all see the reset there.
    World().SetWallClock(ToInstant(Day(1, 9) - 500ms));
    World().StepFor(1, 0.5f);
    World().StepFor(1);
    EXPECT_TRUE(WasReset());
    EXPECT_EQ(MarkedDays(), 2);
    EXPECT_GT(Game().DailyQuestCompleteRecord.LastCheckTime, questsHeldUntil);
}

TEST_F(Daily, AResetThatPassedDuringAPauseSurvivesQuittingFromThatPause) {
    SpendTickets();
    World().SetPaused(true);
    World().SetWallClock(ToInstant(Day(1, 10)));
    // No nine o'clock lies between 10:00 and 11:00, so the refill can only be the one that fell
    // due during the pause.
    RestartAt(Day(1, 11));
    EXPECT_TRUE(WasReset());
}

TEST_F(Daily, TheResetRenewsDailyThingsAndLeavesTheRest) {
    // Five is more than the refill of three, and the reset must not lower it.
    Hub().AddItem(IT_PvpPlay_Ticket, 5 - Game().PVPTicket());
    Game().GoodsBuyRecord = {{.Idx = 1, .BuyCount = 2, .IsCountReset = true}, {.Idx = 2, .BuyCount = 2}};
    Hub().DrawItem(eDrawSystemType::DST_DailyGift_Draw, 1, {});
    cheats::CompleteDailyQuests();
    const int quest =
        QuestTable()
            .Quest_Attribute.GetBy(&cQuest_Attribute::QuestCategoryType, eQuestCategoryType::QCT_DailyQuest)
            .QuestIDX;
    ASSERT_TRUE(Hub().ReceiveQuestReward(quest));
    // Just before the reset the counts are still in place, which proves that the next step clears
    // them.
    PassTimeTo(Day(1, 8));
    ASSERT_EQ(Game().DailyQuestCompleteRecord.Count, 1);
    ASSERT_EQ(Game().DrawRecordOf(eDrawSystemType::DST_DailyGift_Draw).Count, 1);
    // Read again here because the draw and the quest reward may have added tickets.
    const int tickets = Game().PVPTicket();

    PassTimeTo(Day(1, 9, 1));
    EXPECT_EQ(Game().PVPTicket(), tickets);
    EXPECT_EQ(Game().GoodsBuyRecord[0].BuyCount, 0);
    EXPECT_EQ(Game().GoodsBuyRecord[1].BuyCount, 2);
    EXPECT_EQ(Game().DrawRecordOf(eDrawSystemType::DST_DailyGift_Draw).Count, 0);
    EXPECT_EQ(Game().DailyQuestCompleteRecord.Count, 0);
    EXPECT_FALSE(Game().QuestRecord.at(quest).isReceived);
}

TEST_F(Daily, AttendanceMarksOneDayForEachDayPlayedAndStartsOverWhenAllAreReceived) {
    EXPECT_EQ(MarkedDays(), 1);
    Hub().GetAttendanceReward(WeekDay(1), false);
    // 8:00 on day 1 is before the reset, so it still belongs to day 0. No popup waits either, as
    // that day's reward was taken.
    RestartAt(Day(1, 8));
    EXPECT_EQ(MarkedDays(), 1);
    EXPECT_EQ(std::ranges::count(Hub().LobbyWaitingPopupList, eUIType::Attendance7D), 0);
    // Days away are not made up for: after four days only one more is marked.
    RestartAt(Day(5, 12));
    EXPECT_EQ(MarkedDays(), 2);
    EXPECT_EQ(std::ranges::count(Hub().LobbyWaitingPopupList, eUIType::Attendance7D), 1);

    // Days 6 to 10 mark days 3 to 7; the restart an hour later adds nothing.
    for (int day = 3; day <= 7; ++day) PassTimeTo(Day(3 + day, 12));
    RestartAt(Day(10, 13));
    EXPECT_EQ(MarkedDays(), 7);
    for (int day = 2; day <= 7; ++day) Hub().GetAttendanceReward(WeekDay(day), false);
    PassTimeTo(Day(11, 12));
    EXPECT_EQ(MarkedDays(), 1);
    EXPECT_TRUE(Week().AttList[0].IsAvailable());
}

TEST_F(Daily, AnAttendanceDayWithAnAdvertisementPaysBothRewardsOnlyWhenWatched) {
    RewardList due = RewardTable().GetRewardList(WeekDay(1).RewardIDX);
    MergeRewards(due, RewardTable().GetRewardList(WeekDay(1).AdsRewardIDX));
    ItemAmounts before = Game().GetInventory();

    Hub().GetAttendanceReward(WeekDay(1), true);
    // Closing the advertisement early pays nothing, not even the plain reward, and the day can
    // still be claimed.
    CloseSheet();
    EXPECT_EQ(Game().GetInventory(), before);
    Hub().GetAttendanceReward(WeekDay(1), true);
    WatchAdvertisement();
    for (const auto& [item, amount] : due) EXPECT_EQ(Hub().GetItemAmount(item), before[item] + amount);
    EXPECT_TRUE(Week().AttList[0].isReceived);
}

TEST_F(Daily, APauseSchedulesRemindersUnlessTheyAreSwitchedOff) {
    PassTimeTo(Day(0, 13));
    // This leaves energy 5 below the cap. At 12 minutes a point that is an hour, so the first
    // reminder is due at 14:00 and the second at the next reset.
    Hub().UseItem(IT_Energy, Game().Energy() - Game().PlayerData.MaxEnergy + 5);
    World().SetPaused(true);
    EXPECT_EQ(Events("notification at 2026-01-05 14:00:00 on Defalut"), 1);
    EXPECT_EQ(Events("notification at 2026-01-06 09:00:00 on Defalut"), 1);

    Outside().RecentEvents.clear();
    World().SetPaused(false);
    Hub().GameSettingData.Noti = false;
    World().SetPaused(true);
    // Comparing the whole list also shows that resuming and pausing again scheduled nothing.
    EXPECT_EQ(Outside().RecentEvents, std::deque<std::string>{"notifications cancelled"});
}

}  // namespace
