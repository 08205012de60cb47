/*
 * Works the battle's panels as a player does, through the back key and touches put into the shared
 * engine::Input, and checks what they show, save and call back. A panel is opened through
 * Link_Script or by the back key, and the handle to it turns false once the panel is gone, which
 * is how closing is tested. Input takes effect only as the world runs, so time must pass between
 * an input and its check. Saved results, such as finished tutorials and quest records, are read
 * and set through Hub().
 */
#include "battle_ui/panels/panels.h"
#include "battle/link.h"
#include "data/tables/quest.h"
#include "data/tables/reward.h"
#include "data/tables/scenario.h"
#include "data/tables/tutorial.h"
#include "engine/scene/input.h"
#include "engine/ui/queries.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "game/save/game_data.h"
#include "support/battle_test.h"

namespace {

using enum eCharacterImgPositionType;

constexpr int Stage = 4;

class PanelsTest : public BattleTest {
protected:
    // Puts the back key into the coming input and lets 0.05 s pass, so that whatever panel is on
    // top has acted on it by the time this returns.
    void Next() {
        engine::Input::Get().Next.Back = true;
        Run(0.05f);
    }
    /// The portraits shown on a side of the panel; "" when its box is hidden.
    std::string Shown(std::string_view side) const {
        const auto box = Panel->Find(side, engine::Search::IncludeInactive);
        if (!box->IsActiveSelf()) return "";
        // Names are joined with nothing between them, so a comparison with one name also fails
        // when a second portrait was left on.
        std::string portraits;
        for (const engine::Object* portrait : box->Find("Portraits", engine::Search::IncludeInactive)->Children()) {
            if (portrait->IsActiveSelf()) portraits += portrait->Name();
        }
        return portraits;
    }
    std::string Line(std::string_view side) const {
        return Panel->Find(fmt::format("{}/Line", side), engine::Search::IncludeInactive)->Get<ui::Text>()->GetText();
    }

