/*
 * Runs the loaded lobby scene and checks how its popups, screens and item widgets behave together.
 * The tests open things through the UI manager, act on them as a player would, step the world so
 * that opening or closing can take effect, and then ask the manager what is on top. The price test
 * instead changes the held gold and reads the widget's text straight away.
 */
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "foundation/build_switches.h"
#include "game/economy.h"
#include "game/lobby.h"
#include "lobby/main_ui_manager.h"
#include "lobby/popups/ok_popup.h"
#include "lobby/widgets/item_display.h"
#include "shop/main_shop_ui.h"
#include "support/game_test.h"

namespace {

class LobbyFrame : public GameTest {
protected:
    void SetUp() override {
        // Set before the load, so that the lobby starts up with both switches already on.
        Switches().bSkipTuto = Switches().bDisableWaitingPopup = true;
        engine::Scenes::Get().Load("MainMenu_Scene");
        World().StepFor(0.2f);
    }

    MainUIManager& Screens() { return *HubLobby().UIManager; }
};

TEST_F(LobbyFrame, AMessageRunsOnlyTheActionThatItsWayOfClosingStandsFor) {
    enum class Way { OK, Cancel, Back };
    // Going back stands for the cancel action when an OK popup has one and for the OK action when
    // it has none. A Choose popup closed that way runs neither, so its caller hears nothing.
    const struct {
        eUIType Popup;
        bool HasCancel;
        Way Closed;
        int OKs, Cancels;
    } cases[] = {
        {eUIType::OK, true, Way::OK, 1, 0},     {eUIType::OK, true, Way::Cancel, 0, 1},
        {eUIType::OK, true, Way::Back, 0, 1},   {eUIType::OK, false, Way::Back, 1, 0},
        {eUIType::Choose, true, Way::OK, 1, 0}, {eUIType::Choose, true, Way::Cancel, 0, 1},
        {eUIType::Choose, true, Way::Back, 0, 0},
    };
    for (const auto& [type, hasCancel, way, oks, cancels] : cases) {
        int ok = 0, cancel = 0;
        const auto popup = Screens().OpenPopup<OKPopup>(type);
        const auto onOK = [&] { ++ok; };
        // The callbacks hold references to this round's counters, so the popup has to be finished
        // with them before the round ends.
        hasCancel ? popup->SetData("question", onOK, [&] { ++cancel; }) : popup->SetData("notice", onOK);
        switch (way) {
            case Way::OK: popup->OnClickOKBtn(); break;
            case Way::Cancel:
                // Only a ChoosePopup has its own cancel handler; on a plain OK popup the close
                // button plays that part.
                if (const auto choice = popup.As<ChoosePopup>()) choice->OnClickCancelBtn();
                else popup->OnClickCloseBtn();
                break;
            case Way::Back: Screens().ClosePopup(); break;
        }
        // The counters are read only after this half second, which gives the popup time to close
        // and run its action.
        World().StepFor(0.5f);
        EXPECT_EQ(ok, oks) << engine::EnumName(type) << " " << static_cast<int>(way);
        EXPECT_EQ(cancel, cancels) << engine::EnumName(type) << " " << static_cast<int>(way);
        EXPECT_FALSE(Screens().GetCurPopup<UIBase>());
    }
}

TEST_F(LobbyFrame, AScreenOpenedAgainAboveAnotherComesBackOnceForEachOpening) {
    using enum eUIType;
    Screens().OpenUI(Scenario);
    Screens().OpenUI(PlayerInfo);
    Screens().OpenUI(PlayerInfo);  // Already on top: filled again, not stacked.
    Screens().OpenUI(Scenario);
    World().Step();
    // The four openings stack as Scenario, PlayerInfo, Scenario, because the repeated PlayerInfo
    // adds no entry. Each close therefore uncovers the next name here, and the third leaves no
    // screen.
    const std::vector<std::string> tops{"PlayerInfoUI", "ScenarioUI", ""};
    for (const std::string& expected : tops) {
        ASSERT_TRUE(Screens().CloseUI());
        World().StepFor(0.5f);
        const auto top = Screens().GetCurUI<UIBase>();
        EXPECT_EQ(top ? top->Owner().Name() : "", expected);
        EXPECT_TRUE(!top || top->Owner().IsActive());
    }
    // With the stack empty, CloseUI reports that there was nothing to close.
    EXPECT_FALSE(Screens().CloseUI());
}

TEST_F(LobbyFrame, AHeldAmountLeadsToWhereMoreOfItIsHad) {
    using enum eItemType;
    const struct {
        eItemType Item;
        std::string Screen, Tab, Popup;
    } cases[] = {
        {IT_Energy, "", "", "EnergyShopPopup"},      {IT_Gold, "MainShopUI", "Cash_Tab", ""},
        {IT_Money, "MainShopUI", "Cash_Tab", ""},    {IT_HealKit_Item, "MainShopUI", "Supplies_Tab", ""},
        {IT_LvUp_AR, "MainShopUI", "Material_Tab", ""}, {IT_Weapon_Ticket, "", "", ""},
    };
    // One cell serves every row; SetData gives it the next item before each click.
    const auto cell = engine::FindComponent<InvenItemDisplay>();
    ASSERT_TRUE(cell);
    for (const auto& [item, screen, tab, popup] : cases) {
        // Clears what the previous row opened, so that the checks below see only what this click
        // leads to.
        Screens().CloseAllPopup();
        Screens().CloseAllUI();
        World().StepFor(0.5f);
        cell->SetData(item);
        cell->OnClickBtn();
        World().Step();
        const auto top = Screens().GetCurUI<UIBase>();
        const auto topPopup = Screens().GetCurPopup<UIBase>();
        EXPECT_EQ(top ? top->Owner().Name() : "", screen) << engine::EnumName(item);
        EXPECT_EQ(topPopup ? topPopup->Owner().Name() : "", popup) << engine::EnumName(item);
        if (!tab.empty()) {
            EXPECT_TRUE(top->Owner().Find(tab)->Get<ui::Toggle>()->IsOn()) << engine::EnumName(item);
        }
    }
}

TEST_F(LobbyFrame, APriceTurnsRedAsSoonAsThePlayerHoldsLess) {
    Screens().OpenUI<MainShopUI>(eUIType::MainShop)->SetData(MainShopUI::eTabType::Supplies);
    World().Step();
    const auto price = engine::FindComponent<CostItemDisplay>();
    ASSERT_TRUE(price);
    // Brings the holding to exactly 500 whatever the player started with; the amount added is
    // negative if more was held.
    Economy().AddItem(eItemType::IT_Gold, 500 - Economy().GetItemAmount(eItemType::IT_Gold));
    price->SetData(eItemType::IT_Gold, 500);
    EXPECT_EQ(price->ItemAmount->GetText(), "500");
    // Leaves 499 against a price of 500. The text still shows the price, now inside a colour tag,
    // without another SetData or a world step, so the widget has to follow the holding itself.
    Economy().UseItem(eItemType::IT_Gold, 1);
    EXPECT_EQ(price->ItemAmount->GetText(), "<color=#f93b05>500</color>");
    Economy().AddItem(eItemType::IT_Gold, 1);
    EXPECT_EQ(price->ItemAmount->GetText(), "500");
}

}  // namespace
