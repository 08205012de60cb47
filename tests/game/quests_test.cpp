/*
 * Drives quests, missions, achievements, stage rewards and the lifetime counters through the hub
 * and checks which records move. The first test walks the Reports table: for each entry it
 * restores the same saved game, puts three quest rows into the tables, performs one action and
 * compares the counts. The functions ahead of that table are actions that its entries name. The
 * remaining tests claim rewards in and out of order, and several use the cheats to bring a game to
 * the point where a reward is due.
 */
#include "data/enums/characters.h"
#include "data/enums/items.h"
#include "data/enums/modes.h"
#include "data/enums/quests.h"
#include "data/enums/shop.h"
#include "data/enums/stages.h"
#include "data/enums/weapons.h"
#include "data/enums/zombies.h"
#include "data/tables/quest.h"
#include "data/tables/reward.h"
#include "data/tables/scenario.h"
#include "game/cheats.h"
#include "game/game_manager.h"
#include "game/hub/quest_rows.h"
#include "game/hub_records.h"
#include "game/save/game_data.h"
#include "support/clock_test.h"
#include "support/other_rows.h"

namespace {

using enum eCharacterType;
using enum eItemType;
using enum eKillType;
using enum eModeType;
using enum eQuestCategoryType;
using enum eRecordDataType;
using enum eUserActionType;
using enum eWeaponGroupType;
using enum eWeaponType;

/// One quest, an action, and the count that the action leaves it with.
struct Report {
    // In a kill quest, a zombie type, kill type or weapon group left unset does not restrict it,
    // so the bare row counts Kill. The use of an item and the clear of a stage type are stricter,
    // and stay at 0 unless the quest names the item or the type.
    cQuest_Attribute Quest;
    // The count afterwards, which is not a number of calls. A limit such as PurposeCount = 60
    // gives 1 when met and 0 when not, Throw gives 2 for two grenades, and quests on a level or a
    // peak take the value itself: 12 trophies followed by -5 still leave 12.
    int Count;
    void (*Act)(GameManager&);
    // The mode set on the hub before the action. It can decide a case by itself: the same kill
    // counts 1 in MT_Scenario and 0 in MT_Experience.
    eModeType Mode = MT_Scenario;
};

// One report with 3 as its last argument: the quest row gains 1 from it, while the lifetime
// counters gain 3. Tests call it as ::Kill, since the fixture's own Kill() hides this name.
void Kill(GameManager& hub) {
    hub.UAT_ZombieKillCount(ZOMBIE_TYPE::RUNNER, KT_HeadShot, WGT_AR, 3);
}
// A grenade kill reported with WGT_AR as the weapon group: it must not advance a quest for that
// group or for headshots.
void Bomb(GameManager& hub) {
    hub.UAT_ZombieKillCount(ZOMBIE_TYPE::WALKER, KT_GrenadeKill, WGT_AR, 1);
}
void ClearInAMinute(GameManager& hub) {
    hub.UAT_StageClearCount(7, 60);
}
void Win(GameManager& hub) {
    hub.PVPWin("US", "Rival", 0);
}
void LevelRifle(GameManager& hub) {
    hub.WeaponLevelUp(WT_AR1);
}
void GradeRifle(GameManager& hub) {
    hub.WeaponGradeUp(WT_AR1);
}
// Gives exactly the experience that the next level needs, read from the game at that moment, so
// one call raises level 1 to 2.
void LevelCole(GameManager& hub) {
    hub.AddCharExp(CT_AR0, hub.GameData.CharDic.at(CT_AR0).NeedExp);
}
void GradeCole(GameManager& hub) {
    hub.CharGradeUp(CT_AR0);
}
// Puts the grenades straight into the saved data and not through the hub, then uses both, so only
// the use goes through the hub.
void Throw(GameManager& hub) {
    hub.GameData.AddItem(IT_Grenade_Item, 2);
    hub.UseItem(IT_Grenade_Item, 2);
}

// clang-format off
const Report Reports[] = {
    {{.UserActionType = UAT_ZombieKillCount}, 1, Kill},
    {{.UserActionType = UAT_ZombieKillCount}, 0, Kill, MT_Experience},
    {{.UserActionType = UAT_ZombieKillCount, .ModeType = MT_Battle}, 0, Kill},
    {{.UserActionType = UAT_ZombieKillCount, .ZombieType = ZOMBIE_TYPE::RUNNER, .KillType = KT_HeadShot, .WeaponGroupType = WGT_AR}, 1, Kill},
    {{.UserActionType = UAT_ZombieKillCount, .ZombieType = ZOMBIE_TYPE::BAT}, 0, Kill},
    {{.UserActionType = UAT_ZombieKillCount, .KillType = KT_HeadShot}, 0, Bomb},
    {{.UserActionType = UAT_ZombieKillCount, .WeaponGroupType = WGT_AR}, 0, Bomb},
    {{.UserActionType = UAT_StageClearCount, .PurposeCount = 60, .StageIDX = 7}, 1, ClearInAMinute},
    {{.UserActionType = UAT_StageClearCount, .PurposeCount = 59}, 0, ClearInAMinute},
    {{.UserActionType = UAT_StageClearCount, .StageIDX = 8}, 0, ClearInAMinute},
    {{.UserActionType = UAT_StageClearCount}, 0, ClearInAMinute, MT_Defense},
    {{.UserActionType = UAT_MaxClearStage, .MatchData = RDT_Scenario_MaxClearStage}, 7, ClearInAMinute},
    {{.UserActionType = UAT_KeepHp_StageClearCount, .PurposeCount = 80}, 1, [](auto& hub) { hub.UAT_KeepHp_StageClearCount(80); }},
    {{.UserActionType = UAT_ShotLimit_StageClearCount, .PurposeCount = 100}, 0, [](auto& hub) { hub.UAT_ShotLimit_StageClearCount(80); }},
    {{.UserActionType = UAT_ShotLimit_StageClearCount, .PurposeCount = 100}, 1, [](auto& hub) { hub.UAT_ShotLimit_StageClearCount(150); }},
    {{.UserActionType = UAT_ReloadLimit_StageClearCount}, 1, [](auto& hub) { hub.UAT_ReloadLimit_StageClearCount(0); }},
    {{.UserActionType = UAT_SaveNPCCount, .PurposeCount = 2}, 1, [](auto& hub) { hub.UAT_SaveNPCCount(2); }},
    {{.UserActionType = UAT_SaveNPCCount}, 0, [](auto& hub) { hub.UAT_SaveNPCCount(2); }, MT_Defense},
    {{.UserActionType = UAT_MaxMultiKillCount, .PurposeCount = 3}, 1, [](auto& hub) { hub.UAT_MaxMultiKillCount(3); }},
    {{.UserActionType = UAT_MaxComboKillCount, .PurposeCount = 5}, 1, [](auto& hub) { hub.UAT_MaxComboKillCount(4); hub.UAT_MaxComboKillCount(5); }},
    {{.UserActionType = UAT_DestoryExplosivesCount}, 1, [](auto& hub) { hub.UAT_DestoryExplosivesCount(); }},
    {{.UserActionType = UAT_UseActiveSkill, .CharacterType = CT_SG1}, 1, [](auto& hub) { hub.UAT_UseActiveSkill(CT_AR0); hub.UAT_UseActiveSkill(CT_SG1); }},
    {{.UserActionType = UAT_PlayCount, .ModeType = MT_Battle}, 1, [](auto& hub) { hub.UAT_PlayCount(); }, MT_Battle},
    {{.UserActionType = UAT_StageType_ClearCount}, 0, [](auto& hub) { hub.UAT_StageType_ClearCount(eScenarioStageType::SST_Boss); }},
    {{.UserActionType = UAT_StageType_ClearCount, .ScenarioStageType = eScenarioStageType::SST_Boss}, 1, [](auto& hub) { hub.UAT_StageType_ClearCount(eScenarioStageType::SST_Boss); }},
    {{.UserActionType = UAT_StageLoseCount}, 1, [](auto& hub) { hub.UAT_StageLoseCount(3); }},
    {{.UserActionType = UAT_UseItem, .ItemType = IT_Grenade_Item}, 2, Throw},
    {{.UserActionType = UAT_UseItem}, 0, Throw},
    {{.UserActionType = UAT_GetItemCount, .ItemType = IT_Gold}, 9, [](auto& hub) { hub.AddItem(IT_Gold, 9); hub.AddItem(IT_Money, 1); }},
    {{.UserActionType = UAT_GetWeaponPieceCount}, 4, [](auto& hub) { hub.AddItem(IT_WeaponPiece_SG3, 4); hub.AddItem(IT_CharacterPiece_AR1, 1); }},
    {{.UserActionType = UAT_DrawCount, .DrawSystemType = eDrawSystemType::DST_Weapon_Draw}, 1, [](auto& hub) { hub.DrawSystem(eDrawSystemType::DST_Weapon_Draw); hub.DrawSystem(eDrawSystemType::DST_Character_Draw); }},
    {{.UserActionType = UAT_StageSweepCount}, 1, [](auto& hub) { hub.UAT_StageSweepCount(); }},
    {{.UserActionType = UAT_StageSweepSuccessCount}, 1, [](auto& hub) { hub.UAT_StageSweepSuccessCount(); }},
    {{.UserActionType = UAT_StageSweepFailCount}, 1, [](auto& hub) { hub.UAT_StageSweepFailCount(); }},
    {{.UserActionType = UAT_SlotmachinePlay}, 1, [](auto& hub) { hub.UAT_SlotmachinePlay(); }},
    {{.UserActionType = UAT_ViewAdsCount}, 1, [](auto& hub) { hub.UAT_ViewAdsCount(); }},
    {{.UserActionType = UAT_PlayerLv, .MatchData = RDT_PlayerLv}, 2, [](auto& hub) { hub.AddPlayerExp(hub.GameData.PlayerData.NeedExp); }},
    {{.UserActionType = UAT_CharacterLv, .MatchData = RDT_Character1_Lv}, 2, LevelCole},
    {{.UserActionType = UAT_CharacterLvUpCount, .CharacterType = CT_AR0}, 1, LevelCole},
    {{.UserActionType = UAT_CharacterLvUpCount, .CharacterType = CT_MG1}, 0, LevelCole},
    {{.UserActionType = UAT_CharacterGrade, .MatchData = RDT_Character1_Grade}, 2, GradeCole},
    {{.UserActionType = UAT_CharacterGradeupCount}, 1, GradeCole},
    {{.UserActionType = UAT_WeaponLv, .MatchData = RDT_AR1_Lv}, 2, LevelRifle},
    {{.UserActionType = UAT_WeaponLvupCount, .WeaponGroupType = WGT_AR}, 1, LevelRifle},
    {{.UserActionType = UAT_WeaponLvupCount, .WeaponType = WT_AR2}, 0, LevelRifle},
    {{.UserActionType = UAT_WeaponGrade, .MatchData = RDT_AR1_Grade}, 2, GradeRifle},
    {{.UserActionType = UAT_WeaponGradeupCount, .WeaponType = WT_AR1}, 1, GradeRifle},
    {{.UserActionType = UAT_GetWeaponCount, .MatchData = RDT_SG_GetWeaponCount}, 1, [](auto& hub) { hub.AddWeapon(WT_SG3); hub.AddWeapon(WT_SG3); hub.AddWeapon(WT_MNG1); }},
    {{.UserActionType = UAT_BattleModeWinCount}, 1, Win, MT_Battle},
    {{.UserActionType = UAT_BattleModeWinStreakCount, .PurposeCount = 2}, 1, [](auto& hub) { Win(hub); Win(hub); }, MT_Battle},
    {{.UserActionType = UAT_BattleModeTrophy}, 12, [](auto& hub) { hub.AddPVPTrophy(12); hub.AddPVPTrophy(-5); }},
    {{.UserActionType = UAT_BattleModeMaxTrophy, .MatchData = RDT_Battle_MaxTrophy}, 12, [](auto& hub) { hub.AddPVPTrophy(12); hub.AddPVPTrophy(-5); }},
    {{.UserActionType = UAT_BattleModeTier, .MatchData = RDT_Battle_MaxTier}, 30, [](auto& hub) { hub.AddPVPTrophy(INT_MAX); }},
};
// clang-format on

using QuestBook = ClockTest;

// Three rows share the tested quest's fields. One is enabled, one is equal but not enabled, and
// one is enabled but waits for UAT_IAPBuyCount, which no entry of Reports tests; only the first
// may move.
TEST_F(QuestBook, AnActionAdvancesTheQuestsThatItFitsAndNoOthers) {
    constexpr int Tested = 1, NotEnabled = 2, OfAnotherAction = 3;
    const cGameData fresh = Game();
    for (const Report& report : Reports) {
        SCOPED_TRACE(fmt::format("case {}: {}", &report - Reports, engine::EnumName(report.Quest.UserActionType)));
        Game() = fresh;
        std::vector<cQuest_Attribute> rows(3, report.Quest);
        for (const int idx : {Tested, NotEnabled, OfAnotherAction}) {
            rows[idx - 1].QuestIDX = idx;
            // 100 is above the highest count in Reports, the 30 of the top tier, so no count is
            // cut short by its maximum.
            Game().QuestRecord[idx] = {{.MaxCount = 100}, idx};
        }
        rows.back().UserActionType = UAT_IAPBuyCount;
        const OtherRows quests(Quests(), rows);
        // The list and the mode are set for each entry, because they belong to the hub and
        // restoring the game data does not reset them.
        Hub().EnabledQuestList = {Tested, OfAnotherAction};
        Hub().curModeType = report.Mode;

        report.Act(Hub());
        EXPECT_EQ(Game().QuestRecord[Tested].Count, report.Count);
        EXPECT_EQ(Game().QuestRecord[NotEnabled].Count, 0);
        EXPECT_EQ(Game().QuestRecord[OfAnotherAction].Count, 0);
    }
}

// Kill and Bomb add 3 + 1 = 4 kills per mode, and the expected 12 is three modes' worth:
// MT_Experience adds nothing. Headshots come to 3 * 3 = 9 and grenade kills to 3 * 1 = 3.
TEST_F(QuestBook, CountersFollowTheMode) {
    for (const eModeType mode : {MT_Scenario, MT_Battle, MT_Defense, MT_Experience}) {
        Hub().curModeType = mode;
        ::Kill(Hub());
        Bomb(Hub());
        Hub().UAT_UseActiveSkill(CT_SG1);
    }
    Hub().curModeType = MT_None;
    Hub().AddItem(IT_Character_Up_Exp, 5);
    Hub().UseItem(IT_Character_Up_Exp, 2);
    // Only the use that names a character reaches that character's counter: 2 + 3 = 5 in all, and
    // 3 for CT_AR1.
    Hub().UseItem(CT_AR1, IT_Character_Up_Exp, 3);
    Hub().SetRecordData(RDT_Battle_MaxTrophy, 50);
    Hub().SetRecordData(RDT_Battle_MaxTrophy, 20);
    // In a friend match the last kill must leave the totals where the four modes brought them.
    Game().isFriendMatch = true;
    ::Kill(Hub());

    const std::pair<eRecordDataType, int> expected[] = {
        {RDT_All_KillCount, 12},           {RDT_Battle_KillCount, 4},       {RDT_All_HeadKillCount, 9},
        {RDT_Scenario_HeadKillCount, 3},   {RDT_All_GrenadeKillCount, 3},   {RDT_All_ARKillCount, 6},
        {RDT_Battle_ARKillCount, 3},       {RDT_All_UseActiveSkill, 3},     {RDT_All_UseCharacter3ActiveSkill, 2},
        {RDT_AllCharacter_ExpUseCount, 5}, {RDT_Character2_ExpUseCount, 3}, {RDT_Battle_MaxTrophy, 50}};
    for (const auto& [counter, count] : expected)
        EXPECT_EQ(Hub().GetRecordData(counter), count) << engine::EnumName(counter);
}

TEST_F(QuestBook, AMissionIsAnnouncedOnceAndKeptOnlyByAClear) {
    const int mission = GameManager::GetStageQuestIdx(51, 0);
    std::vector<int> announced;
    Hub().OnClearStageQuest.Subscribe(Hub(), [&](int idx) { announced.push_back(idx); });
    const auto play = [&] {
        Hub().EnableStageQuest(51);
        Hub().UAT_StageClearCount(51, 9999);
        Hub().UAT_StageClearCount(51, 9999);
    };
    play();
    EXPECT_EQ(std::ranges::count(announced, mission), 1);
    // Leaving without ClearStage drops the mission's progress to 0; with ClearStage the mission is
    // marked as received and stays so.
    Hub().DisableStageQuest(51);
    EXPECT_EQ(Game().QuestRecord.at(mission).Count, 0);

    play();
    Hub().ClearStage(51);
    EXPECT_TRUE(Game().QuestRecord.at(mission).isReceived);
    EXPECT_EQ(Hub().GetRecordData(RDT_Area6_StageMissionClearCount), Hub().GetStageQuestClearCnt(51));

    const ItemAmounts paid = Game().GetInventory();
    play();
    Hub().ClearStage(51);
    EXPECT_EQ(Game().GetInventory(), paid);
    EXPECT_EQ(Game().ClearStageList, std::vector{51});
}

TEST_F(QuestBook, EveryChapterOpensInTurnAndNoneAfterTheLast) {
    for (const cMainQuest_Chapter& chapter : QuestTable().MainQuest_Chapter) {
        // Complete quests alone do not open the chapter reward; each quest's own reward has to be
        // claimed first, and each claim works once.
        cheats::CompleteChapterQuests();
        EXPECT_FALSE(Hub().GetMainQuestCompleteReward(chapter.ChapterIDX));
        for (const cMainQuest_Quest* row : QuestTable().MainQuest_Quest.All(chapter.ChapterIDX)) {
            RewardList granted;
            EXPECT_TRUE(Hub().ReceiveQuestReward(row->QuestIDX, &granted));
            // The second claim gets the same list, so anything it added would break the comparison
            // that follows.
            EXPECT_FALSE(Hub().ReceiveQuestReward(row->QuestIDX, &granted));
            EXPECT_EQ(granted, RewardTable().GetRewardList(Quests().Get(row->QuestIDX).RewardIDX));
        }
        EXPECT_TRUE(Hub().GetMainQuestCompleteReward(chapter.ChapterIDX));
        EXPECT_FALSE(Hub().GetMainQuestCompleteReward(chapter.ChapterIDX));
    }
    EXPECT_FALSE(Hub().GetMainQuestCompleteReward(Game().MainQuestChapterIdx));
    RestartAt(Day(0, 13));
    EXPECT_TRUE(Hub().SaveTroubles.empty());
}

TEST_F(QuestBook, AchievementStepsAreClaimedInOrderByTheCounter) {
    const auto steps = QuestTable().Achievement_Attribute.All(Game().AchievementRecord.begin()->first);
    EXPECT_FALSE(Hub().ReceiveAchievementReward(steps.front()->AchievementIDX));
    // Puts the counter at the last step's goal, which makes every step due at once; still the last
    // one is refused while earlier ones are unclaimed. The test needs a group with at least two
    // steps.
    Hub().SetRecordData(steps.back()->RecordDataType, steps.back()->PurposeCount);
    EXPECT_FALSE(Hub().ReceiveAchievementReward(steps.back()->AchievementIDX));
    for (const cAchievement_Attribute* step : steps) {
        EXPECT_TRUE(Hub().ReceiveAchievementReward(step->AchievementIDX));
        EXPECT_FALSE(Hub().ReceiveAchievementReward(step->AchievementIDX));
    }
}

TEST_F(QuestBook, AreaAndRepeatRewardsPayOnceForWhatWasCleared) {
    EXPECT_FALSE(Hub().GetAreaReward(1, 0));
    cheats::ClearStages(10);
    EXPECT_TRUE(Hub().GetAreaReward(1, 0));
    EXPECT_FALSE(Hub().GetAreaReward(1, 0));

    const OtherRows cycle(ScenarioTable().Scenario_RepeatReward, {{1, 3}, {2, 5}});
    cQuestRecord& repeat = Game().ScenarioRepeatClearRewadRecord;
    // The ten stages cleared above count 10. Step 1 takes 3 and leaves 7 for step 2, which takes 5
    // and leaves 2 back at step 1; 2 is less than 3, so the third call changes nothing.
    repeat.MaxCount = 3;
    for (const auto& [step, left] : {std::pair(2, 7), {1, 2}, {1, 2}}) {
        Hub().GetScenarioRepeatReward();
        EXPECT_EQ(std::pair(repeat.QuestIdx, repeat.Count), std::pair(step, left));
    }
}

TEST_F(QuestBook, TheCheatsStopAtTheLastStageOfTheTables) {
    // 5000 is more than the tables hold. The scenario and defence stages share one table, so the
    // two lists together must be exactly as long as it is.
    cheats::ClearStages(5000);
    cheats::ClearDefenseStages(5000);
    EXPECT_EQ(Game().ClearStageList.size() + Game().ClearDefenseList.size(), ScenarioTable().Scenario_Stage.size());
    EXPECT_TRUE(Hub().GetDefenseQuestClearCnt(Hub().GetRecordData(RDT_Defense_MaxClearStage)));
}

}  // namespace
