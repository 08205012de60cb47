#include "support/battle_test.h"

#include "data/tables/weapon.h"
#include "game/save/game_data.h"

void BattleTest::Load(int stage) {
    Hub().SetGameState(eGameState::PVE);
    if (stage > cGameData::DefenseStageBase) Hub().curModeType = eModeType::MT_Defense;
    (stage > cGameData::DefenseStageBase ? Hub().curDefenseIdx : Hub().curScenarioIdx) = stage;
    engine::Scenes::Get().Load("Ground");
    World().Step();
    Director = engine::FindComponent<GAMEPLAY_Script>();
    Player = Director->Player_A_Script;
}

void BattleTest::Equip(eWeaponType type) {
    Hub().AddWeapon(type);
    const eWeaponGroupType group = WeaponTable().Weapon_Attribute.Get(type).WeaponGroupType;
    IsMainGroup(group) ? Hub().EquipWeapon_PVE(group, type) : Hub().EquipWeapon_DEF(group, type);
}
