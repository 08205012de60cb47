#pragma once

#include "lobby/stage/stage_list.h"
#include "lobby/stage/stage_screen.h"

class QuestDisplay;
namespace ui {
class Text;
}

/// The stages of the defense mode, with the survivor, mini-gun and turret that hold them.
class DefenseUI : public StageScreen {
public:
    void SetUI() override;
    void UpdateUI() override;
    void StartStage() override;

private:
    const Stage& RowOf(int stageIdx) const override;
    bool IsPlayable(int stageIdx) const override;
    bool IsCleared(int stageIdx) const override;
    void OnSelected(int stageIdx) override;
    int PlayerPower(const Stage& stage) const override;
    const cWeaponData* Equipped(eWeaponGroupType group) const override;
    void OnClickWeapon(eWeaponType weaponType, eWeaponGroupType groupType) override;
    void OnClickCharBtn();

    engine::Handle<ui::Text> AreaClearProg;
    FIELDS(AreaClearProg)
};

/// A row of the defense screen. Its one mission is its one star.
class DefenseStageList : public StageList {
    int PlayerPower() const override;
    int Stars() const override;
    void OpenMissions() const override;
};

class DefenseMissionInfoPopup : public UIBase {
public:
    void SetData(int stageIdx);

private:
    engine::Handle<Localizer> TitleText;
    engine::Handle<QuestDisplay> StageQuest;
    FIELDS(TitleText, StageQuest)
};

/// The gift that comes, once, with the defense mode.
class DefenseOpenEventPopup : public UIBase {
public:
    void SetUI() override;

private:
    void OnClickReceive();

    engine::Handle<ItemDisplay> Gift;
    FIELDS(Gift)
    METHODS(OnClickReceive)
};
