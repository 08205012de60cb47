/*
 * Drives the stage column: SetData picks the area and stage, UpdateUI fills and scrolls the rows,
 * and a press on a row ends in OnClickStage, which caches the loadout and the powers. The play and
 * power info buttons work from that cache, so a stage must have been selected before they are
 * used. What differs between modes comes from the virtual methods.
 */
#include "lobby/stage/stage_screen.h"

#include "data/tables/scenario_rows.h"
#include "data/text_key.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "foundation/localizer.h"
#include "lobby/main_ui_manager.h"
#include "lobby/stage/power_info_popup.h"
#include "lobby/stage/stage_list.h"
#include "lobby/stage/stage_popups.h"
#include "lobby/stage/stage_rules.h"
#include "lobby/widgets/cards.h"

namespace {

TEXT_KEY(StageLockedText, "UI", 68);
constexpr float RowPitch = 135;

}  // namespace

void StageScreen::SetData(int stageIdx) {
    // Both indices come from the row found, not from the argument, so a fallback row is shown
    // consistently.
    const Stage& stage = RowOf(stageIdx);
    curAreaIdx = stage.AreaIDX;
    curStageIdx = stage.StageIDX;
    UpdateUI();
}

void StageScreen::UpdateUI() {
    const std::vector<const Stage*> area = stages::RowsOfArea(curAreaIdx);
    for (size_t k = 0; k < StageObjList.size(); ++k) {
        const Stage& stage = *area.at(k);
        StageObjList[k]->SetUI(stage, IsPlayable(stage.StageIDX), std::bind_front(&StageScreen::OnClickStage, this));
    }
    const auto selected = std::ranges::find(area, curStageIdx, &Stage::StageIDX) - area.begin();
    ui::UpdateLayout(StageRect->Owner());
    // Needs the layout update above for true sizes. The fifth stage lies 4 * 135 = 540 down, so a
    // range of 900 scrolls to 0.6; a column that fits its frame stays at 0.
    const float range = StageRect->Content->Extent().y - StageRect->Frame().Extent().y;
    StageRect->SetProgress(range > 0 ? engine::Clamp01(RowPitch * static_cast<float>(selected) / range) : 0);
    StageObjList.at(selected)->OnClickBtn();
    isAreaClear = IsCleared(area.back()->StageIDX);
}

void StageScreen::OnClickStage(bool isPlayable, const Stage& data) {
    curStageData = &data;
    if (!isPlayable) return UIManager().OpenToast("UI", StageLockedText);
    // A locked row has returned by now, so the play button keeps the earlier selection.
    curStageIdx = data.StageIDX;
    OnSelected(curStageIdx);
    for (const auto& row : StageObjList) row->SetActive(false);

    const auto onClick = std::bind_front(&StageScreen::OnClickWeapon, this);
    StageWeaponSlot[0]->SetUI(Equipped(data.WeaponGroupSlot1), data.WeaponGroupSlot1, onClick);
    StageWeaponSlot[1]->SetUI(Equipped(data.WeaponGroupSlot2), data.WeaponGroupSlot2, onClick);
    curPower = PlayerPower(data);
    recPower = data.RecommendPower;
    // Equality still warns: with VeryHardPower 500, a power of 500 opens the warning and 501
    // starts at once.
    isDifficulty = curPower <= data.VeryHardPower;
    MyPower->SetLocalizeParam(curPower);
}

void StageScreen::OnClickPrevAreaBtn() {
    if (const Stage* first = stages::PageBack(curAreaIdx)) SetData(first->StageIDX);
}

void StageScreen::OnClickNextAreaBtn() {
    if (const Stage* first = stages::PageOn(curAreaIdx, isAreaClear)) SetData(first->StageIDX);
}

void StageScreen::OnClickPowerInfo() {
    UIManager().OpenPopup<PlayerPowerInfoPopup>(eUIType::PlayerPowerInfo)->SetData(*curStageData);
}

void StageScreen::OnClickPlayStageBtn() {
    if (!isDifficulty) return StartStage();
    UIManager()
        .OpenPopup<ScenarioWarningPopup>(eUIType::ScenarioWarning)
        ->SetData(recPower, curPower, Bound([this] { StartStage(); }), StageWeaponSlot);
}
