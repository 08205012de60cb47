/*
 * Shows a package whose rewards are tied to goals, before and after it is bought.
 * StepPackageDisplay::SetData makes one cell for each step and tells it whether the package is
 * owned. Buying enables the package's quests and refills the cells; collecting gathers the open
 * steps into one reward list and refills them again.
 */
#include "data/reward_data.h"
#include "data/tables/quest.h"
#include "data/tables/shop_rows.h"
#include "data/text_key.h"
#include "engine/scene/template.h"
#include "foundation/game_tools.h"
#include "game/goods.h"
#include "game/quest_book.h"
#include "game/save/game_data.h"
#include "lobby/main_ui_manager.h"
#include "lobby/popups/get_reward_popup.h"
#include "lobby/widgets/quest_display.h"
#include "shop/package_display.h"

/// One step of a package that may not be bought yet.
class StepPackageQuestDisplay : public QuestDisplay {
public:
    /// Before the purchase, a goal that the player has already met looks claimable.
    void SetFakeState(bool bPurchased);
    void OnClickGetBtn() override;

private:
    // While false, a tap on the claim button gives a toast and no reward.
    bool isPurchased = false;
};

/// A package that pays out goal by goal once it is bought.
class StepPackageDisplay : public PackageDisplay {
public:
    void SetData(const cShop_Goods& goods, const cPackage_Attribute& attr) override;
    void OnClickBtn() override;

private:
    std::vector<const cQuest_Attribute*> Steps() const;
    void OnClickGetAll();

    engine::TemplatePath QuestObj;
    engine::Handle<engine::Object> GoodsDescObj, QuestTarget, BuyBtnObj, GetAllBtnObj;
    engine::Handle<Localizer> TipText;
    FIELDS(GoodsDescObj, QuestObj, QuestTarget, TipText, BuyBtnObj, GetAllBtnObj)
    METHODS(OnClickGetAll)

    bool isRecevable = false;  ///< A step could be collected when the cell was filled.
};

REGISTER_COMPONENT(StepPackageQuestDisplay, QuestDisplay)
REGISTER_COMPONENT(StepPackageDisplay, PackageDisplay, GoodsDisplay)

namespace {

TEXT_KEY(BuyFirstText, "UI", 518);
TEXT_KEY(NothingToCollectText, "UI", 519);

}  // namespace

// Must follow the cell's SetData, whose row it reads. With a goal of 10 and a record of 12, an
// unbought step is drawn as met, but that changes just the looks: OnClickGetBtn still goes by
// isPurchased.
void StepPackageQuestDisplay::SetFakeState(bool bPurchased) {
    isPurchased = bPurchased;
    if (!isPurchased && LobbyAccess::GameData().GetRecordData(curAttr->MatchData) >= curAttr->ActionCount) {
        ShowState(true, false);
    }
}

void StepPackageQuestDisplay::OnClickGetBtn() {
    isPurchased ? QuestDisplay::OnClickGetBtn() : LobbyAccess::UIManager().OpenToast("UI", BuyFirstText);
}

std::vector<const cQuest_Attribute*> StepPackageDisplay::Steps() const {
    // The package and its steps are linked by quest category alone.
    return QuestTable().Quest_Attribute.AllBy(&cQuest_Attribute::QuestCategoryType, PackageAttr->QuestCategoryType);
}

void StepPackageDisplay::SetData(const cShop_Goods& goods, const cPackage_Attribute& attr) {
    PackageDisplay::SetData(goods, attr);
    const bool bought = GameData().GoodsRecordOf(goods).BuyCount > 0;
    GameTools::DestroyChildren(*QuestTarget);
    // Cleared first, since the loop only ever adds to it.
    isRecevable = false;
    for (const cQuest_Attribute* step : Steps()) {
        const auto cell = GameTools::AddChild<StepPackageQuestDisplay>(*QuestTarget, QuestObj.Path);
        cell->SetData(*step, {});
        cell->SetFakeState(bought);
        isRecevable |= GameData().QuestRecord.at(step->QuestIDX).IsAvailable();
    }
    TipText->SetLocalizeKey(attr.Tip);
    GoodsDescObj->SetActive(!bought);
    BuyBtnObj->SetActive(!bought);
    GetAllBtnObj->SetActive(bought);
}

void StepPackageDisplay::OnClickBtn() {
    Goods().BuyGoods(PackageAttr->GoodsIDX, BuyAmount, Bound([this](const RewardList&) {
                         // Enabled before the refill, so that the cells are drawn from the records
                         // as they stand after the purchase.
                         QuestBook().EnablePackageQuest();
                         Refill();
                     }));
}

void StepPackageDisplay::OnClickGetAll() {
    RewardList rewards;
    if (isRecevable) {
        for (const cQuest_Attribute* step : Steps()) QuestBook().ReceiveQuestReward(step->QuestIDX, &rewards);
    }
    // Covers both cases: no step was open when the cell was filled, or the attempt to collect paid
    // nothing.
    if (rewards.empty()) return UIManager().OpenToast("UI", NothingToCollectText);
    PresentRewards(rewards);
    Refill();
}
