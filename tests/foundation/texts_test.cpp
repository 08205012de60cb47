/*
 * Checks how texts are looked up, filled with parameters and shown: single lines, labels that
 * follow a language change, quest sentences built from table rows, and strings for costs and
 * times. The fixture writes small text files of its own and starts in English, so the tests can
 * spell out exact results. Labels are built from a recipe, given keys or parameters, and read back
 * through the text beside them. The language is shared state, and labels already on show are told
 * of a change by sending OnChangeLanguage to their owners.
 */
#include "data/enums/items.h"
#include "data/enums/languages.h"
#include "data/enums/modes.h"
#include "data/enums/online.h"
#include "data/enums/quests.h"
#include "data/enums/stages.h"
#include "data/tables/quest.h"
#include "data/tables/scenario.h"
#include "engine/ui/text.h"
#include "foundation/game_times.h"
#include "foundation/game_tools.h"
#include "foundation/localizer.h"
#include "game/game_manager.h"
#include "game/save/game_data.h"
#include "support/clock_test.h"

namespace {

using namespace std::chrono_literals;
using enum eLanguageType;

class TextsTest : public ClockTest {
protected:
    TextsTest() {
        // Keys 2 and 4 must stay absent: one test looks up 2 as a missing line, and another adds 4
        // from a second file.
        Content.Write("texts/sample/lines.yaml", "1: {en: 'Wave {0:00}', ko: '{0} 웨이브'}\n3: {en: Clear, ko: 성공}\n"
                      "5: {en: 'Round {0}', ko: '{0} 라운드'}");
        // The bars keep the parameters apart, so an empty one shows as two bars side by side.
        Content.Write("texts/quest/probe.yaml", "9990: {en: '{0}|{1}|{2}|{3}|{4}|{16}', ko: '-'}");
        Localize::SetLanguage(English);
    }

    static Localizer& Label(const std::string& fields) {
        // The text starts as "own", which tells a label that its Localizer left alone from one
        // that it filled.
        const auto recipe = engine::Node::Parse("{Text: own, Localizer: " + fields + "}", "test");
        return *engine::InstantiateRecipe(recipe)->Get<Localizer>();
    }
    static std::string Shown(const Localizer& label) { return label.TextUI()->GetText(); }

