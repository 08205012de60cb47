/*
 * Runs the story screen on top of StageScreen: it answers the base's questions about rows, locks,
 * power and loadout, and adds tutorials, a request for a rating and several kinds of reward. SetUI
 * selects the remembered stage through SetData and only then plays tutorials, which depend on that
 * stage and its area. UpdateUI redraws what follows from the save, such as the area's progress and
 * the first clear reward. The selected stage is written to PlayState, from which the next SetUI
 * reads it.
 */
#include "lobby/stage/scenario_ui.h"

#include "data/enums/items.h"
#include "data/enums/weapons.h"
#include "data/game_const.h"
#include "data/tables/quest.h"
#include "data/tables/reward.h"
#include "data/tables/scenario.h"
#include "data/text_key.h"
#include "foundation/build_switches.h"
#include "foundation/localizer.h"
#include "game/covers.h"
#include "game/economy.h"
#include "game/growth.h"
#include "game/play_state.h"
#include "game/quest_book.h"
#include "game/save/game_data.h"
#include "game/save/saving.h"
#include "game/screen_links.h"
#include "game/stages.h"
#include "game/tutorials.h"
#include "lobby/main_ui_manager.h"
#include "lobby/stage/stage_popups.h"
#include "lobby/stage/stage_rules.h"
#include "lobby/tutorial_ids.h"
#include "lobby/widgets/cards.h"
#include "lobby/widgets/gauges.h"
#include "lobby/widgets/item_display.h"
#include "services/sdk_manager.h"

REGISTER_COMPONENT(ScenarioUI, StageScreen, UIBase)

namespace {

TEXT_KEY(GaugeNotFullText, "UI", 549);
constexpr int LevelUpLessonStage = 2;
constexpr int MachineGunStage = 3;  ///< The first that cannot be played without one.

int FirstClearQuest(int stageIdx) {
    return GameQuests::GetStageQuestIdx(stageIdx, stages::FirstClearQuestOrder);
}

}  // namespace

void ScenarioUI::SetUI() {
    // Without tutorials nobody hands the machine gun over.
    if (Switches().bSkipTuto && !Equipped(eWeaponGroupType::WGT_MG)) {
        Growth().AddWeapon(eWeaponType::WT_MG1);
        Growth().EquipWeapon_PVE(eWeaponGroupType::WGT_MG, eWeaponType::WT_MG1);
    }
    // This has to come before PlayTutorials, which reads the current stage and area.
    SetData(PlayState().curScenarioIdx);
    PlayTutorials();
    // The exchange sets the flag and returns its old value, so the event is sent and the flag
    // saved only on the first opening.
    if (!std::exchange(GameData().KD_frist_PVE_Mode, true)) {
        SDKManager::instance().SendAnalytics("KD_frist_PVE_Mode");
        Saving().SaveGameData();
    }
    SetRepeatReward();
}

void ScenarioUI::PlayTutorials() const {
    const auto play = [](int first, int second) {
        // The second tutorial starts from the callback of the first. `second` is captured by
        // value, as the callback may run after this function has returned.
        Tutorials().PlayTuto(first, [second] { Tutorials().PlayTuto(second); });
    };
    // The state asked for is that of the second tutorial, so finishing only the first does not
    // stop the pair from being started again.
    if (curStageIdx == LevelUpLessonStage && !Tutorials().GetTutoState(Tutorial::WeaponLevelUp)) {
        play(Tutorial::ToWeapon, Tutorial::WeaponLevelUp);
    }
    if (curStageIdx == MachineGunStage) play(Tutorial::MachineGun, Tutorial::EquipMachineGun);
    // The guide to the sweep needs three things: the area's first stage is cleared, the selected
    // stage has reached the limit, and the tutorial is not done yet.
    if (IsCleared(stages::RowsOfArea(curAreaIdx).front()->StageIDX) &&
        curStageIdx >= GameConst::SWEEPGUIDETUTORIAL_OPENSTAGEIDX && !Tutorials().GetTutoState(Tutorial::Sweep)) {
        play(Tutorial::ToSweep, Tutorial::Sweep);
    }
}

void ScenarioUI::SetData(int stageIdx) {
    // The base goes first, as the lines below work with the current stage and area.
    StageScreen::SetData(stageIdx);
    stages::AreaRecord(curAreaIdx);
    OnChangeAreaReward();
    // The request comes with the stage after the named one: were the constant 10, selecting stage
    // 11 would start it. It runs as a routine because it may have to wait over several frames.
    if (curStageIdx == GameConst::REVIEW_POPUP_STAGE + 1) Run(AskForReview());
}

engine::Routine ScenarioUI::AskForReview() {
    while (Covers().isSceneBlinded) co_await engine::NextFrame();
    // The flag is tested after the wait, so if several routines were started while the screen was
    // covered, the first one sets it and the others end here.
    if (std::exchange(GameData().See_Review_Popup, true)) co_return;
    // Saved before the popup opens, so quitting while it is shown does not bring the request back.
    Saving().SaveGameData();
    UIManager().OpenPopup(eUIType::Review);
}

void ScenarioUI::UpdateUI() {
    StageScreen::UpdateUI();
    SetFirstClearReward();
    AreaClearProg->SetLocalizeParam(curAreaIdx, stages::StarPercent(curAreaIdx));
    CharDisplay->SetData(GameData().PVEChar(), [this] { OnClickCharBtn(); });
    OnChangeItem(eItemType::IT_Energy);
}

