/*
 * Builds the sentence that explains a quest and hands it to a Localizer. QuestArguments turns the
 * quest's row into one fixed list of parameters, from which each text picks what it needs by
 * number. SetQuestExplain passes a function rather than finished parameters, so names and progress
 * are looked up again whenever the Localizer rebuilds the line. SetQuestExplainOf feeds it from
 * the quest table.
 */
#include "data/enums/modes.h"
#include "data/enums/quests.h"
#include "data/enums/stages.h"
#include "data/tables/character.h"
#include "data/tables/draw.h"
#include "data/tables/item.h"
#include "data/tables/quest.h"
#include "data/tables/scenario.h"
#include "data/tables/shop.h"
#include "data/tables/weapon.h"
#include "data/tables/zombie.h"
#include "data/text_key.h"
#include "foundation/game_tools.h"
#include "foundation/hub_links.h"
#include "foundation/localizer.h"

namespace {

// "Quest" here and "QUEST" below reach the same texts, since Localize::Format lowers the file
// name.
TEXT_KEY(StageText, "Quest", 48);
TEXT_KEY(ProgressText, "QUEST", 516);

// Keys of the file "Name"
TEXT_KEY(ScenarioName, "Name", 156);
TEXT_KEY(BattleName, "Name", 157);
TEXT_KEY(NormalStageName, "Name", 158);
TEXT_KEY(BossStageName, "Name", 159);
TEXT_KEY(HeadShotName, "Name", 175);
TEXT_KEY(GrenadeKillName, "Name", 176);
TEXT_KEY(ExplosivesName, "Name", 177);

std::string ModeName(eModeType mode) {
    if (mode == eModeType::MT_Scenario) return Localize::Format("Name", ScenarioName);
    if (mode == eModeType::MT_Battle) return Localize::Format("Name", BattleName);
    return {};
}

/// A stage quest's count is the stage to reach; a count that is no stage names none.
std::string StageName(const cQuest_Attribute& quest, int actionCount) {
    // `actionCount` serves as the row's index: with a count of 12, the area and name come from
    // stage 12, not from StageIDX. StageIDX only has to be 1 or more for a stage to be named.
    const cScenario_Stage* stage = ScenarioTable().Scenario_Stage.Find(actionCount);
    if (quest.StageIDX < 1 || !stage) return {};
    return Localize::Format("Quest", StageText, stage->AreaIDX, stage->StageName);
}

// The kind of kill goes before the kind of stage. Without one of the three listed kills, whatever
// is not SST_Normal, an unset stage type included, gets the boss stage's name.
int KindNameKey(const cQuest_Attribute& quest) {
    switch (quest.KillType) {
        case eKillType::KT_HeadShot: return HeadShotName;
        case eKillType::KT_GrenadeKill: return GrenadeKillName;
        case eKillType::KT_Explosives: return ExplosivesName;
        default: return quest.ScenarioStageType == eScenarioStageType::SST_Normal ? NormalStageName : BossStageName;
    }
}

/// The name in the row of `condition`; empty when the quest has no such condition.
template <class Row, class Condition>
std::string NameOf(const Table<Row>& table, Condition condition, int Row::*key, std::string_view file = "Name") {
    // The value-initialised enumerator means "no condition". It is tested first, so the table is
    // not asked for a row of that value.
    return condition == Condition() ? std::string() : Localize::Format(file, table.Get(condition).*key);
}

// The position is what a text refers to: {0} is the count, {5} the zombie's name, {16} the tier.
// The empty texts hold places 6, 14 and 15, so removing one or inserting an entry would shift the
// later names in the quest texts.
engine::FormatArgs QuestArguments(const cQuest_Attribute& quest, int actionCount) {
    return {
        actionCount,
        quest.PurposeCount,
        ModeName(quest.ModeType),
        StageName(quest, actionCount),
        Localize::Format("Name", KindNameKey(quest)),
        NameOf(ZombieTable().ZombieType_Display, quest.ZombieType, &cZombieType_Display::ZombieNameStringKey),
        "",
        NameOf(WeaponTable().Weapon_Group, quest.WeaponGroupType, &cWeapon_Group::WeaponGroupTypeName),
        NameOf(WeaponTable().Weapon_Rarity, quest.WeaponRarityType, &cWeapon_Rarity::WeaponRarityName),
        NameOf(WeaponTable().Weapon_Attribute, quest.WeaponType, &cWeapon_Attribute::WeaponName),
        NameOf(ItemTable().Item, quest.ItemType, &cItem::ItemName, "Goods"),
        NameOf(DrawTable().DrawSystem, quest.DrawSystemType, &cDrawSystem::DrawName),
        NameOf(ShopTable().ShopMapping, quest.ShopType, &cShopMapping::ShopName),
        NameOf(CharacterTable().Character_Attribute, quest.CharacterType,
               &cCharacter_Attribute::CharacterNameStringKey),
        "",
        "",
        engine::ToInt(quest.BattleModeTierType),
    };
}

}  // namespace

void GameTools::SetQuestExplain(Localizer& text, int key, const cQuest_Attribute& data, int actionCount) {
    // The names within are texts of their own, made again with the sentence when the language changes.
    if (!data.UseProgressInfo) {
        // The row is captured by copy, so the label does not depend on `data` living on.
        text.SetLocalize("QUEST", key, [data, actionCount] { return QuestArguments(data, actionCount); });
        return;
    }
    // Here the quest's sentence is itself a parameter: {0} is the finished text `key`, {1} the
    // count reached and {2} the goal.
    text.SetLocalize("QUEST", ProgressText, [data, key, actionCount] {
        // Read each time the line is built, so the label shows the progress as it was then. While
        // the link is unfilled both numbers are 0.
        const FoundationLinks::Progress record = HubLinks().QuestProgress(data.QuestIDX);
        return engine::FormatArgs{Localize::Format("QUEST", key, QuestArguments(data, actionCount)),
                                  std::min(record.Count, record.MaxCount), record.MaxCount};
    });
}

void GameTools::SetQuestExplainOf(Localizer& text, int questIndex) {
    const cQuest_Attribute& quest = QuestTable().Quest_Attribute.Get(questIndex);
    // The row's own ActionCount is passed on, so for a stage quest it also selects the stage to
    // name.
    SetQuestExplain(text, quest.QuestExplain, quest, quest.ActionCount);
}
