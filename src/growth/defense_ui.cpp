/*
 * Runs the defense mode's stage screen, its stage rows, the mission popup and the opening gift.
 * StageScreen drives the flow through the overrides here: they supply the stage rows, locks and
 * power figures, and StartStage hands over to the battle scene. The chosen stage lives in
 * PlayState().curDefenseIdx, written on selection and on start and read back by SetUI, so the
 * screen reopens on it. Clears, the gift flag and the first-visit flag are kept in the game data.
 */
#include "growth/defense_ui.h"

#include "data/enums/items.h"
#include "data/enums/modes.h"
#include "data/reward_data.h"
#include "data/tables/scenario.h"
#include "data/text_key.h"
#include "foundation/sound.h"
#include "game/covers.h"
#include "game/economy.h"
#include "game/holdings.h"
#include "game/play_state.h"
#include "game/quest_book.h"
#include "game/save/game_data.h"
#include "game/save/saving.h"
#include "game/tutorials.h"
#include "growth/char_detail_ui.h"
#include "growth/defense_weapon_ui.h"
#include "lobby/main_ui_manager.h"
#include "lobby/widgets/quest_display.h"
#include "services/sdk_manager.h"

REGISTER_COMPONENT(DefenseUI, StageScreen, UIBase)
REGISTER_COMPONENT(DefenseStageList, StageList)
REGISTER_COMPONENT(DefenseMissionInfoPopup, UIBase)
REGISTER_COMPONENT(DefenseOpenEventPopup, UIBase)

namespace {

// Separates defense rows from the others in the shared stage table, and is the one stage that
// needs no earlier clear.
constexpr int FirstStage = cGameData::DefenseStageBase + 1;
constexpr int FirstArea = 101;
TEXT_KEY(AreaText, "UI", 596);
/// From the first area on; any later one is called easy again.
constexpr std::array AreaDifficultyTexts{584, 585, 586, 608, 584, 585, 586, 608};

struct StageTutorial {
    int Stage;
    int Tutorial;
};
constexpr StageTutorial StageTutorials[] = {{1011, 16}, {1012, 17}, {1021, 18}, {1022, 19}, {1031, 20}};

// Both shown and granted by the popup, so the two cannot differ.
const cRewardData OpeningGift{eItemType::IT_Money, 10000};

// Shared by the screen and its rows, so both judge a stage by the same sum of survivor and weapon
// power.
int DefensePower(const cScenario_Stage& stage) {
    return Saving().GameData.DEFChar().Power + DefenseWeaponPower(stage);
}

std::string AreaTitle(int area) {
    // Area 103 gives index 2 and text 586. Area 109 gives 8, past the end, and falls back to entry
    // 0. An area below 101 wraps to a huge unsigned value and falls back too.
    const size_t index = area - FirstArea;
    const int difficulty = AreaDifficultyTexts[index < AreaDifficultyTexts.size() ? index : 0];
    return Localize::Format("UI", AreaText, area - FirstArea + 1) + " : " + Localize::Format("UI", difficulty);
}

}  // namespace

void DefenseUI::SetUI() {
    SetData(PlayState().curDefenseIdx);
    for (const auto& [stage, tutorial] : StageTutorials) {
        if (stage == curStageIdx) Tutorials().PlayTuto(tutorial);
    }
    // The exchange sets the flag and yields its old value, so the event and the save happen on the
    // first visit alone.
    if (!std::exchange(GameData().KD_frist_Defense_Mode, true)) {
        SDKManager::instance().SendAnalytics("KD_first_DEF_Mode");
        Saving().SaveGameData();
    }
}

void DefenseUI::UpdateUI() {
    StageScreen::UpdateUI();
    AreaClearProg->SetText(AreaTitle(curAreaIdx));
    CharDisplay->SetData(GameData().DEFChar(), [this] { OnClickCharBtn(); });
}

// An index below the defense range or without a row yields the last defense stage. The table must
// hold at least one such row, because the fallback is dereferenced.
const cScenario_Stage& DefenseUI::RowOf(int stageIdx) const {
    const auto& rows = ScenarioTable().Scenario_Stage;
    const Stage* row = stageIdx >= FirstStage ? rows.Find(stageIdx) : nullptr;
    return row ? *row : *rows.FindLastIf([](const Stage& stage) { return stage.StageIDX >= FirstStage; });
}

// Stage 1012 opens once 1011 is in the clear list, so stage numbers must run without gaps, across
// areas as well.
bool DefenseUI::IsPlayable(int stageIdx) const {
    return stageIdx == FirstStage || IsCleared(stageIdx - 1);
}

bool DefenseUI::IsCleared(int stageIdx) const {
    return std::ranges::count(GameData().ClearDefenseList, stageIdx) > 0;
}

void DefenseUI::OnSelected(int stageIdx) {
    PlayState().curDefenseIdx = stageIdx;
}

int DefenseUI::PlayerPower(const Stage& stage) const {
    return DefensePower(stage);
}

const cWeaponData* DefenseUI::Equipped(eWeaponGroupType group) const {
    return GameData().GetDEFWeapon(group);
}

void DefenseUI::OnClickWeapon(eWeaponType weaponType, eWeaponGroupType groupType) {
    UIManager().OpenUI<DefenseMainWeaponDetailUI>(eUIType::DefenseMainWeaponDetail)->SetData(weaponType, groupType);
}

void DefenseUI::OnClickCharBtn() {
    const auto screen = UIManager().OpenUI<CharDetailUI>(eUIType::CharacterDetail);
    screen->SetData(GameData().DEFCharType);
    screen->SetEquipMode(eEquipMode::DEF);
}

// Mode and stage are recorded before the scene change is requested, so they are in place however
// soon the load begins.
void DefenseUI::StartStage() {
    PlayState().SetGameState(eGameState::Defense);
    PlayState().curModeType = eModeType::MT_Defense;
    PlayState().curDefenseIdx = curStageIdx;
    Sound::instance().StopBGM();
    Covers().ChangeSceneAsync(RowOf(curStageIdx).Scene);
}

int DefenseStageList::PlayerPower() const {
    return DefensePower(*StageData);
}

// The clear count is flattened to 0 or 1, as a row has a single star.
int DefenseStageList::Stars() const {
    return QuestBook().GetDefenseQuestClearCnt(StageIdx) ? 1 : 0;
}

void DefenseStageList::OpenMissions() const {
    UIManager().OpenPopup<DefenseMissionInfoPopup>(eUIType::DefenseMissionInfo)->SetData(StageIdx);
}

void DefenseMissionInfoPopup::SetData(int stageIdx) {
    TitleText->SetLocalizeParam(ScenarioTable().Scenario_Stage.Get(stageIdx).StageName);
    StageQuest->SetData(GameQuests::GetDefenseQuestIdx(stageIdx), {});
}

void DefenseOpenEventPopup::SetUI() {
    Gift->SetData(OpeningGift);
}

void DefenseOpenEventPopup::OnClickReceive() {
    // Clearing the flag while reading it means that a second click adds nothing; the popup closes
    // either way.
    if (std::exchange(GameData().DefenseOpenReward, false)) Economy().AddItem(OpeningGift);
    OnClickCloseBtn();
}