    TestContent Content;
};

TEST_F(TextsTest, LooksUpByFileInAnyCaseAndFallsBackToEnglish) {
    Localize::SetLanguage(Korean);
    EXPECT_EQ(Localize::Format("SAMPLE", 1, 7), "7 웨이브");
    // A missing line gives the file name and key as they were asked for, not an error or an empty
    // string.
    EXPECT_EQ(Localize::Format("Sample", 2), "Sample - 2");
    EXPECT_EQ(Localize::Format("Nowhere", 1), "Nowhere - 1");
    Localize::SetLanguage(Japanese);
    EXPECT_EQ(Localize::curLanguage, English);
    EXPECT_EQ(Localize::Format("Sample", 1, 7), "Wave 07");
}

TEST_F(TextsTest, AKeyGivenTwiceOrAnUnquotedCommaIsAnErrorWithItsPlace) {
    // The first line repeats key 3 of lines.yaml from another file. In the second, the comma ends
    // the English text at "Run" and leaves "now" as an entry of its own.
    for (const char* line : {"3: {en: Again}", "4: {en: Run, now, ko: 뛰어}"}) {
        TestContent more;
        // The leading line break puts the bad line second, hence more.yaml:2 below.
        more.Write("texts/sample/more.yaml", std::string("\n") + line);
        try {
            Localize::instance();
            ADD_FAILURE() << line;
        } catch (const engine::ContentError& error) {
            EXPECT_NE(std::string(error.what()).find("more.yaml:2"), std::string::npos) << error.what();
        }
    }
}

TEST_F(TextsTest, ALanguageChangeReachesShownAndHiddenLabels) {
    Localizer& shown = Label("Sample/1");
    Localizer& hidden = Label("Sample/3");
    Localizer& keyless = Label("{FileName: Sample}");
    Localizer& rekeyed = Label("Sample/1");
    shown.SetLocalizeParam(4);
    keyless.SetLocalizeParam(4);
    rekeyed.SetLocalizeParam(6);
    // A new key shows its line with the placeholder unfilled, but the 6 is kept: after the
    // language change below the label reads "6 라운드".
    rekeyed.SetLocalizeKey(5);
    World().Step();
    EXPECT_EQ(Shown(shown), "Wave 04");
    EXPECT_EQ(Shown(hidden), "Clear");
    EXPECT_EQ(Shown(rekeyed), "Round {0}");

    // This label is off during the broadcast and gets no second one, so being switched on must be
    // enough to bring it up to date.
    hidden.Owner().SetActive(false);
    Localize::SetLanguage(Korean);
    for (Localizer* label : {&shown, &hidden, &keyless, &rekeyed}) label->Owner().Broadcast("OnChangeLanguage");
    hidden.Owner().SetActive(true);
    EXPECT_EQ(Shown(shown), "4 웨이브");
    EXPECT_EQ(Shown(hidden), "성공");
    EXPECT_EQ(Shown(keyless), "own");
    EXPECT_EQ(Shown(rekeyed), "6 라운드");
}

TEST_F(TextsTest, EveryQuestReadsAsASentenceEvenWithACountThatIsNoStage) {
    Localizer& label = Label("{}");
    for (const eLanguageType language : {English, Korean}) {
        Localize::SetLanguage(language);
        for (const cQuest_Attribute& quest : QuestTable().Quest_Attribute) {
            // A count of 0 names no stage, yet the sentence must still be whole: no brace left
            // from an unfilled placeholder, and no " - " from the form that a missing line takes.
            for (const int count : {quest.ActionCount, 0}) {
                GameTools::SetQuestExplain(label, quest.QuestExplain, quest, count);
                ASSERT_EQ(Shown(label).find('{'), std::string::npos) << Shown(label);
                ASSERT_EQ(Shown(label).find(" - "), std::string::npos) << Shown(label);
            }
        }
    }
}

TEST_F(TextsTest, AQuestTextTakesItsModeStageAndKillKindFromItsRow) {
    using namespace std::string_literals;
    Localizer& label = Label("{}");
    const cScenario_Stage& stage = ScenarioTable().Scenario_Stage.Get(12);
    // The stage text comes from the count handed to SetQuestExplain, here 12, and not from the
    // row's StageIDX, which is 1.
    const std::string stageText = Localize::Format("Quest", 48, stage.AreaIDX, stage.StageName);

    // This is a copy, so the edits leave the table alone, while its QuestIDX still leads to a real
    // quest record.
    cQuest_Attribute quest = QuestTable().Quest_Attribute.front();
    quest.PurposeCount = 3;
    quest.ModeType = eModeType::MT_Battle;
    quest.StageIDX = 1;
    quest.ScenarioStageType = eScenarioStageType::SST_Normal;
    quest.KillType = eKillType::KT_GrenadeKill;
    quest.BattleModeTierType = eBattleModeTierType::BMTT_2;
    quest.UseProgressInfo = false;
    GameTools::SetQuestExplain(label, 9990, quest, 12);
    EXPECT_EQ(Shown(label), "12|3|online|" + stageText + "|grenade|2");

    quest.ModeType = eModeType::MT_Defense;
    quest.ScenarioStageType = eScenarioStageType::SST_Boss;
    quest.KillType = eKillType::KT_None;
    // With count 0 there is no stage text, Defense gives no mode word, and with no kill type the
    // boss stage takes the kill word's place.
    GameTools::SetQuestExplain(label, 9990, quest, 0);
    EXPECT_EQ(Shown(label), "0|3|||boss stage|2"s);

    quest.UseProgressInfo = true;
    cQuestRecord& record = Game().QuestRecord.at(quest.QuestIDX);
    // Progress is capped at its maximum, so 9 of 5 reads as (5/5).
    record.Count = 9;
    record.MaxCount = 5;
    GameTools::SetQuestExplain(label, 9990, quest, 0);
    EXPECT_EQ(Shown(label), "0|3|||boss stage|2 (5/5)"s);
}

TEST_F(TextsTest, ALineWithTextsWithinTurnsWhollyToTheNewLanguage) {
    // The ActionCount must name an existing stage, so that the line holds another translated text
    // inside it.
    const cQuest_Attribute* staged = QuestTable().Quest_Attribute.FindIf([](const cQuest_Attribute& quest) {
        return quest.StageIDX > 0 && ScenarioTable().Scenario_Stage.Find(quest.ActionCount);
    });
    ASSERT_NE(staged, nullptr);
    const auto turn = [](Localizer& label, eLanguageType language) {
        Localize::SetLanguage(language);
        label.Owner().Broadcast("OnChangeLanguage");
        return Shown(label);
    };
    for (const bool progress : {false, true}) {
        cQuest_Attribute row = *staged;
        row.UseProgressInfo = progress;
        // One label is filled while Korean is set and gives the expected text; the other is filled
        // in English and turned. A stage name left in English would make them differ.
        Localizer& fresh = Label("{}");
        Localizer& kept = Label("{}");
        Localize::SetLanguage(Korean);
        GameTools::SetQuestExplain(fresh, row.QuestExplain, row, row.ActionCount);
        Localize::SetLanguage(English);
        GameTools::SetQuestExplain(kept, row.QuestExplain, row, row.ActionCount);
        const std::string english = Shown(kept);
        EXPECT_EQ(turn(kept, Korean), Shown(fresh));
        EXPECT_EQ(turn(kept, English), english);
    }
    Localizer& goods = Label("Sample/5");
    // The parameter is itself a line, key 3, so it must be looked up again in the new language:
    // "Round Clear" becomes "성공 라운드".
    goods.SetLocalizeParamText("Sample", 3);
    EXPECT_EQ(Shown(goods), "Round Clear");
    EXPECT_EQ(turn(goods, Korean), "성공 라운드");
}

TEST_F(TextsTest, CostsAreColouredWhenThePlayerIsShort) {
    // Adding the difference, which may be negative, leaves exactly 300 gold.
    Hub().AddItem(eItemType::IT_Gold, 300 - Hub().GetItemAmount(eItemType::IT_Gold));
    EXPECT_EQ(GameTools::CheckItemStr(eItemType::IT_Gold, 300, true), "300/300");
    EXPECT_EQ(GameTools::CheckItemStr(eItemType::IT_Gold, 500, true), "<color=#f93b05>300</color>/500");
    EXPECT_EQ(GameTools::CheckItemStr(eItemType::IT_Gold, 500, false), "<color=#f93b05>500</color>");
}

TEST_F(TextsTest, CountdownsAndResets) {
    EXPECT_EQ(GameTools::GetTimeStr(0), "00:00");
    EXPECT_EQ(GameTools::GetTimeStr(3725), "01:02:05");
    // From a day upwards the seconds are dropped, so the 59 do not show.
    EXPECT_EQ(GameTools::GetTimeStr(26h + 3min + 59s), "1d 02:03");
    EXPECT_EQ(GameTools::GetTimeStr(-3725), "02:05");

    World().SetWallClock(ToInstant(Day(19, 9)));
    // At nine sharp the reset time is still that same moment; a minute later it is the next day's.
    EXPECT_EQ(GameTools::GetResetTime(), Day(19, 9));
    World().SetWallClock(ToInstant(Day(19, 9, 1)));
    EXPECT_EQ(GameTools::GetResetTime(), Day(20, 9));
    // Seven-day steps from day 0 fall on days 7, 14 and 21, and 21 is the first after day 19. A
    // start still ahead, day 20, gives 20 + 7 = 27.
    EXPECT_EQ(GameTools::GetFakeResetTime(Day(0, 15), 7), Day(21, 9));
    EXPECT_EQ(GameTools::GetFakeResetTime(Day(20, 1), 7), Day(27, 9));
}

}  // namespace
