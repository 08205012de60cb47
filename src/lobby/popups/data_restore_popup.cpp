/*
 * Describes the local game and the backup side by side, and on confirmation swaps in the backup
 * and loads the title scene.
 */
#include "lobby/popups/data_restore_popup.h"

#include "engine/scene/scenes.h"
#include "engine/ui/text.h"
#include "foundation/localizer.h"
#include "game/game_manager.h"
#include "game/save/game_data.h"
#include "game/screens/title_ui.h"

REGISTER_COMPONENT(DataRestorePopup, UIBase)

namespace {

void Describe(const cGameData& game, Localizer& level, ui::Text& saveTime) {
    level.SetLocalizeParam(game.PlayerData.Level);
    // The time goes on a second line in a 12-hour clock, so the hour 15 reads 03.
    saveTime.SetText(FormatDateTime(game.LastSavedTime, "%Y.%m.%d\n%I.%M.%S"));
}

}  // namespace

void DataRestorePopup::SetData(const cGameData& data) {
    // Copied, because the restore happens on a later click, when the caller's reference may be
    // gone.
    backupData = data;
    Describe(GameManager::instance().GameData, *curLvText, *curSaveTimeText);
    Describe(backupData, *backupLvText, *backupSaveTimeText);
}

void DataRestorePopup::OnClickRestore() {
    GameManager& hub = GameManager::instance();
    hub.RestoreGameData(backupData);
    OnClickCloseBtn();
    hub.SetBlock(false);  // The closing animation raised it, and ends with the lobby before it can lower it.
    engine::Scenes::Get().Load(TitleUI::SceneName);
}
