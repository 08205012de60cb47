/*
 * Fills the popups around a stage: its missions, a warning that compares powers, the star rewards
 * of an area and the first clear reward. The ways out of the warning to another screen close it
 * first. The area popup has `curAreaIdx` as its state and draws itself again through SetData after
 * a page turn or a claim.
 */
#include "lobby/stage/stage_popups.h"

#include "data/enums/navigation.h"
#include "data/enums/weapons.h"
#include "data/game_const.h"
#include "data/tables/reward.h"
#include "data/tables/scenario.h"
#include "data/tables/weapon_rows.h"
#include "data/text_key.h"
#include "engine/ui/text.h"
#include "foundation/localizer.h"
#include "game/lobby.h"
#include "game/quest_book.h"
#include "game/save/game_data.h"
#include "game/screen_links.h"
#include "game/stages.h"
#include "lobby/main_ui_manager.h"
#include "lobby/stage/first_clear_reward_display.h"
#include "lobby/stage/stage_rules.h"
#include "lobby/widgets/cards.h"
#include "lobby/widgets/quest_display.h"

REGISTER_COMPONENT(StageMissionInfoPopup, UIBase)
REGISTER_COMPONENT(ScenarioWarningPopup, UIBase)
REGISTER_COMPONENT(ScenarioAreaRewardPopup, UIBase)
REGISTER_COMPONENT(FirstClearRewardPopup, UIBase)

namespace {

TEXT_KEY(FirstWeaponText, "UI", 512);
TEXT_KEY(SecondWeaponText, "UI", 513);
TEXT_KEY(MiniGunText, "UI", 601);
TEXT_KEY(TurretText, "UI", 602);

}  // namespace

void StageMissionInfoPopup::SetData(int stageIdx) {
    TitleText->SetLocalizeParam(stages::ScenarioRow(stageIdx).StageName);
    // The number of mission widgets decides how many quests are looked up, with orders counted
    // from 0.
    for (int order = 0; order < std::ssize(StageQuest); ++order) {
        StageQuest[order]->SetData(GameQuests::GetStageQuestIdx(stageIdx, order), {});
    }
}

void ScenarioWarningPopup::SetData(int recPower, int curPower, std::function<void()> onClick, const Slots& slots) {
    const cWeaponData* first = slots[0]->WeaponData;
    // Only a first weapon of the WGT_MNG group makes this the defense form; an empty first slot
    // counts as normal. The result picks the labels here and the character in OnClickCharBtn.
    isNormal = !first || first->Attribute->WeaponGroupType != eWeaponGroupType::WGT_MNG;
    RecPowerText->SetText(std::to_string(recPower));
    CurPowerText->SetText(std::to_string(curPower));
    WeapontypeLocalKey->SetLocalizeKey(isNormal ? FirstWeaponText : MiniGunText);
    SubtypeLocalKey->SetLocalizeKey(isNormal ? SecondWeaponText : TurretText);
    OnClickConfirmCB = std::move(onClick);
    weaponSlots = slots;
}

void ScenarioWarningPopup::OnClickConfirmBtn() {
    if (OnClickConfirmCB) OnClickConfirmCB();
}

void ScenarioWarningPopup::OnClickCharBtn() {
    // Closed first, so that the popup does not stay open over the character screen.
    OnClickCloseBtn();
    Screens().CharacterDetail(isNormal ? GameData().PVECharType : GameData().DEFCharType, eEquipMode::Choose);
}

/// The slot itself knows its mode's weapon screen, and what to show when it is empty.
void ScenarioWarningPopup::OpenWeapon(WeaponSlot& slot) {
    OnClickCloseBtn();
    slot.OnClickWeaponBtn();
}

void ScenarioWarningPopup::OnClickDrawBtn() {
    // The gate is asked before anything closes, so a player who may not draw yet keeps the warning
    // open.
    if (!HubLobby().PassGate(GameConst::DRAW_OPENSTAGEIDX, true)) return;
    OnClickCloseBtn();
    HubLobby().QuestNavigation(eNaviPositionType::NPT_DrawMenu_Weapon);
}

void ScenarioAreaRewardPopup::SetData(int area) {
    curAreaIdx = area;
    const cAreaRewardRecord& record = stages::AreaRecord(area);
    const auto tiers = ScenarioTable().Scenario_AreaClearReward.All(area);
    // RewardItem sets the number of tiers. The marks are indexed alongside it and need as many
    // entries, and the table and the record must cover each tier too.
    for (size_t tier = 0; tier < RewardItem.size(); ++tier) {
        // A tier shows only the first reward of its list.
        RewardItem[tier]->SetData(RewardTable().GetRewardList(tiers.at(tier)->RewardIDX).at(0));
        ReceivableObj[tier]->SetActive(stages::IsAreaRewardDue(area, tier));
        // A tier that has not been earned shows neither mark; once claimed it shows the check.
        CheckObj[tier]->SetActive(record.Receive.at(tier));
    }
    StarText->SetText(engine::Format("{0}/{1}", QuestBook().GetAreaQuestClearCnt(area), stages::StarsInArea));
    AreaClearProg->SetLocalizeParam(area, stages::StarPercent(area));
}

void ScenarioAreaRewardPopup::OnClickPrevAreaBtn() {
    // SetData is what stores the new area, so a refused page turn leaves the popup as it is.
    if (stages::PageBack(curAreaIdx)) SetData(curAreaIdx - 1);
}

void ScenarioAreaRewardPopup::OnClickNextAreaBtn() {
    // Stages open one after another, so a cleared last stage stands for the whole area.
    const bool isAreaClear = stages::IsCleared(stages::RowsOfArea(curAreaIdx).back()->StageIDX);
    if (stages::PageOn(curAreaIdx, isAreaClear)) SetData(curAreaIdx + 1);
}

void ScenarioAreaRewardPopup::Claim(int tier) {
    // When the claim gives nothing, the tap shows what the reward is instead.
    if (!Stages().GetAreaReward(curAreaIdx, tier)) ShowItemInfo(RewardItem[tier]->ItemType);
    // Drawn again in either case, so that a claimed tier changes its marks at once.
    SetData(curAreaIdx);
}

void FirstClearRewardPopup::SetData(int stageIdx, const RewardList& rewardList) {
    // The list must not be empty, as the display takes its first entry for the large reward.
    RewardDisplay->SetData(stageIdx, rewardList, ShowItemInfo);
}
