#include "engine/scene/scenes.h"
#include "lobby/main_ui_manager.h"
#include "lobby/popups/ok_popup.h"
#include "support/game_test.h"

namespace {

class LobbyFrame : public GameTest {
protected:
    void SetUp() override {
        Hub().bSkipTuto = Hub().bDisableWaitingPopup = true;
        engine::Scenes::Get().Load("MainMenu_Scene");
        World().StepFor(0.2f);
    }

    MainUIManager& Screens() { return *Hub().UIManager; }
};

TEST_F(LobbyFrame, AMessageRunsOnlyTheActionThatItsWayOfClosingStandsFor) {
    enum class Way { OK, Cancel, Back };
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
        hasCancel ? popup->SetData("question", onOK, [&] { ++cancel; }) : popup->SetData("notice", onOK);
        switch (way) {
            case Way::OK: popup->OnClickOKBtn(); break;
            case Way::Cancel:
                if (const auto choice = popup.As<ChoosePopup>()) choice->OnClickCancelBtn();
                else popup->OnClickCloseBtn();
                break;
            case Way::Back: Screens().ClosePopup(); break;
        }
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
    const std::vector<std::string> tops{"PlayerInfoUI", "ScenarioUI", ""};
    for (const std::string& expected : tops) {
        ASSERT_TRUE(Screens().CloseUI());
        World().StepFor(0.5f);
        const auto top = Screens().GetCurUI<UIBase>();
        EXPECT_EQ(top ? top->Owner().Name() : "", expected);
        EXPECT_TRUE(!top || top->Owner().IsActive());
    }
    EXPECT_FALSE(Screens().CloseUI());
}

}  // namespace
