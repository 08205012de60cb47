/*
 * Builds a player for the battle from his profile: his models, body, weapons, skills and hit
 * points. Player_Init runs the steps in order, each reading fields that earlier ones filled.
 * Weapon models are first found by index and hidden; the allowed ones are then initialised and
 * entered in Use_Weapon_Slot, from which the first weapon in hand is chosen. The own player gets
 * cameras, while the others get a 3D body whose presence also changes how their weapons are set
 * up.
 */
#include "battle/bot/bot.h"
#include "battle/director/director.h"
#include "battle/player/char_3d.h"
#include "battle/player/player.h"
#include "battle/weapons/weapon.h"
#include "battle/weapons/weapon_models.h"
#include "data/enums/modes.h"
#include "data/tables/character.h"
#include "data/tables/scenario.h"
#include "data/tables/weapon.h"
#include "game/cheat_script.h"
#include "net/battle_mode.h"

namespace {

using enum eWeaponGroupType;

constexpr std::string_view Area_A_Name = "PLAYER_AREA_A";
constexpr std::string_view Area_B_Name = "PLAYER_AREA_B";
constexpr float BotRigLift = 20;

const cScenario_Stage& StageOf(const GAMEPLAY_Script& director) {
    return ScenarioTable().Scenario_Stage.Get(director.Now_Stage_Index);
}

eCharacterSkillType WithSkillCheat(eCharacterSkillType own) {
    if (!CHEAT_Script::Cheat_Data_Use_Check()) return own;
    switch (CHEAT_Script::Cheat_Active_Skill_Type) {
        case ACTIVE_Skill_Type::FIRE_BOTTLE: return eCharacterSkillType::CST_SG1_Skill2;
        case ACTIVE_Skill_Type::ATK_1: return eCharacterSkillType::CST_AR0_Skill2;
        case ACTIVE_Skill_Type::ATK_2: return eCharacterSkillType::CST_AR1_Skill2;
        case ACTIVE_Skill_Type::CRITICAL: return eCharacterSkillType::CST_MG1_Skill2;
        default: return own;
    }
}

}  // namespace

// The order matters. The profile gives CHAR_TYPE, which picks the models and the body.
// Char_OJ_Init must come before the weapons, because TakeWeapon tests Char_3D_Script.
// Use_Weapon_Init needs both the models and the Allowed flags, and Variable_Init copies the
// skill's cool time that Char_Skill_Init loads.
void PLAYER_Script::Player_Init() {
    Owner().SetName(std::string(Area_Type == AREA_TYPE::AREA_B ? Area_B_Name : Area_A_Name));
    Data_Variable_Init();
    Weapon_OJ_Link_Init();
    Char_OJ_Init();
    Move_Data_Init();
    Use_Weapon_Group_Init();
    Use_Weapon_Init();
    Char_Skill_Init();
    Player_Angle_Init();
    Player_Move_Point_Init();
    Variable_Init();
    if (IsBot()) PVP_AI_Script::i().AI_Operation_Init(GamePlay_Script);
    Operation_Check = false;
}

void PLAYER_Script::Weapon_OJ_OFF() {
    for (const auto& [index, weapon] : Weapon_Script) weapon->Weapon_View(false);
    WeaponsPutAway = true;
}

int PLAYER_Script::CharacterIndex() const {
    // Character types count from 1 and the arrays from 0, so type 3 gives index 2, the M02 entry.
    // A type outside 1 to 4 makes the at() calls throw.
    return engine::ToInt(CHAR_TYPE) - 1;
}

void PLAYER_Script::Weapon_OJ_Link_Init() {
    const std::array roots = {Weapon_M01_OJ, Weapon_F01_OJ, Weapon_M02_OJ, Weapon_F02_OJ};
    constexpr std::array prefixes = {"Weapon_M01_", "Weapon_F01_", "Weapon_M02_", "Weapon_F02_"};
    const ObjectHandle root = roots.at(CharacterIndex());
    WeaponModels = FindWeaponModels(*root, prefixes.at(CharacterIndex()), {WGT_AR, WGT_SG, WGT_MG, WGT_MNG});
    // Every model starts hidden, so that only the weapon taken in hand shows later.
    for (const auto& [index, model] : WeaponModels) model->SetActive(false);
    root->SetActive(true);
    // The throwing hand has a child for each character's glove.
    for (engine::Object* hand : Grenade_OJ->Find("Hands", engine::Search::IncludeInactive)->Children()) {
        // The order of the children under Hands must match the order of the character types, as
        // the position alone decides which one shows.
        hand->SetActive(hand->SiblingIndex() == CharacterIndex());
    }
}

