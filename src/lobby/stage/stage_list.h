/*
 * Declares a row that shows a stage and reports taps through a callback. The power, the stars and
 * the mission popup are virtual, so a row for another mode can replace them and keep the drawing
 * and tapping as they are.
 */
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/image.h"
#include "foundation/localizer.h"
#include "lobby/ui_base.h"
#include "lobby/widgets/item_display.h"

namespace nDataTables {
struct cScenario_Stage;
}  // namespace nDataTables

/// One row of a stage screen.
class StageList : public engine::Component, protected LobbyAccess {
public:
    using Callback = std::function<void(bool isPlayable, const nDataTables::cScenario_Stage&)>;

    void SetUI(const nDataTables::cScenario_Stage& stageData, bool playable, Callback callback);
    /// Shows or hides the mark of the selected row.
    void SetActive(bool value) { ActiveObj->SetActive(value); }
    void OnClickBtn();

    // Stays 0 until SetUI has run.
    int StageIdx = 0;

protected:
    // What a row of another mode answers differently.
    virtual int PlayerPower() const;
    virtual int Stars() const;
    virtual void OpenMissions() const;

    // Borrowed, not owned, and null until SetUI has run; drawing the power and handling a tap both
    // dereference it.
    const nDataTables::cScenario_Stage* StageData = nullptr;

private:
    void CheckPower();
    void OnClickMissionInfo();

    engine::Handle<ui::Image> BGImg, PowerCompImg;
    engine::Handle<Localizer> Title, StageRecPower, PowerComp;
    // The size of this list caps the number of stars that can be shown.
    std::vector<engine::Handle<engine::Object>> StarObjList;
    std::vector<engine::Handle<ItemDisplay>> RewardList;
    engine::Handle<engine::Object> ActiveObj, LockObj;
    FIELDS(BGImg, Title, StageRecPower, PowerComp, PowerCompImg, StarObjList, RewardList, ActiveObj, LockObj)
    METHODS(OnClickBtn, OnClickMissionInfo)

    bool isPlayable = false;
    // SetUI must be given a callable one, as a tap calls it without testing whether it is empty.
    Callback OnClickCallback;
};
