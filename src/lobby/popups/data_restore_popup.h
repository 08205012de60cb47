#pragma once

#include "game/save/game_data.h"
#include "lobby/ui_base.h"

namespace ui {
class Text;
}

class Localizer;

/// Shows the game on this device beside the one in the cloud, and replaces the first by the second.
class DataRestorePopup : public UIBase {
public:
    void SetData(const cGameData& data);
    void OnClickRestore();

private:
    engine::Handle<Localizer> curLvText;
    engine::Handle<ui::Text> curSaveTimeText;
    engine::Handle<Localizer> backupLvText;
    engine::Handle<ui::Text> backupSaveTimeText;
    FIELDS(curLvText, curSaveTimeText, backupLvText, backupSaveTimeText)
    METHODS(OnClickRestore)

    cGameData backupData;
};
