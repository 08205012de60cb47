/*
 * Declares the story screen as a StageScreen. The overrides supply what the base asks for, such as
 * rows, locks and power, and the other methods look after rewards, tutorials and badges that
 * belong to the story alone.
 */
#pragma once

#include "lobby/stage/stage_screen.h"

class ItemDisplay;
class SliderValue;

/// The story's stages, with the rewards that hang on them and the way to the sweep.
class ScenarioUI : public StageScreen {
public:
    void SetUI() override;
    void SetData(int stageIdx) override;
    void UpdateUI() override;
    void OnClickPlayStageBtn() override;
    void StartStage() override;
    void OnClickSlaughterBtn();

private:
    const Stage& RowOf(int stageIdx) const override;
    bool IsPlayable(int stageIdx) const override;
    bool IsCleared(int stageIdx) const override;
    void OnSelected(int stageIdx) override;
    int PlayerPower(const Stage& stage) const override;
    const cWeaponData* Equipped(eWeaponGroupType group) const override;
    void OnClickWeapon(eWeaponType weaponType, eWeaponGroupType groupType) override;
    void OnClickCharBtn();

    // Reads the current stage and area, so it must run after SetData.
    void PlayTutorials() const;
    // Waits until the screen is no longer covered, then asks once for each save.
    engine::Routine AskForReview();
    // Redraws only the sweep badge, whichever item has changed.
    void OnChangeItem(eItemType type);

    // Rewards
    void SetRepeatReward();
    void OnClickRepeatOn();
    void OnClickRepeatOff();
    void OnChangeAreaReward();
    void OnClickAreaRewardBtn();
    // Stores the stage it finds in `firstClearRewardStage`, which OnClickFirstClearRewardBtn reads
    // later.
    void SetFirstClearReward();
    void OnClickFirstClearRewardBtn();

    engine::Handle<Localizer> AreaClearProg;
    engine::Handle<SliderValue> RepeatRewardSlider;
    engine::Handle<ItemDisplay> RepeatReward;
    engine::Handle<engine::Object> RepeatEff, RepeatGetBtnOff, RepeatGetBtnOn;
    engine::Handle<engine::Object> AreaBadgeObj, FirstClearObj, SweepBadgeObj;
    FIELDS(AreaClearProg, RepeatRewardSlider, RepeatEff, RepeatReward, RepeatGetBtnOff, RepeatGetBtnOn, AreaBadgeObj,
           FirstClearObj, SweepBadgeObj)
    METHODS(OnClickSlaughterBtn, OnChangeItem, OnClickRepeatOn, OnClickRepeatOff, OnChangeAreaReward,
            OnClickAreaRewardBtn, OnClickFirstClearRewardBtn)

    int firstClearRewardStage = 0;
};
