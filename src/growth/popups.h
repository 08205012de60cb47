#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "data/reward_data.h"
#include "lobby/ui_base.h"
#include "lobby/widgets/item_display.h"

/// Offers to buy, with gold, exactly what an upgrade lacks.
class LessItemPopup : public UIBase {
public:
    /// Entries of no more than 0 are not lacking. `callback` runs after the exchange. The keys are "UI" texts.
    void SetData(std::vector<cRewardData> itemList, std::function<void()> callback, int mainKey,
                 std::optional<int> subKey = {});

private:
    void OnClickExchange();

    std::vector<engine::Handle<ItemDisplay>> RewardList;
    engine::Handle<CostItemDisplay> ExchangeCost;
    engine::Handle<Localizer> switchingMain, switchingSub;
    FIELDS(RewardList, ExchangeCost, switchingMain, switchingSub)
    METHODS(OnClickExchange)

    std::vector<cRewardData> needItemList;
    int needGoldAmount = 0;
    std::function<void()> OnExchangeCB;
};

/// Asks which loadout a survivor or weapon is for.
class EquipChoosePopup : public UIBase {
public:
    using Action = std::function<void()>;
    /// Without `equipDef` there is no defense button.
    void SetData(bool isChar, Action equipPve, Action equipPvp, Action equipDef = {});

private:
    void OnClickEquipPVEBtn() { Choose(OnEquipPVE); }
    void OnClickEquipPVPBtn() { Choose(OnEquipPVP); }
    void OnClickEquipDEFBtn() { Choose(OnEquipDEF); }
    void Choose(const Action& equip);

    engine::Handle<Localizer> TitleText, ExplainText;
    engine::Handle<engine::Object> DEFBtn;
    FIELDS(TitleText, ExplainText, DEFBtn)
    METHODS(OnClickEquipPVEBtn, OnClickEquipPVPBtn, OnClickEquipDEFBtn)

    Action OnEquipPVE, OnEquipPVP, OnEquipDEF;
};

/// The sound and the toast, a "UI" text, that confirm a change of loadout.
void AnnounceEquipped(int toastKey);
