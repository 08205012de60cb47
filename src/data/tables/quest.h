#pragma once

#include "data/table.h"
#include "data/tables/quest_rows.h"

namespace nDataTables {

struct cQuestTable {
    Table<cAchievement_Attribute> Achievement_Attribute;
    Table<cAchievement_Group> Achievement_Group;
    Table<cDailyQuest_Attribute> DailyQuest_Attribute;
    Table<cEventQuest_Attribute> EventQuest_Attribute;
    Table<cMainQuest_Chapter> MainQuest_Chapter;
    Table<cMainQuest_Quest> MainQuest_Quest;
    Table<cQuest_Attribute> Quest_Attribute;
    FIELDS(Achievement_Attribute, Achievement_Group, DailyQuest_Attribute, EventQuest_Attribute, MainQuest_Chapter,
           MainQuest_Quest, Quest_Attribute)
};

/// The Quest group of the game's tables, read from its sheets with the others on first use.
const cQuestTable& QuestTable();

}  // namespace nDataTables
