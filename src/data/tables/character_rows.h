#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/reflect.h"

namespace nDataTables {

ENUM_DECLARATION(eActiveSkillType)
ENUM_DECLARATION(eCharacterRarityType)
ENUM_DECLARATION(eCharacterSkillType)
ENUM_DECLARATION(eCharacterType)
ENUM_DECLARATION(eDotType)
ENUM_DECLARATION(eEffectType)
ENUM_DECLARATION(eItemType)
ENUM_DECLARATION(eUseSkillType)

struct cCharacter_Rarity;
struct cItem;

/// A playable survivor.
struct cCharacter_Attribute {
    eCharacterType CharacterType{};
    eCharacterRarityType CharacterRarityType{};
    int CharacterNameStringKey = 0;
    std::string ChracterSmallImg;
    std::string WeaponSmallImg;
    eItemType PieceItemType{};
    int NeedPieceItemTypeValue = 0;  ///< Pieces it takes to recruit them.
    FIELDS(CharacterType, CharacterRarityType, CharacterNameStringKey, ChracterSmallImg, WeaponSmallImg, PieceItemType,
           NeedPieceItemTypeValue)

    auto Key() const { return std::tie(CharacterType); }
    static auto References();
};

/// What a grade gives, and what leaving it costs (nothing at the top grade).
struct cCharacter_Grade {
    eCharacterRarityType CharacterRarityType{};
    int Grade = 0;
    int NeedPieceItemValue = 0;
    int NeedMoneyValue = 0;
    int LimitLv = 0;
    int Hp = 0;     ///< Added to the level's hit points.
    int Power = 0;  ///< Added to the level's power.
    FIELDS(CharacterRarityType, Grade, NeedPieceItemValue, NeedMoneyValue, LimitLv, Hp, Power)

    auto Key() const { return std::tie(CharacterRarityType, Grade); }
};

/// The experience that leads from a level to the next.
struct cCharacter_Lv {
    eCharacterRarityType CharacterRarityType{};
    int CharacterLv = 0;
    int NeedExp = 0;
    FIELDS(CharacterRarityType, CharacterLv, NeedExp)

    auto Key() const { return std::tie(CharacterRarityType, CharacterLv); }
};

/// The colour of a character rarity.
struct cCharacter_Rarity {
    eCharacterRarityType CharacterRarityType{};
    std::string CharacterRarityBackGoundColor;
    FIELDS(CharacterRarityType, CharacterRarityBackGoundColor)

    auto Key() const { return std::tie(CharacterRarityType); }
};

/// A character's passive or active skill.
struct cCharacter_Skill {
    eCharacterType CharacterType{};
    eCharacterSkillType CharacterSkillType{};
    eUseSkillType UseSkillType{};
    std::string SkillIconImg;
    int SkillExplain = 0;
    FIELDS(CharacterType, CharacterSkillType, UseSkillType, SkillIconImg, SkillExplain)

    auto Key() const { return std::tie(CharacterType, UseSkillType); }
    static auto References();
};

/// A character's figures at one level.
struct cCharacter_Stats {
    eCharacterType CharacterType{};
    int Lv = 0;
    int Hp = 0;
    int Power = 0;
    FIELDS(CharacterType, Lv, Hp, Power)

    auto Key() const { return std::tie(CharacterType, Lv); }
};

/// A timed boost, at exactly one character grade.
struct cSkill_Active_Buff {
    eCharacterSkillType CharacterSkillType{};
    int NeedChracterGrade = 0;
    eActiveSkillType ActiveSkillType{};
    eEffectType EffectType{};
    float EffectValue = 0;  ///< A fraction: 0.1 is 10 %.
    float Duration = 0;     ///< Seconds.
    float CoolTime = 0;     ///< Seconds.
    FIELDS(CharacterSkillType, NeedChracterGrade, ActiveSkillType, EffectType, EffectValue, Duration, CoolTime)

    auto Key() const { return std::tie(CharacterSkillType, NeedChracterGrade); }
};

/// The fire bottle, at exactly one character grade.
struct cSkill_Active_Throw {
    eCharacterSkillType CharacterSkillType{};
    int NeedChracterGrade = 0;
    eActiveSkillType ActiveSkillType{};
    float BombArea = 0;  ///< Radius in metres.
    float BombDmgRate_PVE = 0;
    float BombDmgRate_PVP = 0;
    eDotType DotType{};
    float DotDmgRate_PVE = 0;
    float DotDmgRate_PVP = 0;
    float TicCycle = 0;  ///< Seconds between burns.
    float Duration = 0;  ///< Seconds.
    float CoolTime = 0;  ///< Seconds.
    FIELDS(CharacterSkillType, NeedChracterGrade, ActiveSkillType, BombArea, BombDmgRate_PVE, BombDmgRate_PVP, DotType,
           DotDmgRate_PVE, DotDmgRate_PVP, TicCycle, Duration, CoolTime)

    auto Key() const { return std::tie(CharacterSkillType, NeedChracterGrade); }
};

/// A lasting boost, at exactly one character grade.
struct cSkill_Passive {
    eCharacterSkillType CharacterSkillType{};
    int NeedChracterGrade = 0;
    eEffectType EffectType{};
    float EffectValue = 0;  ///< A fraction: 0.1 is 10 %.
    FIELDS(CharacterSkillType, NeedChracterGrade, EffectType, EffectValue)

    auto Key() const { return std::tie(CharacterSkillType, NeedChracterGrade); }
};

}  // namespace nDataTables
