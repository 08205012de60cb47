/*
 * Fills a panel with the passive and the active skill of one character. The character and the kind
 * of use select a row with the icon and the text, and that row's skill type together with the
 * grade selects the figures. The parts are used without a check, so a template must have all of
 * them.
 */
#include "lobby/widgets/skill_display.h"

#include "data/enums/characters.h"
#include "data/tables/character.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/localizer.h"

REGISTER_COMPONENT(SkillDisplay)

namespace {

// The tables hold fractions, and the texts show percentages: 0.25 becomes 25.
constexpr float Percent = 100;

// A skill with no row in the buff table is looked up as a thrown one. The order of the figures is
// what the localized text relies on for its placeholders, so a change here needs one there.
engine::FormatArgs ActiveFigures(eCharacterSkillType skill, int grade) {
    const cCharacterTable& table = CharacterTable();
    if (const cSkill_Active_Buff* buff = table.Skill_Active_Buff.Find(skill, grade)) {
        return {buff->EffectValue * Percent, buff->Duration, buff->CoolTime};
    }
    const cSkill_Active_Throw& bomb = table.Skill_Active_Throw.Get(skill, grade);
    return {bomb.BombDmgRate_PVE * Percent,
            bomb.BombDmgRate_PVP * Percent,
            bomb.DotDmgRate_PVE * Percent,
            bomb.DotDmgRate_PVP * Percent,
            bomb.Duration,
            bomb.CoolTime};
}

}  // namespace

void SkillDisplay::SetData(eCharacterType character, int grade) {
    const cCharacterTable& table = CharacterTable();
    const cCharacter_Skill& passive = table.Character_Skill.Get(character, eUseSkillType::UST_Passive);
    PassiveImg->SetSprite(passive.SkillIconImg);
    PassiveText->SetLocalizeKey(passive.SkillExplain);
    const float bonus = table.Skill_Passive.Get(passive.CharacterSkillType, grade).EffectValue;
    PassiveValueText->SetText(engine::Format("+{0}%", bonus * Percent));

    const cCharacter_Skill& active = table.Character_Skill.Get(character, eUseSkillType::UST_Active);
    ActiveImg->SetSprite(active.SkillIconImg);
    ActiveText->SetLocalize("EXPLAIN", active.SkillExplain, ActiveFigures(active.CharacterSkillType, grade));
}
