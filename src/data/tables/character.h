#pragma once

#include "data/table.h"
#include "data/tables/character_rows.h"

namespace nDataTables {

struct cCharacterTable {
    Table<cCharacter_Attribute> Character_Attribute;
    Table<cCharacter_Grade> Character_Grade;
    Table<cCharacter_Lv> Character_Lv;
    Table<cCharacter_Rarity> Character_Rarity;
    Table<cCharacter_Skill> Character_Skill;
    Table<cCharacter_Stats> Character_Stats;
    Table<cSkill_Active_Buff> Skill_Active_Buff;
    Table<cSkill_Active_Throw> Skill_Active_Throw;
    Table<cSkill_Passive> Skill_Passive;
    FIELDS(Character_Attribute, Character_Grade, Character_Lv, Character_Rarity, Character_Skill, Character_Stats,
           Skill_Active_Buff, Skill_Active_Throw, Skill_Passive)

    /// The grade that costs nothing more to leave.
    int GetMaxGrade(eCharacterRarityType type) const;
};

/// The Character group of the game's tables, read from its sheets with the others on first use.
const cCharacterTable& CharacterTable();

}  // namespace nDataTables
