// Growth's answers to the hub's and the lobby's requests for its screens, and its places.

#include "data/enums/navigation.h"
#include "data/enums/weapons.h"
#include "game/save/game_data.h"
#include "game/screen_links.h"
#include "growth/char_detail_ui.h"
#include "growth/reward_popups.h"
#include "growth/weapon_detail_ui.h"
#include "growth/weapon_list_ui.h"
#include "lobby/main_ui_manager.h"

namespace {

using enum eNaviPositionType;
using enum eWeaponGroupType;

MainUIManager& Lobby() {
    return LobbyAccess::UIManager();
}

// Without a mode the screen is left in the one it has after SetData, so callers that care must
// pass one.
void OpenWeaponDetail(eWeaponType type, eWeaponGroupType group, bool isPve, std::optional<eEquipMode> mode) {
    const auto screen = Lobby().OpenUI<WeaponDetailUI>(eUIType::WeaponDetail);
    screen->SetData(type, group, isPve);
    if (mode) screen->SetEquipMode(*mode);
}

void OpenCharacterDetail(eCharacterType type, eEquipMode mode) {
    const auto screen = Lobby().OpenUI<CharDetailUI>(eUIType::CharacterDetail);
    screen->SetData(type);
    screen->SetEquipMode(mode);
}

/// The group's weapon of the scenario, to be equipped where the player chooses.
void ChooseWeapon(eWeaponGroupType group) {
    // The equipped weapon is looked up when the link is followed, so the screen opens on the
    // present loadout and not on that of startup.
    OpenWeaponDetail(LobbyAccess::GameData().PVEWeapon.at(group), group, true, eEquipMode::Choose);
}

// Initializing this constant runs the lambda during static initialization, which registers the
// handlers without any call from elsewhere; the value itself carries no information. Screens() and
// Place() must therefore work that early. The handlers touch the lobby and the game data only when
// they are invoked, so neither has to exist yet at registration.
const bool Answered = [] {
    ScreenLinks& links = Screens();
    links.WeaponDetail.Fill(OpenWeaponDetail);
    links.CharacterDetail.Fill(OpenCharacterDetail);
    links.WeaponGet.Fill([](const cWeaponData& weapon, bool showGrade) {
        Lobby().OpenPopup<WeaponGetPopup>(eUIType::WeaponGet)->SetData(weapon, showGrade);
    });

    Place(NPT_WeaponList).Fill([] { Lobby().OpenUI<WeaponListUI>(eUIType::WeaponList)->SetData(WGT_AR); });
    Place(NPT_WeaponDetail_AR).Fill([] { ChooseWeapon(WGT_AR); });
    Place(NPT_WeaponDetail_SG).Fill([] { ChooseWeapon(WGT_SG); });
    Place(NPT_WeaponDetail_MG).Fill([] { ChooseWeapon(WGT_MG); });
    Place(NPT_CharacterDetail).Fill([] {
        OpenCharacterDetail(LobbyAccess::GameData().PVECharType, eEquipMode::Choose);
    });
    return true;
}();

}  // namespace
