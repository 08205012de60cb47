/*
 * Draws the profile from the saved game and leads on to the character, weapon, battle and ranking
 * screens. One flag, isPVE, selects the story or the online loadout, and the character, the
 * weapons and the move button all follow it. Changing the flag redraws everything, and nothing is
 * cached between draws. The progress part shows the story and the online rank together, whichever
 * loadout is chosen.
 */
#include "data/enums/navigation.h"
#include "data/enums/weapons.h"
#include "data/tables/character_rows.h"
#include "data/tables/pvp.h"
#include "data/tables/scenario_rows.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/localizer.h"
#include "game/leaderboard.h"
#include "game/lobby.h"
#include "game/play_state.h"
#include "game/save/game_data.h"
#include "game/screen_links.h"
#include "lobby/main_ui_manager.h"
#include "lobby/stage/stage_rules.h"
#include "lobby/widgets/cards.h"
#include "lobby/widgets/gauges.h"
#include "lobby/widgets/skill_display.h"

/// The player's profile, with the loadout for the story or for online battles.
class PlayerInfoUI : public UIBase {
public:
    // Opening the screen and coming back to it draw the same things. The flag is not reset here,
    // so the loadout chosen last stays chosen.
    void SetUI() override { UpdateUI(); }

    void UpdateUI() override {
        const cPlayerData& player = GameData().PlayerData;
        // ExpShare is a fraction and the text takes a percentage: 0.25 is passed as 25.
        PlayerLv->SetLocalizeParam(player.Level, player.ExpShare() * 100);
        PlayerName->SetText(player.Name);
        ShowCharacter();
        ShowProgress();
        ShowWeapons();
    }

private:
    const cCharData& Character() const { return isPVE ? GameData().PVEChar() : GameData().PVPChar(); }

    void ShowCharacter() {
        const cCharData& character = Character();
        // Character types count from 1 and the images from 0, so type 3 shows the image at index
        // 2.
        engine::ShowOnly(CharImg, engine::ToInt(character.CharType) - 1);
        CharNameText->SetLocalizeKey(character.Attribute->CharacterNameStringKey);
        GradeSlider->SetData(character.Grade, character.MaxGrade);
        LevelText->SetLocalizeParam(character.Level);
        ExpSlider->SetExpData(character.Exp, character.NeedExp);
        HPText->SetLocalizeParam(character.MaxHP);
        PowerText->SetLocalizeParam(character.Power);
        Skills->SetData(character.CharType, character.Grade);
    }

    void ShowProgress() {
        // The stage shown is the one to play next: with 4 as the highest cleared, row 5 is read.
        // OnClickMove uses the same sum, so the two must change together.
        const cScenario_Stage& next = stages::ScenarioRow(stages::HighestCleared() + 1);
        AreaText->SetLocalizeParam(next.AreaIDX);
        StageText->SetLocalizeParam(next.AreaIDX, next.StageName);
        TierText->SetLocalizeParam(engine::ToInt(GameData().PVPTierType));
        TierImg->SetSprite(PVPTable().TierDatas.GetInRangeOrLast(GameData().PVPTrophy).IconName);
        TrophyText->SetLocalizeParam(GameData().PVPTrophy);
    }

    void ShowWeapons() {
        // The order is that of the slots in EquipWeapon, and i indexes both. A fourth group would
        // need a fourth slot, or the loop would run past the array.
        constexpr std::array groups{eWeaponGroupType::WGT_AR, eWeaponGroupType::WGT_SG, eWeaponGroupType::WGT_MG};
        for (size_t i = 0; i < groups.size(); ++i) {
            const cWeaponData* weapon = isPVE ? GameData().GetPVEWeapon(groups[i]) : GameData().GetPVPWeapon(groups[i]);
            // The group goes along with the weapon, and the slot's click hands a type and a group
            // back to OnClickWeapon.
            EquipWeapon[i]->SetUI(weapon, groups[i], std::bind_front(&PlayerInfoUI::OnClickWeapon, this));
        }
    }

    void OnChangeValuePve(bool value) {
        isPVE = value;
        UpdateUI();
    }

    void OnClickWeapon(eWeaponType weaponType, eWeaponGroupType groupType) {
        Screens().WeaponDetail(weaponType, groupType, isPVE, std::nullopt);
    }

    void OnClickChar() { Screens().CharacterDetail(Character().CharType, isPVE ? eEquipMode::PVE : eEquipMode::PVP); }

    void OnClickMove() {
        // Set before navigating, so that the story opens with the stage this screen shows already
        // selected. Online battles need no such index.
        if (isPVE) PlayState().curScenarioIdx = stages::HighestCleared() + 1;
        HubLobby().QuestNavigation(isPVE ? eNaviPositionType::NPT_Scenario : eNaviPositionType::NPT_PVP);
    }

    void OnClickRanking() { Leaderboard().OpenRankingUI(); }

    engine::Handle<Localizer> PlayerLv, CharNameText, LevelText, HPText, PowerText;
    engine::Handle<Localizer> AreaText, StageText, TierText, TrophyText;
    engine::Handle<ui::Text> PlayerName;
    std::vector<engine::Handle<engine::Object>> CharImg;
    engine::Handle<GradeDisplay> GradeSlider;
    engine::Handle<SliderValue> ExpSlider;
    engine::Handle<SkillDisplay> Skills;
    engine::Handle<ui::Image> TierImg;
    std::array<engine::Handle<WeaponSlot>, 3> EquipWeapon;
    FIELDS(PlayerLv, PlayerName, CharImg, CharNameText, GradeSlider, LevelText, ExpSlider, HPText, PowerText, Skills,
           AreaText, StageText, TierText, TierImg, TrophyText, EquipWeapon)
    METHODS(OnChangeValuePve, OnClickChar, OnClickMove, OnClickRanking)

    bool isPVE = true;
};

REGISTER_COMPONENT(PlayerInfoUI, UIBase)
