#pragma once

#include <array>
#include <functional>
#include <vector>

#include "data/reward_data.h"
#include "lobby/ui_base.h"

namespace ui {
class Text;
}
class FirstClearRewardDisplay;
class ItemDisplay;
class Localizer;
class QuestDisplay;
class WeaponSlot;

/// A stage's three missions.
class StageMissionInfoPopup : public UIBase {
public:
    void SetData(int stageIdx);

private:
    engine::Handle<Localizer> TitleText;
    std::vector<engine::Handle<QuestDisplay>> StageQuest;
    FIELDS(TitleText, StageQuest)
};

/// Comes before a stage that is far too hard, with ways to grow first.
class ScenarioWarningPopup : public UIBase {
public:
    using Slots = std::array<engine::Handle<WeaponSlot>, 2>;

    /// `onClick` starts the stage all the same.
    void SetData(int recPower, int curPower, std::function<void()> onClick, const Slots& slots);

private:
    void OnClickConfirmBtn();
    void OnClickCharBtn();
    void OnClickWeaponBtn() { OpenWeapon(*weaponSlots[0]); }
    void OnClickSubWeaponBtn() { OpenWeapon(*weaponSlots[1]); }
    void OnClickDrawBtn();
    void OpenWeapon(WeaponSlot& slot);

    engine::Handle<ui::Text> RecPowerText, CurPowerText;
    engine::Handle<Localizer> WeapontypeLocalKey, SubtypeLocalKey;
    FIELDS(RecPowerText, CurPowerText, WeapontypeLocalKey, SubtypeLocalKey)
    METHODS(OnClickConfirmBtn, OnClickCharBtn, OnClickWeaponBtn, OnClickSubWeaponBtn, OnClickDrawBtn)

    std::function<void()> OnClickConfirmCB;
    Slots weaponSlots;
    bool isNormal = true;  ///< A scenario stage, not a defense stage.
};

/// The three rewards that an area's stars open.
class ScenarioAreaRewardPopup : public UIBase {
public:
    void SetData(int area);

private:
    void OnClickPrevAreaBtn();
    void OnClickNextAreaBtn();
    void OnClickReward10Btn() { Claim(0); }
    void OnClickReward20Btn() { Claim(1); }
    void OnClickReward30Btn() { Claim(2); }
    void Claim(int tier);

    engine::Handle<ui::Text> StarText;
    engine::Handle<Localizer> AreaClearProg;
    std::vector<engine::Handle<engine::Object>> ReceivableObj, CheckObj;
    std::vector<engine::Handle<ItemDisplay>> RewardItem;
    FIELDS(StarText, AreaClearProg, ReceivableObj, CheckObj, RewardItem)
    METHODS(OnClickPrevAreaBtn, OnClickNextAreaBtn, OnClickReward10Btn, OnClickReward20Btn, OnClickReward30Btn)

    int curAreaIdx = 0;
};

/// Shows what the first clear of a stage will give.
class FirstClearRewardPopup : public UIBase {
public:
    void SetData(int stageIdx, const RewardList& rewardList);

private:
    engine::Handle<FirstClearRewardDisplay> RewardDisplay;
    FIELDS(RewardDisplay)
};