void PLAYER_Script::Char_OJ_Init() {
    for (const ObjectHandle& body : Player_3D_Char_OJ) body->SetActive(false);
    Player_Camera_OJ->SetActive(IsOwn());
    Weapon_Camera_OJ->SetActive(IsOwn());
    // The bot keeps the pivot because its weapons hang there. The mirror of a real opponent has
    // only the body.
    Player_Char_OJ->SetActive(IsOwn() || IsBot());
    if (IsOwn()) return;

    const ObjectHandle body = Player_3D_Char_OJ.at(CharacterIndex());
    body->SetActive(true);
    Char_3D_Script = body->Get<CHAR_3D_Script>();
    Char_3D_Script->Char_3D_Init();
    // Translate moves the pivot from where it stands, so a second set-up of the same bot would
    // raise it by another 20.
    if (IsBot()) Player_Char_OJ->Translate(engine::AxisUp * BotRigLift);
}

void PLAYER_Script::Use_Weapon_Group_Init() {
    Use_Weapon_Group_MNG = static_cast<bool>(WEAPON_MNG_DATA);
    for (const MainGroup& group : MainGroups()) {
        group.Allowed = static_cast<bool>(group.Weapon);
        if (BattleMode() != eModeType::MT_Scenario) continue;
        const cScenario_Stage& stage = StageOf(*GamePlay_Script);
        // In a scenario a group must be both carried and named by the stage. With slots AR and SG,
        // a player who carries all three loses MG.
        group.Allowed &= group.Type == stage.WeaponGroupSlot1 || group.Type == stage.WeaponGroupSlot2;
    }
}

/// The group that the stage or the player chose, or else the first that is allowed.
eWeaponGroupType PLAYER_Script::FirstWeaponGroup() {
    const bool scenario = BattleMode() == eModeType::MT_Scenario;
    const eWeaponGroupType chosen = scenario ? StageOf(*GamePlay_Script).WeaponGroupSlot1 : CHAR_MAIN_WEAPOIN_GROUP;
    // The choice counts only if its weapon was really set up, so a group with no weapon or no
    // model is passed over.
    if (Use_Weapon_Slot.contains(chosen)) return chosen;
    // The map is sorted by group, so the fallback is the lowest enum value present. Defense
    // battles rely on it, as they set no main group and hold only the MNG weapon.
    return Use_Weapon_Slot.empty() ? WGT_None : Use_Weapon_Slot.begin()->first;
}

void PLAYER_Script::Use_Weapon_Init() {
    for (const MainGroup& group : MainGroups()) {
        if (group.Allowed) Weapon_Script_Init(group.Type, group.Weapon);
    }
    if (Use_Weapon_Group_MNG) Weapon_Script_Init(WGT_MNG, WEAPON_MNG_DATA);
    // The throwing hand is a weapon too, under an index of its own. It gets no entry in
    // Use_Weapon_Slot, so it is not picked as the first weapon.
    TakeWeapon(*Grenade_OJ, {.Weapon_Index = Grenade_Index, .Grenade_Check = true});

    // Must follow the calls above, which fill the slots. With no usable weapon the player starts
    // empty-handed.
    if (const eWeaponGroupType first = FirstWeaponGroup(); first != WGT_None) Weapon_Change_Init(first);
    Use_Weapon_Buff_Effect_View(false);
}

void PLAYER_Script::Weapon_Script_Init(eWeaponGroupType group, const CarriedWeapon& weapon) {
    const cWeapon_Attribute& row = WeaponTable().Weapon_Attribute.Get(weapon.WeaponType);
    // The prefab name has to start with digits, as std::stoi throws otherwise. It is the key under
    // which the model was found.
    const int index = std::stoi(row.WeaponPrefab);
    const auto model = WeaponModels.find(index);
    // Without a model among this character's weapons the group gets no slot, though its Allowed
    // flag stays set.
    if (model == WeaponModels.end()) return;
    TakeWeapon(*model->second, {&row, index, weapon.Level, weapon.Grade});
    Use_Weapon_Slot.emplace(group, index);
}

