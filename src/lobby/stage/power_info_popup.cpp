/*
 * Splits the player's power for a stage into character, weapons and collection bonus, and shows
 * the parts with their sum. SetData first settles whether the stage is a defense one, since that
 * picks the character, the way weapons are counted and the help text.
 */
#include "lobby/stage/power_info_popup.h"
#include "game/growth.h"
#include "game/save/saving.h"

#include "data/tables/scenario_rows.h"
#include "data/text_key.h"
#include "game/holdings.h"
#include "game/save/game_data.h"

REGISTER_COMPONENT(PlayerPowerInfoPopup, UIBase)

namespace {

TEXT_KEY(StoryHelpText, "UI", 472);
TEXT_KEY(DefenseHelpText, "UI", 606);

struct WeaponShare {
    int Power = 0;
    float Bonus = 0;  ///< From the collection.

    float Total() const { return Power + Bonus; }
};

/// In the story only the stronger of the two weapons counts.
WeaponShare StoryWeapon(const cScenario_Stage& stage) {
    const auto shareOf = [&](eWeaponGroupType group) {
        const cWeaponData* weapon = Saving().GameData.GetPVEWeapon(group);
        // An empty slot counts as zero instead of failing.
        return weapon ? WeaponShare{weapon->PVEPower, weapon->PVEPower * Growth().GetWeaponCollectionBuff(group)}
                      : WeaponShare{};
    };
    const WeaponShare first = shareOf(stage.WeaponGroupSlot1), second = shareOf(stage.WeaponGroupSlot2);
    // A tie goes to the second weapon: of 100 + 20 and 110 + 10, the popup shows 110 and 10.
    return first.Total() > second.Total() ? first : second;
}

}  // namespace

int PlayerPowerInfoPopup::FloatFloor(float value) {
    constexpr float tolerance = 1e-6f;  ///< Relative.
    // The allowance grows with the value: 119.99999 is lifted past 120 and gives 120, while 119.99
    // gains only about 0.00012 and gives 119.
    return static_cast<int>(std::floor(value + std::abs(value) * tolerance));
}

void PlayerPowerInfoPopup::SetData(const cScenario_Stage& data) {
    const bool defense =
        data.WeaponGroupSlot1 == eWeaponGroupType::WGT_MNG || data.WeaponGroupSlot2 == eWeaponGroupType::WGT_AT;
    const int character = (defense ? GameData().DEFChar() : GameData().PVEChar()).Power;
    // The braces set only Power, so Bonus stays 0 in defense, where the collection tab is hidden.
    const WeaponShare weapons = defense ? WeaponShare{DefenseWeaponPower(data)} : StoryWeapon(data);
    PowerInfoString->SetLocalizeKey(defense ? DefenseHelpText : StoryHelpText);
    collectionTab->SetActive(!defense);
    CharPowerText->SetText(std::to_string(character));
    WeaponPowerText->SetText(std::to_string(weapons.Power));
    WeaponBuffPower->SetText(std::to_string(FloatFloor(weapons.Bonus)));
    TotalPowerText->SetLocalizeParam(character + FloatFloor(weapons.Total()));
}
