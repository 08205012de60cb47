// Script commands that bring up lobby popups to which no short path of taps leads.

#include "game/lobby.h"
#include "game/growth.h"
#include "game/save/game_data.h"
#include "kdtool/script.h"
#include "lobby/main_ui_manager.h"
#include "lobby/popups/player_level_up_popup.h"
#include "lobby/ui_base.h"

namespace kdtool {
namespace {

// Looked up on each use, so no reference is kept here beyond the life of a lobby.
MainUIManager& Lobby() {
    return *HubLobby().UIManager;
}

void OpenPopup(Session&, const Words& words) {
    Lobby().OpenPopup(words.As<eUIType>(0));
}

void OfferShop(Session&, const Words& words) {
    Lobby().OpenChooseShopPopup(words.As<eItemType>(0));
}

// Grants the whole NeedExp without subtracting what is already gathered, so 30 of 100 becomes 130
// and the level is reached. The popup is opened inside the callback because its figures, the
// levels gained, the old energy limit and the rewards, arrive there.
void LevelUp(Session&, const Words&) {
    Growth().AddPlayerExp(
        LobbyAccess::GameData().PlayerData.NeedExp, [](int levels, int oldMaxEnergy, const RewardList& rewards) {
            Lobby().OpenPopup<PlayerLevelUpPopup>(eUIType::PlayerLevelUp)->SetData(levels, oldMaxEnergy, rewards);
        });
}

const Register<Command> commands{
    {"open_popup", "TYPE", "Opens a lobby popup by its eUIType, such as NoWar", OpenPopup},
    {"offer_shop", "ITEM", "Asks the question for a shortage of IT_Gold or IT_Money", OfferShop},
    {"level_up_popup", "", "Gives the player a level and shows the lobby's summary of it", LevelUp},
};

}  // namespace
}  // namespace kdtool