    // Must be set before Shown or Line is called, as both use it unchecked.
    engine::Handle<engine::Object> Panel;
};

TEST_F(PanelsTest, SpeechTypesEachLineAndTheBackKeyFirstFinishesItThenGoesOn) {
    Begin(Stage);
    // The middle row names a picture but no side. It must hide both boxes, so the side decides and
    // not the picture.
    const std::vector<cStage_EventScene> rows{
        {.CharacterImgPositionType = CIPT_Left, .CharacterImg = "character_03", .CharacterName = 1, .CharacterDialogue = 2},
        {.CharacterImgPositionType = CIPT_None, .CharacterImg = "character_01"},
        {.CharacterImgPositionType = CIPT_Right, .CharacterImg = "character_02", .CharacterName = 1, .CharacterDialogue = 3},
    };
    // The panel is given pointers into rows, so rows has to stay alive and unmoved for as long as
    // the panel is open.
    std::vector<const cStage_EventScene*> lines;
    for (const auto& row : rows) lines.push_back(&row);
    int closed = 0;
    Panel = Link_Script::i().OpenPanel("PLAYER_SPEECH");
    Panel->Get<PLAYER_SPEECH_UI_Script>()->UI_Init(lines, [&] { ++closed; });
    const std::string first = Localize::Format("UI", 2);

    Run(0.1f);
    EXPECT_EQ(Shown("Left"), "Survivor_3");
    EXPECT_EQ(Shown("Right"), "");
    // A line takes a second to type out whatever its length, so after 0.1 s it must still be
    // shorter than the whole text.
    EXPECT_LT(Line("Left").size(), first.size());
    Next();  // finishes the line
    EXPECT_EQ(Line("Left"), first);
    EXPECT_EQ(Shown("Left"), "Survivor_3");
    Next();  // the row with nobody
    EXPECT_EQ(Shown("Left"), "");
    EXPECT_EQ(Shown("Right"), "");
    // One press is enough to leave the row with nobody, while the typed line before it took two.
    Next();
    EXPECT_EQ(Shown("Right"), "Survivor_2");
    ASSERT_TRUE(Panel);
    Run(1.1f);  // typed out in a second
    EXPECT_EQ(Line("Right"), Localize::Format("UI", 3));
    EXPECT_EQ(closed, 0);
    Next();
    EXPECT_EQ(closed, 1);
    Run(0.05f);
    EXPECT_FALSE(Panel);
}

TEST_F(PanelsTest, ATutorialOfTwoLinesEndsOnTheFourthPressAndIsMarkedDone) {
    constexpr int Tutorial = 6;
    Begin(Stage);
    ASSERT_EQ(TutorialTable().InGameTutorialStepList.All(Tutorial).size(), 2u);
    int closed = 0;
    Panel = Link_Script::i().Prefab_Load_Overlay("10_Tutorial_Prefab/TUTORIAL_SCENARIO_UI_Panel");
    Panel->Get<TUTORIAL_SCENARIO_UI_Script>()->UI_Init(Director, Tutorial, [&] { ++closed; });
    // Each line takes two presses: the first ends the typing of line one, the second brings line
    // two, the third ends its typing and the fourth closes the panel. The loop stops at three,
    // where line two stands complete but the tutorial must not be saved as done yet.
    for (int press = 1; press <= 3; ++press) {
        Next();
        EXPECT_EQ(closed, 0) << press;
    }
    EXPECT_EQ(Shown("Right"), "Survivor_3");
    EXPECT_EQ(Shown("Left"), "");
    EXPECT_FALSE(Hub().GetInGameTutoState(Tutorial));
    Next();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(Hub().GetInGameTutoState(Tutorial));
}

TEST_F(PanelsTest, TheFirstStageEndsOnItsFirstPressFacingWhereThePlayerLooked) {
    Begin(Stage);
    Director->Player_Rotation_Speed = 0;  // stands for the slowest
    int closed = 0;
    Panel = Link_Script::i().Prefab_Load_Overlay("10_Tutorial_Prefab/TUTORIAL_SCENARIO_UI_Panel");
    Panel->Get<TUTORIAL_SCENARIO_UI_Script>()->UI_Init(Director, 1, [&] { ++closed; });
    World().Step(FrameLength);
    const auto lookAround = engine::FindComponent<TUTORIAL_PLAYER_Script>();
    ASSERT_TRUE(lookAround);
    EXPECT_TRUE(Director->GamePlay_UI_Script->UI_OJ->IsActiveSelf());

    engine::Input& input = engine::Input::Get();
    input.Press(1, {1000, 400}, true);  // the right half does not look around
    // Press, move and release get a frame each, so the panel sees them one after another and the
    // move has a starting point to be measured from.
    World().Step(FrameLength);
    input.Move(1, {1200, 400});
    World().Step(FrameLength);
    input.Release(1);
    World().Step(FrameLength);
    EXPECT_NEAR(engine::DeltaAngle(0, lookAround->Player_Char_OJ->LocalEuler().y), 0, 1e-3f);
    input.Press(2, {300, 400}, true);
    World().Step(FrameLength);
    input.Move(2, {500, 300});
    World().Step(FrameLength);
    input.Release(2);
    World().Step(FrameLength);
    // A copy is taken here because lookAround disappears with the panel, and the angles are needed
    // afterwards to compare with the player's.
    const engine::Vec3 looked = lookAround->Player_Char_OJ->LocalEuler();
    // The drag went 200 to the right and 100 in y, which gives 200 * 0.15 * 0.01 = 0.3 degrees
    // about y and 0.15 about x. DeltaAngle keeps the comparison right when an angle comes back as
    // nearly 360 instead of just below 0.
    EXPECT_NEAR(engine::DeltaAngle(0, looked.y), 200 * 0.15f * 0.01f, 1e-3f);
    EXPECT_NEAR(engine::DeltaAngle(0, looked.x), 100 * 0.15f * 0.01f, 1e-3f);

    Next();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(lookAround);
    EXPECT_TRUE(Hub().GetInGameTutoState(1));
    // The player itself takes over the angles of the object that was turned during the tutorial,
    // so the view does not jump as the battle starts.
    const engine::Vec3 facing = Player->Player_Char_OJ->LocalEuler();
    EXPECT_NEAR(engine::DeltaAngle(looked.y, facing.y), 0, 1e-3f);
    EXPECT_NEAR(engine::DeltaAngle(looked.x, facing.x), 0, 1e-3f);
}

TEST_F(PanelsTest, OnlyTheTopPanelTakesTheBackKeyAndADraggedPressIsNoRelease) {
    Begin(Stage);
    // With no panel open, the back key pauses the battle and brings up the option panel.
    Next();
    ASSERT_EQ(Director->GamePlay_State, GAMEPLAY_STATE::GAME_PAUSE);
    const auto pausePanel = engine::Find("OPTION_UI_Panel");
    ASSERT_TRUE(pausePanel);

    // A press on the close button that turns into a drag is a change of mind.
    engine::Input& input = engine::Input::Get();
    const auto close = ui::ReachablePoint(*pausePanel->Find("Exit_Top_Button"));
    ASSERT_TRUE(close);
    input.Press(1, *close);
    Run(0.05f);
    input.Move(1, *close + engine::Vec2(0, 60));
    Run(0.05f);
    input.Release(1);
    Run(0.05f);
    EXPECT_TRUE(pausePanel);

    // The item panel above it takes the back key alone.
    Link_Script::i().Item_Info_UI_Panel(eItemType::IT_Gold, {});
    Run(0.05f);
    // One press may close only one panel. If both read the same key, the pause would end here
    // together with the item panel.
    Next();
    EXPECT_FALSE(engine::Find("ITEM_INFO_UI_Panel"));
    EXPECT_TRUE(pausePanel);
    Next();
    EXPECT_FALSE(pausePanel);
    EXPECT_EQ(Director->GamePlay_State, GAMEPLAY_STATE::GAME_PLAY);
}

TEST_F(PanelsTest, TheClearPanelMarksEachQuestByWhenItWasWonAndSumsWhatItPays) {
    Begin(Stage);
    // A reference into the saved data: what is set here is what the panel reads, so it has to be
    // done before UI_Init.
    auto& records = Hub().GameData.QuestRecord;
    const auto& quests = Director->Quest_Index;
    records.at(quests[0]).isReceived = true;  // in an earlier battle
    Director->Quest_Before_Complete_Check = {true, false, false};
    records.at(quests[1]).isReceived = true;  // in this one
    records.at(quests[2]).isReceived = false;

    Panel = Link_Script::i().OpenPanel("GAMECLEAR_SCENARIO");
    Panel->Get<GAMECLEAR_SCENARIO_UI_Script>()->UI_Init(Director, {});
    Run(2.5f);
    const auto shown = [&](std::string_view mark, int row) {
        return Panel->Find(fmt::format("{}_{}", mark, row + 1), engine::Search::IncludeInactive)->IsActiveSelf();
    };
    struct Row {
        bool Done, Prize, DoneNow, DoneBefore;
    };
    // The marks follow from two flags, received before the battle and received now. Both set gives
    // DoneBefore without a prize; only the later one gives DoneNow with its prize; neither leaves
    // the prize on view and no Done mark.
    const Row expected[] = {{true, false, false, true}, {true, true, true, false}, {false, true, false, false}};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(shown("Done", row), expected[row].Done) << row;
        EXPECT_EQ(shown("Prize", row), expected[row].Prize) << row;
        EXPECT_EQ(shown("DoneNow", row), expected[row].DoneNow) << row;
        EXPECT_EQ(shown("DoneBefore", row), expected[row].DoneBefore) << row;
    }

