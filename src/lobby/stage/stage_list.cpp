/*
 * Draws one stage as a row and passes taps on to the screen that owns it. SetUI stores the stage,
 * its lock state and the callback before it draws, since the power and star methods read them.
 * Taps on the row, on a reward or on the mission button all end in OnClickBtn.
 */
#include "lobby/stage/stage_list.h"

#include "data/tables/reward.h"
#include "data/tables/scenario_rows.h"
#include "engine/ui/image.h"
#include "foundation/localizer.h"
#include "game/quest_book.h"
#include "lobby/main_ui_manager.h"
#include "lobby/stage/stage_popups.h"
#include "lobby/stage/stage_rules.h"
#include "lobby/widgets/item_display.h"

REGISTER_COMPONENT(StageList)

namespace {

struct PowerBand {
    engine::Color Tint;
    int TextKey;
};

constexpr PowerBand VeryHard{engine::Color::FromBytes(249, 5, 5), 486};
constexpr PowerBand Hard{engine::Color::FromBytes(249, 200, 83), 37};
constexpr PowerBand Normal{engine::Color::FromBytes(43, 167, 219), 38};
constexpr PowerBand Easy{engine::Color::FromBytes(92, 221, 138), 39};

const PowerBand& BandOf(int power, const cScenario_Stage& stage) {
    // The bounds differ: power equal to EasyPower is already Easy, but power equal to HardPower is
    // still Hard. With limits of 100, 200 and 300, a power of 300 is Easy, 201 to 299 Normal, 101
    // to 200 Hard, and 100 or less VeryHard.
    if (power >= stage.EasyPower) return Easy;
    if (power > stage.HardPower) return Normal;
    return power > stage.VeryHardPower ? Hard : VeryHard;
}

}  // namespace

void StageList::SetUI(const cScenario_Stage& stageData, bool playable, Callback callback) {
    // Only the address is kept, so the stage data must outlive its use by this row.
    StageData = &stageData;
    StageIdx = stageData.StageIDX;
    isPlayable = playable;
    OnClickCallback = std::move(callback);

    Title->SetLocalize("UI", stageData.StageInfo, stageData.StageName);
    BGImg->SetSprite(stageData.BannerImg);
    LockObj->SetActive(!playable);
    StageRecPower->SetLocalizeParam(stageData.RecommendPower);
    CheckPower();
    // A locked row shows no stars. Otherwise they light up from the front: 2 stars switch on
    // elements 0 and 1 and switch off the rest.
    const int stars = playable ? Stars() : 0;
    for (int i = 0; i < std::ssize(StarObjList); ++i) StarObjList[i]->SetActive(i < stars);
    // A tap on a reward shows the item and also counts as a tap on the row.
    ShowRewards(RewardList, RewardTable().GetRewardList(stageData.ClearRewardIDX), [this](eItemType item) {
        ShowItemInfo(item);
        OnClickBtn();
    });
}

void StageList::CheckPower() {
    const PowerBand& band = BandOf(PlayerPower(), *StageData);
    PowerCompImg->Color = band.Tint;
    PowerComp->SetLocalizeKey(band.TextKey);
}

int StageList::PlayerPower() const {
    return stages::PlayerPower(*StageData);
}

int StageList::Stars() const {
    return QuestBook().GetStageQuestClearCnt(StageIdx);
}

void StageList::OpenMissions() const {
    UIManager().OpenPopup<StageMissionInfoPopup>(eUIType::StageMissionInfo)->SetData(StageIdx);
}

void StageList::OnClickBtn() {
    // The callback runs before the mark is set, so a screen that clears all marks in it does not
    // wipe this one. A locked row is reported too, but gets no mark.
    OnClickCallback(isPlayable, *StageData);
    if (isPlayable) SetActive(true);
}

void StageList::OnClickMissionInfo() {
    OpenMissions();
    OnClickBtn();
}
