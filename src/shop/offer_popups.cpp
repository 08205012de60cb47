/*
 * Holds two popups that lead the player to packages: one goes through the recommended packages in
 * turn, the other offers a quest's reward or the way to earn it. Both rebuild their content in
 * SetUI, so each opening reflects the current records. The list of packages already shown and the
 * time of the next recommendation are kept in Goods(), so the rotation does not depend on this
 * popup's own fields.
 */
#include "data/game_const.h"
#include "data/tables/quest.h"
#include "data/tables/reward.h"
#include "data/tables/shop_rows.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "game/goods.h"
#include "game/quest_book.h"
#include "game/save/game_data.h"
#include "lobby/main_ui_manager.h"
#include "lobby/popups/get_reward_popup.h"
#include "shop/package_display.h"

namespace {

void GoToPackages() {
    // ClosePopup names no popup, so it is called before the new one is opened.
    LobbyAccess::UIManager().ClosePopup();
    LobbyAccess::UIManager().OpenPopup(eUIType::PackageMenu);
}

}  // namespace

/// Shows one of the recommended packages, the next one each time.
class RecommendPackagePopup : public UIBase {
public:
    void SetUI() override {
        // The handle is emptied along with the old cell, so it does not point at a destroyed one
        // when there is no package to follow.
        if (packageObj) engine::Destroy(std::exchange(packageObj, {})->Owner());
        // The waiting time starts anew even if no package turns out to be available.
        Goods().RecommendPackageTime = LocalNow() + std::chrono::seconds(GameConst::RECOMMENDPACKAGE_COOLTIMESEC);
        const auto packages = Goods().RecommendedPackages();
        NoPackageObj->SetActive(packages.empty());
        if (packages.empty()) return;

        std::vector<int>& shown = Goods().RecommendPackageDisplayList;
        // Takes the first package not shown yet. With packages 11, 12 and 13 and 11 already shown,
        // this is 12.
        auto next = std::ranges::find_if(
            packages, [&](const cPackage_Attribute* package) { return !std::ranges::count(shown, package->GoodsIDX); });
        if (next == packages.end()) {
            // All have had their turn, so the round starts again from the first. That one exists,
            // since an empty list has returned above.
            shown.clear();
            next = packages.begin();
        }
        shown.push_back((*next)->GoodsIDX);
        packageObj = PackageDisplay::Create(*PackageTarget, **next);
    }

private:
    void OnClickOpenPackagePopup() { GoToPackages(); }

    engine::Handle<engine::Object> PackageTarget, NoPackageObj;
    FIELDS(PackageTarget, NoPackageObj)
    METHODS(OnClickOpenPackagePopup)

    engine::Handle<PackageDisplay> packageObj;  ///< The package shown.
};

/// The gift for a first purchase at the store.
class FirstBuyGiftPopup : public UIBase {
public:
    void SetUI() override {
        const cQuest_Attribute& attr = QuestTable().Quest_Attribute.Get(FIRST_BUY_QUEST_INDEX);
        questName->SetLocalizeKey(attr.QuestName);
        questExplain->SetLocalize("Quest", attr.QuestExplain, EXPLAIN_PARAM);
        GameTools::DestroyChildren(*rewardTarget);
        for (const cRewardData& reward : RewardTable().GetRewardList(attr.RewardIDX)) {
            GameTools::AddChild<ItemDisplay>(*rewardTarget, questRewardPrefab.Path)->SetData(reward, ShowItemInfo);
        }

        const cQuestRecord& record = GameData().QuestRecord.at(FIRST_BUY_QUEST_INDEX);
        // Before the quest is cleared only the move button shows. Once it is cleared the get
        // button takes its place, and after the reward is received that button stays visible but
        // cannot be pressed.
        getButton->Owner().SetActive(record.isClear());
        getButton->Interactable = !record.isReceived;
        moveButton->SetActive(!record.isClear());
    }

private:
    static constexpr int FIRST_BUY_QUEST_INDEX = 1100;
    static constexpr int EXPLAIN_PARAM = 3000;

    /// The gift is granted as it is marked received, so that quitting over the reward popup loses nothing.
    void OnGetButtonClick() {
        RewardList rewards;
        // If nothing is granted, the popup stays open and no rewards are shown.
        if (!QuestBook().ReceiveQuestReward(FIRST_BUY_QUEST_INDEX, &rewards)) return;
        // Closes this popup before the rewards are presented; they are held in a local variable
        // and do not depend on it.
        OnClickCloseBtn();
        PresentRewards(rewards);
    }
    void OnMoveButtonClick() { GoToPackages(); }

    engine::TemplatePath questRewardPrefab;
    engine::Handle<engine::Object> rewardTarget;
    engine::Handle<Localizer> questName, questExplain;
    engine::Handle<ui::Button> getButton;
    engine::Handle<engine::Object> moveButton;
    FIELDS(questRewardPrefab, rewardTarget, questExplain, questName, getButton, moveButton)
    METHODS(OnGetButtonClick, OnMoveButtonClick)
};

REGISTER_COMPONENT(RecommendPackagePopup, UIBase)
REGISTER_COMPONENT(FirstBuyGiftPopup, UIBase)
