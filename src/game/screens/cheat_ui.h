#pragma once

#include <string>

#include "engine/scene/component.h"

namespace ui {
class InputField;
}

/// The developers' panel. It exists only in QA mode, where a tap on the player's name in the lobby shows it.
class CheatUI : public engine::Component {
public:
    void OnChangeItem(const std::string& value);
    void OnChangeItemCnt(const std::string& value);
    void OnChangeStage(const std::string& value);

    void OnClickAddItem();
    void OnClickSubItem();
    void OnClickMainQuestClear();
    void OnClickDailyQuestClear();
    void OnClickCharMax();
    void OnClickWeaponMax();
    void OnClickStageClear();
    void OnClickDefenseClear();
    void OnClickAddOfferwallReward();

private:
    void Start() override;

    engine::Handle<engine::Object> ItemButtonTarget;
    engine::Handle<engine::Object> ItemButton;
    engine::Handle<ui::InputField> ItemNameInput;
    FIELDS(ItemButtonTarget, ItemButton, ItemNameInput)
    METHODS(OnChangeItem, OnChangeItemCnt, OnChangeStage, OnClickAddItem, OnClickSubItem, OnClickMainQuestClear,
            OnClickDailyQuestClear, OnClickCharMax, OnClickWeaponMax, OnClickStageClear, OnClickDefenseClear,
            OnClickAddOfferwallReward)

    /// The item that the add and take buttons work on, as its name.
    std::string itemName;
    int itemCnt = 0;
    int clearStage = 0;
};
