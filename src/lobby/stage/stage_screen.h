#pragma once

#include <array>
#include <vector>

#include "engine/ui/scroll_view.h"
#include "foundation/localizer.h"
#include "lobby/stage/stage_list.h"
#include "lobby/ui_base.h"
#include "lobby/widgets/cards.h"

namespace nDataTables {
struct cScenario_Stage;
}  // namespace nDataTables

/// What the scenario and defense screens share: an area's stages in a column, the loadout for the selected one, and its
/// start.
class StageScreen : public UIBase {
public:
    /// Shows that stage's area with the stage selected.
    virtual void SetData(int stageIdx);
    void UpdateUI() override;
    virtual void OnClickPlayStageBtn();
    virtual void StartStage() = 0;

    std::array<engine::Handle<WeaponSlot>, 2> StageWeaponSlot;

protected:
    using Stage = nDataTables::cScenario_Stage;

    /// The mode's last stage stands in for an index that has no row.
    virtual const Stage& RowOf(int stageIdx) const = 0;
    virtual bool IsPlayable(int stageIdx) const = 0;
    virtual bool IsCleared(int stageIdx) const = 0;
    virtual void OnSelected(int stageIdx) = 0;
    virtual int PlayerPower(const Stage& stage) const = 0;
    virtual const cWeaponData* Equipped(eWeaponGroupType group) const = 0;
    virtual void OnClickWeapon(eWeaponType weaponType, eWeaponGroupType groupType) = 0;

    engine::Handle<CharSlot> CharDisplay;
    int curStageIdx = 0;
    int curAreaIdx = 0;

private:
    void OnClickStage(bool isPlayable, const Stage& data);
    void OnClickPrevAreaBtn();
    void OnClickNextAreaBtn();
    void OnClickPowerInfo();

    engine::Handle<ui::ScrollView> StageRect;
    std::vector<engine::Handle<StageList>> StageObjList;
    engine::Handle<Localizer> MyPower;
    FIELDS(StageRect, StageObjList, MyPower, CharDisplay, StageWeaponSlot)
    METHODS(OnClickPrevAreaBtn, OnClickNextAreaBtn, OnClickPlayStageBtn, OnClickPowerInfo)

    bool isAreaClear = false;
    bool isDifficulty = false;  ///< The selected stage starts only after a warning.
    int curPower = 0;
    int recPower = 0;
    const Stage* curStageData = nullptr;  ///< The last row pressed, even a locked one.
};