void PLAYER_Script::TakeWeapon(engine::Object& model, WEAPON_INIT_DATA data) {
    // True for the mirror and the bot, whose bodies exist by now, and false for the own player.
    data.Char_3D_Check = static_cast<bool>(Char_3D_Script);
    const auto weapon = model.Get<WEAPON_Script>();
    Weapon_Script.emplace(data.Weapon_Index, weapon);
    weapon->Weapon_Init(data);
    if (!IsOwn()) weapon->Layer_Init("PVP_Enemy_Weapon");
}

void PLAYER_Script::Char_Skill_Init() {
    const cCharacterTable& tables = CharacterTable();
    const eCharacterSkillType Passive_Skill_Type =
        tables.Character_Skill.Get(CHAR_TYPE, eUseSkillType::UST_Passive).CharacterSkillType;
    const cSkill_Passive& passive = tables.Skill_Passive.Get(Passive_Skill_Type, CHAR_GRADE);
    Passive_Skill_Effect_Type = passive.EffectType;
    Passive_Skill_Value = passive.EffectValue;

    const cCharacter_Skill& active = tables.Character_Skill.Get(CHAR_TYPE, eUseSkillType::UST_Active);
    // The cheat replaces the skill but not the icon, which still comes from the character's own
    // row.
    Active_Skill_Type = WithSkillCheat(active.CharacterSkillType);
    Active_Skill_Icon_Img_Name = active.SkillIconImg;

    // A thrown skill and a buff have separate tables, so only one set of fields is filled. Both
    // branches set the cool time. With the bottle, the buff's maximum duration keeps its default
    // of 0.
    if (HasFireBottle()) {
        const cSkill_Active_Throw& bottle = tables.Skill_Active_Throw.Get(Active_Skill_Type, CHAR_GRADE);
        ActiveSkill_CoolTime_MAX = bottle.CoolTime;
        ActiveSkill_Throw_Bomb_Area = bottle.BombArea;
        ActiveSkill_Throw_Damage_Rate_PVE = bottle.BombDmgRate_PVE;
        ActiveSkill_Throw_Damage_Rate_PVP = bottle.BombDmgRate_PVP;
        ActiveSkill_Throw_Dot_Damage_Rate_PVE = bottle.DotDmgRate_PVE;
        ActiveSkill_Throw_Dot_Damage_Rate_PVP = bottle.DotDmgRate_PVP;
        ActiveSkill_Throw_Dot_Cycle = bottle.TicCycle;
        ActiveSkill_Throw_Dot_Duration = bottle.Duration;
    } else {
        const cSkill_Active_Buff& buff = tables.Skill_Active_Buff.Get(Active_Skill_Type, CHAR_GRADE);
        ActiveSkill_CoolTime_MAX = buff.CoolTime;
        Active_Skill_Buff_Type = buff.EffectType;
        Active_Skill_Buff_Value = buff.EffectValue;
        ActiveSkill_Buff_Duration_Time_MAX = buff.Duration;
    }
}

void PLAYER_Script::Variable_Init() {
    const cCharacterTable& tables = CharacterTable();
    const eCharacterRarityType rarity = tables.Character_Attribute.Get(CHAR_TYPE).CharacterRarityType;
    // Level and grade each add their share: 500 from the level and 120 from the grade make 620.
    Player_HP_Max =
        tables.Character_Stats.Get(CHAR_TYPE, CHAR_LEVEL).Hp + tables.Character_Grade.Get(rarity, CHAR_GRADE).Hp;
    Player_HP_Now = Player_HP_Max;

    // Cool times count up, so starting at the maximum makes the items and the skill ready at once.
    Recovery_CoolTime = Recovery_CoolTime_MAX = GameConst::HealKit_CoolTimeSec;
    Grenade_CoolTime = Grenade_CoolTime_MAX = GameConst::Grenade_CoolTimeSec;
    ActiveSkill_CoolTime = ActiveSkill_CoolTime_MAX;
}