    // The totals: the clear reward, and the first reward of the quest won now, alone.
    RewardList totals;
    const cReward& clear = RewardTable().Reward.Get(ScenarioTable().Scenario_Stage.Get(Stage).ClearRewardIDX);
    // Cells are compared by position, so the expected list must be built in the panel's order: the
    // clear reward first, then the quest's. Slots without an item are erased in between, or they
    // would take up a cell.
    MergeRewards(totals, {{clear.RewardItem1, clear.RewardItem1Count}, {clear.RewardItem2, clear.RewardItem2Count}});
    std::erase_if(totals, [](const cRewardData& reward) { return reward.ItemType == eItemType::IT_None; });
    MergeReward(totals, RewardTable().GetRewardList(QuestTable().Quest_Attribute.Get(quests[1]).RewardIDX).at(0));
    const auto cells = Panel->Find("Totals", engine::Search::IncludeInactive)->Children();
    for (size_t i = 0; i < cells.size(); ++i) {
        // The cells are a fixed row of objects, and those beyond the last total must be hidden.
        ASSERT_EQ(cells[i]->IsActiveSelf(), i < totals.size()) << i;
        if (i >= totals.size()) continue;
        EXPECT_EQ(cells[i]->Find("Amount", engine::Search::IncludeInactive)->Get<ui::Text>()->GetText(),
                  std::to_string(totals[i].Amount))
            << i;
    }
}

TEST_F(PanelsTest, TheHudIgnoresACoolDownOfAKindThatItDoesNotHave) {
    Begin(Stage);
    BattleHud& hud = *Director->GamePlay_UI_Script;
    hud.Item_CoolTime_Complete_Effect(3);
    hud.Item_CoolTime_Complete_Effect(-1);
    // A valid kind after the two bad ones shows that the HUD still works. The search below leaves
    // out inactive objects, so finding the effect means that it is on.
    hud.Item_CoolTime_Complete_Effect(1);
    Run(0.1f);
    EXPECT_TRUE(engine::Find("Grenade_Button/Ready"));
}

}  // namespace