// The type is ignored, since the badge is worked out in full each time: it needs both enough
// progress and the energy for a sweep.
void ScenarioUI::OnChangeItem(eItemType) {
    SweepBadgeObj->SetActive(stages::HighestCleared() >= GameConst::SWEEPREDDOT_OPENSTAGE &&
                             Economy().CheckItem(eItemType::IT_Energy, GameConst::SWEEP_NEEDENERGY));
}

// ---- The stages and the loadout

const cScenario_Stage& ScenarioUI::RowOf(int stageIdx) const {
    return stages::ScenarioRow(stageIdx);
}

bool ScenarioUI::IsPlayable(int stageIdx) const {
    // The first stage is open from the start and each later one needs the stage before it: stage 5
    // opens once stage 4 is cleared. This relies on stage numbers that run on without gaps, across
    // areas too.
    return stageIdx == 1 || IsCleared(stageIdx - 1);
}

bool ScenarioUI::IsCleared(int stageIdx) const {
    return stages::IsCleared(stageIdx);
}

void ScenarioUI::OnSelected(int stageIdx) {
    PlayState().curScenarioIdx = stageIdx;
}

int ScenarioUI::PlayerPower(const Stage& stage) const {
    return stages::PlayerPower(stage);
}

const cWeaponData* ScenarioUI::Equipped(eWeaponGroupType group) const {
    return GameData().GetPVEWeapon(group);
}

void ScenarioUI::OnClickWeapon(eWeaponType weaponType, eWeaponGroupType groupType) {
    Screens().WeaponDetail(weaponType, groupType, true, std::nullopt);
}

void ScenarioUI::OnClickCharBtn() {
    Screens().CharacterDetail(GameData().PVECharType, eEquipMode::PVE);
}

void ScenarioUI::OnClickPlayStageBtn() {
    const eWeaponGroupType group = RowOf(curStageIdx).WeaponGroupSlot1;
    // Without a weapon for its first slot this stage does not start; the tap leads to the weapon
    // screen for that group, with WT_None because nothing is equipped. In all other cases the base
    // decides.
    if (curStageIdx == MachineGunStage && !Equipped(group)) return OnClickWeapon(eWeaponType::WT_None, group);
    StageScreen::OnClickPlayStageBtn();
}

void ScenarioUI::StartStage() {
    stages::StartScenario(curStageIdx);
}

void ScenarioUI::OnClickSlaughterBtn() {
    UIManager().OpenPopup(eUIType::ZombieSlaughter);
}

// ---- Rewards

void ScenarioUI::SetRepeatReward() {
    const cQuestRecord& record = GameData().ScenarioRepeatClearRewadRecord;
    RepeatRewardSlider->SetExpData(record.Count, record.MaxCount);
    RepeatEff->SetActive(record.isClear());
    // Exactly one of the two buttons is shown, so a tap either claims the reward or explains in a
    // toast that the gauge is not full.
    RepeatGetBtnOn->SetActive(record.isClear());
    RepeatGetBtnOff->SetActive(!record.isClear());
    const int rewardIdx = ScenarioTable().Scenario_RepeatReward.Get(record.QuestIdx).RewardIDX;
    ShowRewards({RepeatReward}, RewardTable().GetRewardList(rewardIdx), ShowItemInfo);
}

void ScenarioUI::OnClickRepeatOn() {
    Stages().GetScenarioRepeatReward();
    // The gauge, buttons and reward are drawn again, because the claim can change the record
    // behind them.
    SetRepeatReward();
}

void ScenarioUI::OnClickRepeatOff() {
    UIManager().OpenToast("UI", GaugeNotFullText);
}

void ScenarioUI::OnChangeAreaReward() {
    AreaBadgeObj->SetActive(stages::AreaWithReward(curAreaIdx).has_value());
}

void ScenarioUI::OnClickAreaRewardBtn() {
    // The popup opens at the area for which a reward was found, or at the current one if there is
    // none.
    const int area = stages::AreaWithReward(curAreaIdx).value_or(curAreaIdx);
    UIManager().OpenPopup<ScenarioAreaRewardPopup>(eUIType::ScenarioAreaReward)->SetData(area);
}

void ScenarioUI::SetFirstClearReward() {
    const std::vector<const Stage*> area = stages::RowsOfArea(curAreaIdx);
    // Takes the first stage in the area's order whose reward is in use and not yet received. A
    // stage without a quest record is passed over.
    const auto waiting = std::ranges::find_if(area, [](const Stage* stage) {
        const auto quest = GameData().QuestRecord.find(FirstClearQuest(stage->StageIDX));
        return stage->UseFirstClearReward && quest != GameData().QuestRecord.end() && !quest->second.isReceived;
    });
    // Without a match the old number stays, but the button is hidden by the next line, so it is
    // not used.
    if (waiting != area.end()) firstClearRewardStage = (*waiting)->StageIDX;
    // A player who has not cleared any stage does not see the button, even if a reward is waiting
    // to be earned.
    FirstClearObj->SetActive(waiting != area.end() && stages::HighestCleared() > 0);
}

void ScenarioUI::OnClickFirstClearRewardBtn() {
    // This uses the stage that SetFirstClearReward stored last, so that method must have found one
    // before.
    const int rewardIdx = QuestTable().Quest_Attribute.Get(FirstClearQuest(firstClearRewardStage)).RewardIDX;
    UIManager()
        .OpenPopup<FirstClearRewardPopup>(eUIType::FirstClearReward)
        ->SetData(firstClearRewardStage, RewardTable().GetRewardList(rewardIdx));
    SDKManager::instance().SendAnalytics("KD_Open_FirstClearReward");
}
